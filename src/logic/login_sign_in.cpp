/*
 * Signs the player in and finds the game servers to choose from. Each way in ends by filling the
 * shared openid, token and platform, which `UserLogin` later sends. On the inner net the typed
 * name and password fill them directly and the login follows at once. On the outer net the SDK
 * answers through a callback that knows which road was taken, and a success goes on to fetch the
 * server list.
 */
#include <array>
#include <cstdio>
#include <utility>

#include "engine/engine.h"
#include "engine/files/key_value_store.h"
#include "logic/login.h"

namespace game {
namespace {

constexpr char kAuthSuccess[] = "platform_auth_success";
constexpr char kFacebookCancelled[] = "com.facebook.sdk:UserLoginCancelled";
constexpr size_t kShortestCredential = 6;

std::optional<std::array<int, 3>> ParseVersion(const std::string& text) {
  int major = 0;
  int minor = 0;
  int patch = 0;
  // Nine digits at most keep each number within an int. All three must be there, while text after
  // them is ignored: "1.2.3b" reads as 1, 2, 3.
  if (std::sscanf(text.c_str(), "%9d.%9d.%9d", &major, &minor, &patch) != 3) return std::nullopt;
  return std::array{major, minor, patch};
}

}  // namespace

bool Login::useInnerNetLogin() const {
  return services_.system.getLoginType() == LoginType::kDev || services_.system.isWindowsOrMac();
}

// A sign-out with status 1 is ignored. Otherwise an empty user id means that no session is open,
// so the login panel is enough; with a session the full logout runs.
void Login::RegisterSdkEvents() {
  services_.platform_manager.RegisterEvent([this](const device::SigninResult& result) { OnSigninResult(result); });
  services_.platform_manager.RegisterEvent([this](const device::SignoutResult& result) {
    if (result.status == 1) return;
    user_id_.empty() ? graphic_.DispatchEvent(event::ShowLoginPanel{}) : StartLogout();
  });
}

void Login::SaveAccount(const std::string& name, const std::string& pwd) {
  services_.configuration.SetAccountInfo(name, pwd);
  services_.configuration.Save();
}

// Nothing checks the credentials before the game server does: they stand in for the openid and the
// token, and are saved even if the login is then refused.
void Login::LoginOnInnerNet(const std::string& name, const std::string& pwd, const char* platform) {
  SaveAccount(name, pwd);
  openid_ = name;
  access_token_ = pwd;
  platform_ = platform;
  is_guest_mode_ = false;
  UserLogin(1);
}

void Login::SignIn(const std::string& name, const std::string& pwd) {
  if (useInnerNetLogin()) return LoginOnInnerNet(name, pwd, "");
  SaveAccount(name, pwd);
  services_.platform.login(name, pwd, CallbackFor(Road::kAccount));
}

void Login::SignUp(const std::string& name, const std::string& pwd) {
  if (useInnerNetLogin()) return LoginOnInnerNet(name, pwd, "yem");
  // Held back until the SDK accepts the registration, so that a refused one does not replace the
  // saved account.
  registering_ = {name, pwd};
  services_.platform.register_(name, pwd, CallbackFor(Road::kRegistration));
}

void Login::SignInAsGuest() {
  if (useInnerNetLogin()) {
    SignIn(services_.build_settings.dev_guest_account, services_.build_settings.dev_guest_password);
    // Must follow `SignIn`, which clears the flag on its way through `LoginOnInnerNet`.
    is_guest_mode_ = true;
  } else {
    services_.platform.loginGuest(CallbackFor(Road::kGuest));
  }
}

void Login::loginFacebook() { services_.platform.loginFacebook(CallbackFor(Road::kFacebook)); }

void Login::showLoginView() {
  // Forgets an earlier `SignUp` that was not completed; otherwise a registration made in the SDK's
  // own view would save those old credentials.
  registering_.reset();
  services_.platform.showLoginView(CallbackFor(Road::kAccount), CallbackFor(Road::kRegistration),
                                   CallbackFor(Road::kFacebook), CallbackFor(Road::kGuest));
}

Platform::Callback Login::CallbackFor(Road road) {
  return [this, road](const device::NativeAnswer& answer) {
    const SdkCallbackResult result = SdkCallbackResult::Parse(answer.text);
    result.succeeded() ? OnSdkSuccess(road, result) : OnSdkFailure(road, result);
  };
}

// The identity is replaced as a whole, and the platform emptied, before the server list is
// requested.
void Login::OnSdkSuccess(Road road, const SdkCallbackResult& result) {
  openid_ = result.uid;
  access_token_ = result.ssoToken;
  uname_ = result.uname;
  platform_.clear();
  is_guest_mode_ = road == Road::kGuest;
  services_.process.AUTH_MODE = false;

  // `BindAccount` later sends this saved id as the guest account.
  if (road == Road::kGuest) {
    services_.configuration.SetGuestAccount(result.uid);
    services_.configuration.Save();
  }
  if (road == Road::kRegistration) {
    // The exchange empties the field, so the typed pair is saved once. After a registration in the
    // SDK's own view there is no pair, and the saved account stays.
    if (const auto typed = std::exchange(registering_, std::nullopt)) SaveAccount(typed->first, typed->second);
    if (!services_.system.isTailand() && !services_.system.isTaiwanNew()) {
      Platform& platform = services_.platform;
      platform.reportConversion("app_register");
      platform.reportPartytrack(platform.PARTYTRACK_REGISTRATION());
      platform.reportAppsFlyer("registration", "");
    }
  }
  ParseServerList();
}

// Cancelling on the account road is reported as a login result, not as a prompt. A Facebook
// cancellation that arrives on that road has its message replaced by an empty one; other messages
// are shortened and shown.
void Login::OnSdkFailure(Road road, const SdkCallbackResult& result) {
  if (road == Road::kAccount && result.code == SdkCallbackResult::kCancelled) {
    return graphic_.DispatchEvent(event::ShowLoginResult{"cancel_login"});
  }
  const bool says_nothing = road == Road::kAccount && result.msg == kFacebookCancelled;
  graphic_.DispatchEvent(
      event::ShowPromptPanel::Ready(services_.logger.getShortString(says_nothing ? "" : result.msg)));
}

// The status is the index into the texts: 2 gives "platform_auth_failed", while -1 or 5 gives an
// empty key. Only status 1 replaces the identity, but each result clears the admin flag.
void Login::OnSigninResult(const device::SigninResult& result) {
  constexpr const char* kTextKeys[] = {"platform_auth_start", kAuthSuccess, "platform_auth_failed",
                                       "platform_auth_cancel", "platform_auth_in_progress"};
  if (result.status == 1) {
    // The platform comes either as a number, which is turned into a name, or as the name itself. A
    // number without a name leaves it empty.
    const int* number = std::get_if<int>(&result.platform);
    platform_ = number ? PlatformManager::GetAccountPlatformName(*number).value_or("")
                       : std::get<std::string>(result.platform);
    openid_ = result.openid;
    access_token_ = result.access_token;
  }
  is_admin_ = false;
  const bool known = result.status >= 0 && result.status < std::ssize(kTextKeys);
  graphic_.DispatchEvent(event::ShowAuthResult{known ? kTextKeys[result.status] : ""});
}

void Login::SignInAtAccountServer(const std::string& name, const std::string& pwd) {
  account_server_.SignIn(name, pwd, [this](const AccountServer::Account& account) {
    openid_ = account.openid;
    access_token_ = account.access_token;
    platform_ = "yem";
    // With a session open the flag stays, so a guest remains one and can still call `BindAccount`
    // with the openid and token just received.
    if (user_id_.empty()) is_guest_mode_ = false;
    is_admin_ = account.is_admin;
    if (services_.platform_manager.GetChannelInfo().enable_yem_signin) SaveAccount(account.name, account.password);
    graphic_.DispatchEvent(event::ShowAuthResult{kAuthSuccess});
  });
}

// On the inner net no list is fetched: server 1 is preselected, the list stays empty, and the
// event goes out before this returns.
void Login::ParseServerList() {
  if (!useInnerNetLogin()) {
    services_.platform.getServerList([this](const device::NativeAnswer& answer) { OnServerList(answer.text); });
    return;
  }
  services_.process.AUTH_MODE = false;
  server_id_ = 1;
  server_list_.clear();
  graphic_.DispatchEvent(event::FetchServerList{true});
}

// An empty result leaves the earlier list and selection in place. Builds for Thailand on iOS use
// the one server from the build settings, whatever the answer held.
void Login::OnServerList(const std::string& json) {
  std::vector<ServerInfo> servers = ServerInfo::ParseList(json);
  if (const System& system = services_.system; system.isIOS() && system.isTailand()) {
    const BuildSettings::Server& only = services_.build_settings.thai_ios_server;
    servers = {{only.id, only.regionId, only.serverName, system.ResolveUrl(only.serverUrl), ServerInfo::kNew}};
  }
  if (servers.empty()) return graphic_.DispatchEvent(event::FetchServerList{false});

  const auto last = static_cast<int>(services_.engine.key_values().GetInt(kLastServerKey, 0));
  // Here 0 stands for no server chosen before, and the first one listed is taken.
  server_id_ = last != 0 ? last : servers.front().id;
  server_list_ = std::move(servers);
  services_.process.AUTH_MODE = false;
  graphic_.DispatchEvent(event::FetchServerList{true});
  graphic_.DispatchEvent(event::ShowAuthResult{kAuthSuccess});
}

// The pointer leads into `server_list_`, so it must not be kept across a new fetch of the list.
const ServerInfo* Login::GetServerInfo(int server_id) const {
  const auto entry = std::ranges::find(server_list_, server_id, &ServerInfo::id);
  return entry == server_list_.end() ? nullptr : &*entry;
}

// Only the name is limited to these characters; the length applies to both. A name of 8 and a
// password of 5 are refused, because the shorter one counts. An empty name passes the first check
// and fails the second.
bool Login::CheckString(const std::string& name, const std::string& pwd) const {
  if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@_.-") !=
      std::string::npos) {
    Prompt("account_leader_name_invalid_char");
    return false;
  }
  if (std::min(name.size(), pwd.size()) < kShortestCredential) {
    Prompt("account_password_not_enough", {kShortestCredential});
    return false;
  }
  return true;
}

// Compares number by number, not as text: with origin "1.10.0" and remote "1.9.5" the answer is
// true, since 9 is below 10. Equal versions give false, as does one that cannot be read.
bool Login::IsInAuthMode(const std::string& origin_version, const std::string& remote_version) {
  const auto origin = ParseVersion(origin_version);
  const auto remote = ParseVersion(remote_version);
  return origin && remote && *remote < *origin;
}

}  // namespace game
