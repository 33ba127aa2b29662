/*
 * Logs an account in to a game server, keeps the session it gets, and ends it again. `UserLogin`
 * sends the openid and token that signing in has left in the shared fields, so signing in comes
 * first. `OnLogin` then either opens the session or reports the refusal. Every way out goes
 * through `StartLogout`, be it a push from the server, a failed reconnect or the SDK's sign-out.
 */
#include "logic/login.h"

#include "engine/engine.h"
#include "engine/files/key_value_store.h"
#include "logic/json_fields.h"
#include "logic/user.h"
#include "protocol/session.pb.h"
#include "util/network.h"

namespace game {
namespace {

// The logout reasons that the player is told of, and the text of each.
constexpr Refusal kLogoutReasons[] = {
    {"kick", "logout_by_kick"},
    {"repeated_login", "logout_by_repeat_login"},
};

}  // namespace

void Login::Init() {
  saved_account_ = services_.configuration.GetAccoutAndPwd();
  openid_.clear();
  access_token_.clear();
  user_id_.clear();
  reconnect_token_.clear();
  is_admin_ = is_guest_mode_ = false;
  // The function reads `openid_` each time it is asked, so a later sign-in needs no new
  // registration.
  services_.platform.SetOpenIdSource([this] { return openid_; });
  // The inner net needs no sign-in before its server can be preselected; on the outer net the list
  // is fetched once the SDK has accepted the player.
  if (useInnerNetLogin()) ParseServerList();
  requestNews();

  RegisterSdkEvents();
  network_.RegisterEvent([this](const pb::LoginRet& reply) { OnLogin(reply); });
  network_.RegisterEvent([this](const pb::LogoutRet& push) {
    // A reason outside the table still logs the player out, but without a text.
    const std::optional<std::string_view> text_key = KeyFor(push.reason(), kLogoutReasons);
    StartLogout(text_key ? std::optional(services_.i18n.Get(std::string(*text_key))) : std::nullopt);
  });
  network_.RegisterEvent([this](const pb::ReconnectRet& reply) {
    if (reply.result() != "success") StartLogout();
  });
  network_.RegisterEvent([this](const pb::BindAccountRet& reply) {
    graphic_.DispatchEvent(event::ShowBindAccountResult{reply.result()});
  });
}

// The choice is stored first, and `OnServerList` preselects it the next time. The inner net skips
// the lookup, as its server list is empty.
bool Login::UserLogin(int server_id) {
  services_.engine.key_values().SetInt(kLastServerKey, server_id);
  server_id_ = server_id;

  pb::Login request;
  if (useInnerNetLogin()) {
    request.set_device_id(services_.platform_sdk.getUUID().value_or(""));
  } else {
    const ServerInfo* server = GetServerInfo(server_id);
    if (server == nullptr) return false;
    services_.platform.setServerId(server->regionId);
    services_.system.SERVER_URL = server->ip;
    request.set_device_id(services_.platform.getOpenUDID().value_or(""));
  }
  request.set_user(openid_);
  request.set_password(access_token_);
  request.set_platform(platform_);
  request.set_server_id(server_id);
  request.set_version(services_.configuration.GetVersion());
  request.set_lang(services_.system.LANG());
  network_.Send(request);
  return true;
}

// Both "success" and "create_leader" open a session; they differ in the analytics and in the event
// sent. With any other result no session is stored, and the word goes to the screen with the
// forbidden time, if there is one.
void Login::OnLogin(const pb::LoginRet& reply) {
  device::Analytics& analytics = services_.analytics;
  if (reply.result() == "success") {
    UserLoginSuccess(reply);
    analytics.triggerEvent("login", {user_id_});
    graphic_.DispatchEvent(event::UserFinishLogin{});
  } else if (reply.result() == "create_leader") {
    UserLoginSuccess(reply);
    analytics.startLevel("100000");
    analytics.triggerEvent("register", {user_id_});
    graphic_.DispatchEvent(event::UserCreateLeader{});
  } else {
    const auto forbidden_time = reply.has_forbidden_time() ? std::optional(reply.forbidden_time()) : std::nullopt;
    graphic_.DispatchEvent(event::ShowLoginResult{reply.result(), forbidden_time});
  }
}

// The account name may be missing, since only an SDK success sets it.
bool Login::IsAccountOf(const char* marker) const {
  return services_.system.isUniform() && uname_ && uname_->find(marker) != std::string::npos;
}

// Runs before `OnLogin` dispatches its event, so listeners find the user id, the session and the
// server time already set.
void Login::UserLoginSuccess(const pb::LoginRet& reply) {
  user_id_ = reply.user_id();
  reconnect_token_ = reply.reconnect_token();
  user_.SetUserId(user_id_);
  network_.SetSession(reconnect_token_, user_id_);

  if (IsAccountOf("@facebook")) services_.platform.showFloatWin(user_id_, 0);
  // This only turns guest mode on; for other names the flag stays as signing in left it.
  if (IsAccountOf("@mobile")) is_guest_mode_ = true;
  // Assigned either way, so that nothing remains from an earlier account.
  services_.process.isGoogle = IsAccountOf("@google");

  const ServerInfo* server = GetServerInfo(server_id_);
  Configuration& settings = services_.configuration;
  settings.SetServerId(server_id_);
  // On the inner net no server is listed, so the saved name is empty.
  settings.SetServerName(server ? server->name : "");
  settings.SetLoginedServerID(server_id_);
  settings.Save();
  if (reply.has_server_time()) time_.SetServerTime(reply.server_time());
}

// Clearing the user id first matters to the SDK's sign-out handler: when it finds the id empty, it
// shows the login panel instead of starting another logout.
void Login::StartLogout(std::optional<std::string> text) {
  user_id_.clear();
  network_.SetSession("", "");
  if (services_.system.isIOS()) services_.platform.exit();
  if (IsAccountOf("@facebook")) services_.platform.hideFloatWin();
  graphic_.DispatchEvent(event::UserLogout{std::move(text)});
}

void Login::BindAccount() {
  if (!is_guest_mode_) return;
  pb::BindAccount request;
  request.set_user(openid_);
  request.set_password(access_token_);
  request.set_guest_account(services_.configuration.GetGuestAccount());
  network_.Send(request);
}

void Login::CheckReconnect() { network_.HeartBeat(); }

void Login::CheckConnection() {
  if (network_.HasLostConnection()) graphic_.DispatchEvent(event::LostConnection{});
}

// Looks for the notice beside the package folder named in the manifest. When the manifest is
// missing or names no such folder, nothing is requested.
void Login::requestNews() {
  const nlohmann::json manifest = json::Parse(services_.engine.files().Read("project.manifest").value_or(""));
  std::string folder = json::Text(manifest, "packageUrl").value_or("");
  if (std::ranges::count(folder, '/') < 2) return;
  // Cuts the last folder off and keeps the slash before it: "root/game/pack/" becomes
  // "root/game/". The check above makes sure that both searches find a slash.
  folder.resize(folder.rfind('/', folder.rfind('/') - 1) + 1);

  const System& system = services_.system;
  const std::string file = system.isTaiwan()
                               ? "pellarTip.txt"
                               : "pellarTip_" + system.LANG() + (system.isTaiwanNew() ? "2.txt" : ".txt");
  // Not through `http_client`, which the login scene empties right after this.
  services_.engine.http().Send({.url = system.ResolveUrl(folder + file)}, lifetime_,
                               [this](const engine::HttpResponse& response) {
                                 // Any other status keeps the earlier notice and sends no event.
                                 if (response.status != 200) return;
                                 global_notice_ = response.body;
                                 graphic_.DispatchEvent(event::GetPellarTip{global_notice_});
                               });
}

}  // namespace game
