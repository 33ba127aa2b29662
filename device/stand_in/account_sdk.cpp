#include "device/stand_in/account_sdk.h"

#include <nlohmann/json.hpp>

#include "device/stand_in/login_view.h"
#include "device/stand_in/sdk_texts.h"

namespace device {
namespace {

using Json = nlohmann::json;

constexpr int kCancelled = -101;

// What a player types need not be valid UTF-8.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

void AccountSdk::SignIn(const std::string& path, std::string body, const std::string& callback_name) {
  side_.CallService(path, std::move(body), [this, callback_name](const std::optional<std::string>& answer) {
    Json result = Json::parse(answer.value_or(""), nullptr, false);
    if (!result.is_object()) result = {{"code", 1}, {"error", "unreachable"}};
    if (result["code"] == 0 && result["uid"].is_string() && result["ssoToken"].is_string()) {
      uid_ = result["uid"];
      token_ = result["ssoToken"];
      engine::Notify(on_signed_in_);
    } else {
      result = {{"code", 1},
                {"msg", SdkText(side_.engine(), result["error"].is_string() ? result["error"] : "unreachable")}};
    }
    side_.Answer(callback_name, {Dump(result)});
  });
}

void AccountSdk::Login(const std::string& user, const std::string& password) {
  SignIn("account/signin", Dump({{"name", user}, {"password", password}}), "LOGIN_RETURN");
}

void AccountSdk::Register(const std::string& user, const std::string& password) {
  SignIn("account/register", Dump({{"name", user}, {"password", password}}), "REGISTER_RETURN");
}

void AccountSdk::LoginByDevice(const std::string& provider, const std::string& callback_name) {
  SignIn("account/device", Dump({{"provider", provider}, {"proof", side_.Identifier("proof")}}), callback_name);
}

void AccountSdk::Bind(const std::string& email, const std::string& password) {
  SignIn("account/bind", Dump({{"uid", uid_}, {"ssoToken", token_}, {"name", email}, {"password", password}}),
         "GUEST_TO_USER_RET");
}

void AccountSdk::GetServerList() {
  side_.CallService("account/servers", "", [this](const std::optional<std::string>& answer) {
    side_.Answer("SERVERLIST_RET", {answer.value_or(R"({"servers":[]})")});
  });
}

void AccountSdk::SignOut() {
  uid_.clear();
  token_.clear();
}

void AccountSdk::ShowLoginView() { OpenLoginView(side_.engine(), *this); }

void AccountSdk::CancelLogin() { side_.Answer("LOGIN_RETURN", {Dump({{"code", kCancelled}})}); }

}  // namespace device
