#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/http/http.h"
#include "logic/account_server.h"
#include "logic/mirror.h"
#include "logic/sdk_answers.h"

namespace pb {
class LoginRet;
}

namespace game {

namespace event {

struct ShowLoginPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_login_panel;
};

struct FetchServerList {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::fetch_server_list;

  bool success;
};

struct ShowAuthResult {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_auth_result;

  // Such as "platform_auth_success".
  std::string text_key;
};
using UpdateAccountInfo = ShowAuthResult;

struct ShowLoginResult {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_login_result;

  // The server's failure word, or "cancel_login".
  std::string result;
  std::optional<int64_t> forbidden_time;
};

struct UserFinishLogin {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::user_finish_login;
};

struct UserCreateLeader {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::user_create_leader;
};

struct UserLogout {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::user_logout;

  std::optional<std::string> text;
};

struct ShowBindAccountResult {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_bind_account_result;

  std::string result;
};

struct GetPellarTip {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::get_pellar_tip;

  std::string text;
};

}  // namespace event

// From no one to a session: signing in to an account (login_sign_in.cpp), then logging in to a game
// server and out again (login.cpp).
//
// On the outer net the account SDK signs the player in and lists the servers. On the inner net what
// the player types goes straight to the development server.
class Login final : public Mirror {
 public:
  Login(Services& services, User& user) : Mirror(services), user_(user) {}

  void Init();
  bool useInnerNetLogin() const;

  void SignIn(const std::string& name, const std::string& pwd);
  void SignUp(const std::string& name, const std::string& pwd);
  void SignInAsGuest();
  void loginFacebook();
  void showLoginView();
  void SignInAtAccountServer(const std::string& name, const std::string& pwd);

  // As they were saved when the login scene was entered.
  const Configuration::AccountAndPassword& GetAccoutAndPwd() const { return saved_account_; }
  const std::string& openid() const { return openid_; }
  bool IsGuestMode() const { return is_guest_mode_; }
  bool IsAdmin() const { return is_admin_; }

  // Fetches the list; the outcome comes as events.
  void ParseServerList();
  const std::vector<ServerInfo>& GetServerList() const { return server_list_; }
  const ServerInfo* GetServerInfo(int server_id) const;
  // The preselected server, which need not be listed; after `UserLogin`, the chosen one.
  int GetServerId() const { return server_id_; }

  // Answers false, and sends nothing, for a server that is not listed.
  bool UserLogin(int server_id);
  void StartLogout(std::optional<std::string> text = std::nullopt);
  // For guests only.
  void BindAccount();
  const std::string& GetToken() const { return reconnect_token_; }

  // Every frame of the world scene.
  void CheckReconnect();
  void CheckConnection();
  // Every request stands alone, so there is nothing to connect again.
  void DoReconnect() {}

  void requestNews();
  const std::string& GetGlobalNotice() const { return global_notice_; }

  // Prompts what is wrong with them.
  bool CheckString(const std::string& name, const std::string& pwd) const;
  // Whether the remote "major.minor.patch" is lower than the origin's.
  static bool IsInAuthMode(const std::string& origin_version, const std::string& remote_version);

 private:
  enum class Road { kAccount, kRegistration, kFacebook, kGuest };

  static constexpr char kLastServerKey[] = "lastLoginedInServerId";

  void RegisterSdkEvents();
  void SaveAccount(const std::string& name, const std::string& pwd);
  void LoginOnInnerNet(const std::string& name, const std::string& pwd, const char* platform);
  Platform::Callback CallbackFor(Road road);
  void OnSdkSuccess(Road road, const SdkCallbackResult& result);
  void OnSdkFailure(Road road, const SdkCallbackResult& result);
  void OnSigninResult(const device::SigninResult& result);
  void OnServerList(const std::string& json);
  void OnLogin(const pb::LoginRet& reply);
  void UserLoginSuccess(const pb::LoginRet& reply);
  // Of uniform builds: whether the SDK's account name holds "@facebook" or the like.
  bool IsAccountOf(const char* marker) const;

  AccountServer account_server_{services_};
  Configuration::AccountAndPassword saved_account_;
  // What `SignUp` will save once the SDK has accepted it.
  std::optional<std::pair<std::string, std::string>> registering_;

  std::string openid_;
  std::string access_token_;
  std::optional<std::string> uname_;
  std::string platform_;
  bool is_guest_mode_ = false;
  bool is_admin_ = false;

  int server_id_ = 0;
  std::vector<ServerInfo> server_list_;
  std::string user_id_;
  std::string reconnect_token_;
  std::string global_notice_;
  engine::Lifetime lifetime_;

  User& user_;
};

}  // namespace game
