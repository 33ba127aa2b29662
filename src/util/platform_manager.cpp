/*
 * Settles which account channel the client runs under and passes the SDK's events on to their
 * handlers. Init may start analytics, fills the channel record from a table, and empties the
 * listener before it registers with the SDK, so handlers have to be registered after it. The
 * channel's name and the flag that analytics had its turn live in ProcessState and so outlast a
 * client restart. The queries by platform name or number rest on two constant tables and do not
 * need Init.
 */
#include "util/platform_manager.h"

#include <array>
#include <span>
#include <sstream>

#include "util/services.h"

namespace game {
namespace {

// By their SDK numbers.
constexpr std::string_view kAccountPlatforms[] = {"yem", "wechat", "qq"};
constexpr std::string_view kPayPlatforms[] = {"appstore"};

constexpr int kUserCenterFunction = 102;

// The number is the name's index, so among the account platforms "wechat" gives 1, and a name
// outside the table gives nothing. Reordering a table changes the numbers that the SDK is asked
// about.
std::optional<int> NumberOf(std::span<const std::string_view> names, std::string_view name) {
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? std::nullopt : std::optional<int>(found - names.begin());
}

std::optional<std::string> NameOf(std::span<const std::string_view> names, int number) {
  // std::ssize is signed, so the comparison with an int stays signed. With three names, 2 gives
  // "qq", while 3 and -1 give nothing.
  return number >= 0 && number < std::ssize(names) ? std::optional<std::string>(names[number]) : std::nullopt;
}

ChannelInfo MakeChannelInfo(const std::string& channel) {
  const std::map<std::string, ChannelInfo> CHANNEL_INFO = {
      {"yem_appstore",
       {.group_id = 2,
        .meta_channel = "yem",
        .switch_account = true,
        .signin = {"yem", "wechat", "guest"},
        .pay = {"appstore"}}},
  };
  // A copy, as the table is const and the derived fields are still to be filled in. `at` throws
  // std::out_of_range for a channel without a row.
  ChannelInfo info = CHANNEL_INFO.at(channel);
  const auto holds = [](const std::vector<std::string>& list, const char* name) {
    return std::ranges::count(list, name) > 0;
  };
  info.enable_yem_signin = holds(info.signin, "yem");
  info.enable_wechat_signin = holds(info.signin, "wechat");
  info.enable_guest_signin = holds(info.signin, "guest");
  info.enable_pay = !info.pay.empty();
  info.enable_appstore_pay = holds(info.pay, "appstore");
  info.enable_wechat_pay = holds(info.pay, "wechat");
  info.enable_alipay = holds(info.pay, "alipay");
  // With App Store payment the name differs from the table's key: "yem_appstore" ends up as
  // "appstore". Look rows up by the channel, not by this name.
  info.name = info.enable_appstore_pay ? "appstore" : channel;
  return info;
}

}  // namespace

void PlatformManager::Init() {
  ProcessState& process = services_.process;
  // The flag is read here before it is set two lines below. As it outlives the client, a restart
  // within the same process does not start analytics a second time.
  if (services_.system.isPhone() && !process.LOAD_CHANNEL_FILE) StartAnalytics();
  process.CHANNEL = "yem_appstore";
  process.LOAD_CHANNEL_FILE = true;
  channel_info_ = MakeChannelInfo(process.CHANNEL);

  event_listener_ = {};
  // The callback holds this object's address, so the manager must stay alive and in place for as
  // long as the SDK may raise events.
  services_.platform_sdk.registerEventHandler([this](const device::SdkEvent& event) { DispatchEvent(event); });
}

void PlatformManager::StartAnalytics() {
  // The values count by their place; their names are not read.
  std::array<std::optional<std::string>, 6> values;
  // A file that cannot be read counts as empty text: no pair is found and all six values stay
  // unset.
  std::istringstream pairs(services_.device.quelt().getDataFromFile("channel.txt").value_or(""));
  auto* next = values.begin();
  for (std::string pair; next != values.end() && pairs >> pair;) {
    // The value starts after the last equals sign, so "a=b=c" gives "c". A word without the sign
    // takes up no place, while "a=" does take one, with an empty value.
    if (const size_t equals = pair.rfind('='); equals != std::string::npos) *next++ = pair.substr(equals + 1);
  }
  auto& [app_key, channel, sensor_key, sensor_channel, tracking_key, tracking_channel] = values;
  // The bindings refer to the array's own elements, so this replaces the file's second value. An
  // empty answer from the SDK leaves the file's value standing.
  if (auto extra = services_.platform_sdk.getExtrasConfig("channel"); extra && !extra->empty()) channel = extra;

  // Each service starts only when both of its values are there, so a short file can start the
  // first and skip the others.
  if (app_key && channel) {
    services_.analytics.startWithAppkey(*app_key, *channel);
    services_.platform_sdk.initFeedback(*app_key);
  }
  if (sensor_key && sensor_channel) services_.analytics.startAdSensor(*sensor_key, *sensor_channel);
  if (tracking_key && tracking_channel) services_.analytics.startAdTracking(*tracking_key, *tracking_channel);
}

std::optional<int> PlatformManager::GetAccountPlatformType(std::string_view name) {
  return NumberOf(kAccountPlatforms, name);
}
std::optional<std::string> PlatformManager::GetAccountPlatformName(int type) {
  return NameOf(kAccountPlatforms, type);
}
std::optional<int> PlatformManager::GetPayPlatformType(std::string_view name) {
  return NumberOf(kPayPlatforms, name);
}
std::optional<std::string> PlatformManager::GetPayPlatformName(int type) { return NameOf(kPayPlatforms, type); }

bool PlatformManager::HasAccountPlatform(std::string_view name) const {
  const std::optional<int> type = GetAccountPlatformType(name);
  // A name outside the table still goes to the SDK, without a number, and the SDK's answer is
  // returned.
  return type ? services_.platform_sdk.hasAccountPlatform(*type) : services_.platform_sdk.hasAccountPlatform({});
}

bool PlatformManager::HasPayPlatform(std::string_view name) const {
  return services_.platform_sdk.hasPayPlatform(GetPayPlatformType(name));
}

void PlatformManager::SetUserInfo(const std::string& info) const { services_.platform_sdk.setUserInfo(info); }

void PlatformManager::ShowUserCenter() const {
  device::PlatformSDK& sdk = services_.platform_sdk;
  if (channel_info_.has_user_center && sdk.isFunctionSupported(kUserCenterFunction))
    sdk.callFunction(kUserCenterFunction);
}

void PlatformManager::DispatchEvent(const device::SdkEvent& event) const {
  // The key is the kName of the struct that the variant holds. RegisterEvent files its handler
  // under the same constant, which is why the std::get in its wrapper finds the type that it
  // expects.
  event_listener_.Dispatch(std::visit([](const auto& held) -> std::string_view { return held.kName; }, event),
                           event);
}

}  // namespace game
