#include "device/stand_in/bridges.h"

#include <fmt/core.h>

namespace device {
namespace {

constexpr char kVersionName[] = "1.0.0";

// The tables below write "S" for the string type.
std::string Expand(std::string_view descriptor) {
  std::string expanded;
  for (const char type : descriptor) expanded += type == 'S' ? "Ljava/lang/String;" : std::string(1, type);
  return expanded;
}

const std::string& Text(const NativeValue& value) { return std::get<std::string>(value); }

}  // namespace

StandInBridges::StandInBridges(NativeSide& side, AccountSdk& accounts, StoreSdk& store)
    : side_(side), accounts_(accounts), store_(store) {
  AddScriptHelperMethods();
  AddPlatformMethods();
}

void StandInBridges::AddScriptHelperMethods() {
  const auto add = [this](const char* name, const char* descriptor, Method method) {
    android_methods_[fmt::format("app/native/ScriptHelper.{}{}", name, Expand(descriptor))] = std::move(method);
  };
  add("getBridgeApiVersion", "()I", [this](Arguments) { return side_.options().api_level; });
  add("getCurrLanguage", "()S", [this](Arguments) { return side_.options().locale; });
  add("getVersionName", "()S", [](Arguments) { return std::string(kVersionName); });
  add("registerScriptHandler", "(IS)V", [this](Arguments in) {
    registerHandler(Text(in.at(1)), std::get<NativeCallback>(in.at(0)));
    return NativeValue();
  });
}

void StandInBridges::AddPlatformMethods() {
  const auto add = [this](const char* name, const char* arguments, const std::function<void(Arguments)>& method) {
    android_methods_[fmt::format("app/native/Platform.{}({})V", name, Expand(arguments))] = [method](Arguments in) {
      method(in);
      return NativeValue();
    };
  };
  android_methods_["app/native/Platform.getOpenUDID" + Expand("()S")] = [this](Arguments) {
    return side_.Identifier("udid");
  };

  add("doLogin", "SS", [this](Arguments in) { accounts_.Login(Text(in.at(0)), Text(in.at(1))); });
  add("doRegister", "SS", [this](Arguments in) { register_(Text(in.at(0)), Text(in.at(1))); });
  add("doGuestLogin", "", [this](Arguments) { loginGuest(); });
  add("doFacebookLogin", "", [this](Arguments) { loginFacebook(); });
  add("doGuestToUser", "SS", [this](Arguments in) { bind(Text(in.at(0)), Text(in.at(1))); });
  add("showLoginView", "", [this](Arguments) { accounts_.ShowLoginView(); });
  add("exit", "", [this](Arguments) { exit(); });
  add("getServerList", "", [this](Arguments) { getServerList(); });
  add("setServerId", "S", [this](Arguments in) { setServerId(Text(in.at(0))); });
  add("showFloatWin", "SI", [this](Arguments in) { showFloatWin(Text(in.at(0)), std::get<int>(in.at(1))); });
  add("hideFloatWin", "", [this](Arguments) { hideFloatWin(); });

  add("doPurchase", "SIIS", [this](Arguments in) {
    store_.Purchase({StoreSdk::Road::kGooglePlay, Text(in.at(0)), Text(in.at(3))});
  });
  add("setPurchaseListener", "", [this](Arguments) { side_.Record("setPurchaseListener"); });

  add("reportConversion", "SS", [this](Arguments in) { reportConversion(Text(in.at(0)) + " " + Text(in.at(1))); });
  add("reportPartytrack", "I", [this](Arguments in) { reportPartytrack(std::get<int>(in.at(0))); });
  add("reportPartytrackPayment", "SIFS", [this](Arguments in) {
    reportPartytrackPayment(Text(in.at(0)), std::get<int>(in.at(1)), std::get<float>(in.at(2)), Text(in.at(3)));
  });
  add("reportAppFlyer", "SS", [this](Arguments in) { reportAppFlyer(Text(in.at(0)), Text(in.at(1))); });
  add("showAchievements", "", [this](Arguments) { side_.Record("showAchievements"); });
  add("unlockAchievements", "S", [this](Arguments in) {
    const bool signed_in = !accounts_.uid().empty();
    if (signed_in) side_.Record("unlockAchievements " + Text(in.at(0)));
    side_.Answer("UNLOCK_ACHIEVEMENT_RET",
                 {signed_in ? R"({"code":0,"msg":"unlocked"})" : R"({"code":1,"msg":"not signed in"})"});
  });
}

std::optional<NativeValue> StandInBridges::android_static_call(const std::string& class_path,
                                                               const std::string& method,
                                                               const std::vector<NativeValue>& arguments,
                                                               const std::string& descriptor) {
  const auto entry = android_methods_.find(class_path + "." + method + descriptor);
  if (side_.options().platform != TargetPlatform::kAndroid || entry == android_methods_.end()) return std::nullopt;
  return entry->second(arguments);
}

std::optional<NativeValue> StandInBridges::ios_static_call(const std::string& class_name,
                                                           const std::string& method) {
  using enum TargetPlatform;
  const TargetPlatform platform = side_.options().platform;
  if (platform != kIphone && platform != kIpad && platform != kMac) return std::nullopt;
  if (class_name == "Platform" && method == "getOpenUDID") return side_.Identifier("udid");
  if (class_name == "ScriptHelper" && method == "getVersionName") return std::string(kVersionName);
  if (class_name != "ScriptHelper" || method != "getCurrLanguage") return std::nullopt;
  std::string tag = side_.options().locale;
  std::ranges::replace(tag, '_', '-');
  return tag;
}

void StandInBridges::registerHandler(const std::string& name, NativeCallback callback) {
  side_.RegisterCallback(name, std::move(callback));
}

void StandInBridges::login(const std::string& user, const std::string& password) {
  user.empty() && password.empty() ? accounts_.ShowLoginView() : accounts_.Login(user, password);
}

void StandInBridges::exit() {
  accounts_.SignOut();
  side_.Answer("EXIT_RET", {});
}

void StandInBridges::showFloatWin(const std::string& role_id, int position) {
  side_.Record(fmt::format("showFloatWin {} {}", role_id, position));
  side_.Answer("SHOW_FLOAT_WIN_RET", {"0"});
}

void StandInBridges::purchase(const std::string& product_id, const std::string& partner_order_id,
                              int /*quantity*/) {
  store_.Purchase({StoreSdk::Road::kAppStore, product_id, partner_order_id});
}

void StandInBridges::reportPartytrackPayment(const std::string& item, int count, float price,
                                             const std::string& currency) {
  side_.Record(fmt::format("reportPartytrackPayment {} {} {} {}", item, count, price, currency));
}

void StandInBridges::reportAppFlyer(const std::string& event, const std::string& value) {
  side_.Record("reportAppFlyer " + event + " " + value);
}

}  // namespace device
