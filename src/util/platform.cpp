/*
 * Turns each request to the native side into one `Call`, which chooses between the Android bridge,
 * by method name, and the Apple object, by a function. Answers take another way: a method first
 * registers its callback with `script_helper_` under a fixed key, then makes the call, so the key
 * is in place before the native side can answer. The result of a method therefore tells only
 * whether the request was handed over, not how it ended. Achievements add a flag for each account,
 * kept in the configuration, which stops repeats.
 */
#include "util/platform.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "util/core_events.h"
#include "util/services.h"

namespace game {
namespace {

using device::AppleQuelt;

constexpr int kGatedLevel = 2;

// Gives the fallback both when there is no answer and when the answer holds another type than T;
// nothing is converted.
template <class T>
T ValueOr(const std::optional<device::NativeValue>& answer, T fallback) {
  const T* value = answer ? std::get_if<T>(&*answer) : nullptr;
  return value ? *value : fallback;
}

}  // namespace

Platform::Platform(Services& services) : services_(services), script_helper_(services.device, services.system) {
  const System& system = services.system;
  // Gives keys such as "android_taiwan_new" or plain "other", which is also what Apple devices
  // get. A build without an entry keeps the default ids.
  const std::string build =
      std::string(system.isAndroid() ? "android" : "other") + (system.isTaiwanNew() ? "_taiwan_new" : "");
  if (services.build_settings.partytrack.contains(build))
    partytrack_ = services.build_settings.partytrack.at(build);
}

// An open gate returns without asking the bridge. Otherwise the level is read anew for each call:
// 1 is refused and logged, 2 passes.
bool Platform::Passes(Gate gate) const {
  if (gate == Gate::kOpen) return true;
  const int level = getBridgeApiVersion();
  if (level < kGatedLevel)
    services_.logger.nslog(fmt::format("bridge api level is {}, need {}", level, kGatedLevel));
  return level >= kGatedLevel;
}

bool Platform::HasNativeSide() const { return services_.system.isAndroid() || services_.system.isApple(); }

// Nothing on a desktop; on Android, whether the gate and the bridge both let the call through; on
// Apple, whether there was a function to call. The gate applies to Android alone, and `arguments`
// are used only there, so `apple` has to carry its own values.
Platform::Reached Platform::Call(Gate gate, const std::string& android_method,
                                 const std::vector<device::NativeValue>& arguments, const AppleCall& apple) {
  if (!HasNativeSide()) return std::nullopt;
  if (services_.system.isAndroid())
    return Passes(gate) && script_helper_.CallAndroid("Platform", android_method, arguments);
  if (apple) apple(services_.device.apple_quelt());
  return apple != nullptr;
}

Platform::Reached Platform::login(const std::string& user, const std::string& password, Callback callback) {
  script_helper_.registerHandler(std::move(callback), "LOGIN_RETURN");
  return Call(Gate::kOpen, "doLogin", {user, password}, [&](AppleQuelt& quelt) { quelt.login(user, password); });
}

Platform::Reached Platform::register_(const std::string& user, const std::string& password, Callback callback) {
  script_helper_.registerHandler(std::move(callback), "REGISTER_RETURN");
  return Call(Gate::kOpen, "doRegister", {user, password},
              [&](AppleQuelt& quelt) { quelt.register_(user, password); });
}

Platform::Reached Platform::loginGuest(Callback callback) {
  script_helper_.registerHandler(std::move(callback), "GUEST_LOGIN_RET");
  return Call(Gate::kOpen, "doGuestLogin", {}, &AppleQuelt::loginGuest);
}

Platform::Reached Platform::loginFacebook(Callback callback) {
  // `showLoginView` uses the same key for its Facebook answer, so the two spellings must stay
  // equal.
  script_helper_.registerHandler(std::move(callback), "FACTBOOK_LOGIN_RET");
  return Call(Gate::kOpen, "doFacebookLogin", {}, &AppleQuelt::loginFacebook);
}

Platform::Reached Platform::showLoginView(Callback on_login, Callback on_register, Callback on_facebook,
                                          Callback on_guest) {
  // One view can end in four ways, so each outcome gets its callback before the view opens. They
  // are registered even if the gate then refuses the call.
  script_helper_.registerHandler(std::move(on_login), "LOGIN_RETURN");
  script_helper_.registerHandler(std::move(on_register), "REGISTER_RETURN");
  script_helper_.registerHandler(std::move(on_facebook), "FACTBOOK_LOGIN_RET");
  script_helper_.registerHandler(std::move(on_guest), "GUEST_LOGIN_RET");
  return Call(Gate::kLevel2, "showLoginView", {}, [](AppleQuelt& quelt) { quelt.login("", ""); });
}

Platform::Reached Platform::bindEmail(const std::string& email, const std::string& password, Callback callback) {
  script_helper_.registerHandler(std::move(callback), "GUEST_TO_USER_RET");
  return Call(Gate::kOpen, "doGuestToUser", {email, password},
              [&](AppleQuelt& quelt) { quelt.bind(email, password); });
}

Platform::Reached Platform::exit(Callback callback) {
  script_helper_.registerHandler(std::move(callback), "EXIT_RET");
  return Call(Gate::kOpen, "exit", {}, &AppleQuelt::exit);
}

Platform::Reached Platform::getServerList(Callback callback) {
  script_helper_.registerHandler(std::move(callback), "SERVERLIST_RET");
  return Call(Gate::kOpen, "getServerList", {}, &AppleQuelt::getServerList);
}

Platform::Reached Platform::setServerId(const std::string& region_id) {
  return Call(Gate::kOpen, "setServerId", {region_id}, [&](AppleQuelt& quelt) { quelt.setServerId(region_id); });
}

Platform::Reached Platform::showFloatWin(const std::string& role_id, int position) {
  if (services_.system.isAndroid()) {
    // Checked here rather than in `Call`, so that a refused call registers no handler. `Call`
    // below can then use the open gate and need not ask the bridge for its level again.
    if (!Passes(Gate::kLevel2)) return false;
    const auto log = [this](const device::NativeAnswer& answer) {
      services_.logger.nslog("showFloatWin:" + answer.text);
    };
    script_helper_.registerHandler(log, "SHOW_FLOAT_WIN_RET");
  }
  return Call(Gate::kOpen, "showFloatWin", {role_id, position},
              [&](AppleQuelt& quelt) { quelt.showFloatWin(role_id, position); });
}

Platform::Reached Platform::hideFloatWin() {
  return Call(Gate::kLevel2, "hideFloatWin", {}, &AppleQuelt::hideFloatWin);
}

Platform::Reached Platform::purchase(const std::string& product_id, int price, int rate,
                                     const std::string& partner_order_id, Callback callback) {
  script_helper_.registerHandler(std::move(callback), "SET_PURCHASE_RET");
  // Only Android receives the price and the rate; the Apple call takes the product and the
  // partner's order id.
  return Call(Gate::kOpen, "doPurchase", {product_id, price, rate, partner_order_id},
              [&](AppleQuelt& quelt) { quelt.purchase(product_id, partner_order_id, 1); });
}

Platform::Reached Platform::setPurchaseListener(Callback callback) {
  script_helper_.registerHandler(std::move(callback), "SET_PURCHASE_RET2");
  // With no Apple function given, Apple devices get false, though the callback is already
  // registered.
  return Call(Gate::kOpen, "setPurchaseListener", {}, nullptr);
}

// Three outcomes: no value without a native side, empty text when the bridge gives no string, and
// otherwise the id.
std::optional<std::string> Platform::getOpenUDID() const {
  const std::string none;
  if (services_.system.isAndroid())
    return ValueOr(script_helper_.CallAndroid("Platform", "getOpenUDID", {}, none), none);
  if (!services_.system.isApple()) return std::nullopt;
  return ValueOr(services_.device.bridges().ios_static_call("Platform", "getOpenUDID"), none);
}

int Platform::getBridgeApiVersion() const {
  if (!services_.system.isAndroid()) return 1;
  // An answer that is not an int reads as 1, which is below `kGatedLevel`, so gated calls stay
  // shut when the level cannot be read.
  return ValueOr(script_helper_.CallAndroid("ScriptHelper", "getBridgeApiVersion", {}, 0), 1);
}

Platform::Reached Platform::reportConversion(const std::string& action_type) {
  if (!services_.system.isPhone()) return std::nullopt;
  // Android takes a JSON object such as {"action_type":"pay"} together with the conversion id,
  // Apple the bare action type.
  return Call(Gate::kLevel2, "reportConversion",
              {nlohmann::json{{"action_type", action_type}}.dump(), services_.build_settings.CONVERSION_ID},
              [&](AppleQuelt& quelt) { quelt.reportConversion(action_type); });
}

Platform::Reached Platform::reportPartytrack(int event_id) {
  return Call(Gate::kLevel2, "reportPartytrack", {event_id},
              [&](AppleQuelt& quelt) { quelt.reportPartytrack(event_id); });
}

Platform::Reached Platform::reportPartytrackPayment(const std::string& item, int count, float price,
                                                    const std::string& currency) {
  return Call(Gate::kLevel2, "reportPartytrackPayment", {item, count, price, currency},
              [&](AppleQuelt& quelt) { quelt.reportPartytrackPayment(item, count, price, currency); });
}

Platform::Reached Platform::reportAppsFlyer(const std::string& event, const std::string& value) {
  // The native method is spelled without the "s" of this one; the bridge finds it by that string.
  return Call(Gate::kLevel2, "reportAppFlyer", {event, value},
              [&](AppleQuelt& quelt) { quelt.reportAppFlyer(event, value); });
}

bool Platform::isAchieveFirst(const std::string& id) {
  // The key is the account's id followed directly by the achievement's: account "7" and
  // achievement "abc" give "7abc". `setAchieveFirst` must build it the same way.
  return services_.configuration.isAchieveFirst(openid_() + id);
}

void Platform::setAchieveFirst(const std::string& id, bool first) {
  services_.configuration.setAchieveFirst(openid_() + id, first);
  services_.configuration.Save();
}

Platform::Reached Platform::showAchievements() { return Call(Gate::kOpen, "showAchievements", {}, nullptr); }

Platform::Reached Platform::unlockAchievement(PlayAchievement achievement) {
  // The enum's value is the index into the build's ids, so both must keep the same order; `at`
  // throws if the index is out of range.
  return unlockAchievement(services_.build_settings.achievement_ids.at(static_cast<size_t>(achievement)));
}

Platform::Reached Platform::unlockAchievement(const std::string& id) {
  const Logger& logger = services_.logger;
  // From here on false means that nothing was sent, while no value is left to platforms without a
  // native side.
  if (!services_.system.isAndroid()) return services_.system.isApple() ? Reached(false) : std::nullopt;
  if (!services_.system.isAchieve()) return false;
  if (!services_.process.isGoogle) {
    logger.nslog("achieve:not google account.");
    return false;
  }
  // True means not sent yet, so a cleared flag ends the call here.
  if (!isAchieveFirst(id)) {
    logger.nslog("achieve:" + id + " had been sent already.");
    return false;
  }

  script_helper_.registerHandler([this](const device::NativeAnswer& answer) { OnAchievementAnswer(answer.text); },
                                 "UNLOCK_ACHIEVEMENT_RET");
  // On failure the flag is left alone, and a later unlock can try again.
  if (!script_helper_.CallAndroid("Platform", "unlockAchievements", {id})) return false;
  logger.nslog("achieve:" + id + " had been sent first time.");
  // Marked as sent once the request is handed over: a turned-down achievement is not sent again.
  setAchieveFirst(id, false);

  const auto& ids = services_.build_settings.achievement_ids;
  // The texts count from 1: the third id, at index 2, prompts "googleplay_achieve3". An id outside
  // the build's list is sent and flagged all the same, but without a prompt.
  if (const auto* known = std::ranges::find(ids, id); known != ids.end()) {
    const std::string key = fmt::format("googleplay_achieve{}", known - ids.begin() + 1);
    services_.graphic.DispatchEvent(event::ShowPromptPanel::Ready(services_.i18n.Get(key)));
  }
  return true;
}

void Platform::OnAchievementAnswer(const std::string& text) {
  auto answer = nlohmann::json::parse(text, nullptr, false);
  // Indexing by key throws on an array, a string or a failed parse, so these are swapped for an
  // empty object. On an object, a missing key reads as null: the code is then logged as "null" and
  // the message as empty.
  if (!answer.is_object()) answer = nlohmann::json::object();
  const std::string message = answer["msg"].is_string() ? answer["msg"].get<std::string>() : "";
  services_.logger.nslog(fmt::format("achieve:return:code:{} msg:{}", answer["code"].dump(), message));
}

}  // namespace game
