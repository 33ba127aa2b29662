#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/services.h"
#include "util/event_listener.h"

namespace game {

struct Services;

// The account SDK's channel: which ways of signing in and paying it offers.
struct ChannelInfo {
  std::string name;
  int group_id = 3;
  std::string meta_channel;
  bool switch_account = false;
  std::vector<std::string> signin;
  std::vector<std::string> pay;

  // No channel sets these.
  bool has_logo = false;
  bool has_user_center = false;
  bool has_signout = false;
  bool update_user_info = false;
  std::optional<std::string> account_server;

  // Derived from the two lists.
  bool enable_yem_signin = false;
  bool enable_wechat_signin = false;
  bool enable_guest_signin = false;
  bool enable_pay = false;
  bool enable_appstore_pay = false;
  bool enable_wechat_pay = false;
  bool enable_alipay = false;
};

// Starts the analytics services, settles the account SDK's channel, and hands each SDK event to its
// one handler.
class PlatformManager {
 public:
  explicit PlatformManager(Services& services) : services_(services) {}

  // Drops the handlers that were registered before.
  void Init();
  const ChannelInfo& GetChannelInfo() const { return channel_info_; }

  static std::optional<int> GetAccountPlatformType(std::string_view name);
  static std::optional<std::string> GetAccountPlatformName(int type);
  static std::optional<int> GetPayPlatformType(std::string_view name);
  static std::optional<std::string> GetPayPlatformName(int type);

  bool HasAccountPlatform(std::string_view name) const;
  bool HasPayPlatform(std::string_view name) const;
  void SetUserInfo(const std::string& info) const;
  void ShowUserCenter() const;

  // `handler` takes a const reference to one of the SDK's event structs.
  template <class Handler>
  void RegisterEvent(Handler handler) {
    using Event = HandledBy<Handler>;
    event_listener_.Register(Event::kName,
                             [handler](const device::SdkEvent& event) { handler(std::get<Event>(event)); });
  }
  void DispatchEvent(const device::SdkEvent& event) const;

 private:
  void StartAnalytics();

  Services& services_;
  ChannelInfo channel_info_;
  SingleEventListener<std::string_view, device::SdkEvent> event_listener_;
};

}  // namespace game
