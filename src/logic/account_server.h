#pragma once

#include <functional>
#include <string>

#include "logic/mirror.h"

namespace game {

// The direct sign-in against a publisher's account server, without the SDK. One attempt at a time.
class AccountServer final : public Mirror {
 public:
  struct Account {
    std::string name;
    std::string password;
    std::string openid;
    std::string access_token;
    bool is_admin = false;
  };

  using Mirror::Mirror;

  // A failure prompts, or ends in silence; only a success calls back.
  void SignIn(std::string name, std::string password, std::function<void(const Account&)> on_success);

 private:
  std::string Address() const;
  std::string PasswordDigest() const;
  void OnSalt(int status, const std::string& body);
  void ResetPassword(const std::string& access_token);
  void OnResult(int status, const std::string& body, const char* refusal_prompt);

  Account account_;
  std::function<void(const Account&)> on_success_;
};

}  // namespace game
