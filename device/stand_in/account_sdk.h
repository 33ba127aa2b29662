#pragma once

#include <functional>
#include <string>

#include "device/stand_in/native_side.h"

namespace device {

// The stand-in account SDK: it signs in against the local server's account service. Its Facebook
// sign-in is a pretence that reaches no one; it opens an account that belongs to this install.
class AccountSdk {
 public:
  explicit AccountSdk(NativeSide& side) : side_(side) {}

  void Login(const std::string& user, const std::string& password);
  void Register(const std::string& user, const std::string& password);
  void LoginGuest() { LoginByDevice("mobile", "GUEST_LOGIN_RET"); }
  void LoginFacebook() { LoginByDevice("facebook", "FACTBOOK_LOGIN_RET"); }
  // Gives the signed-in guest a name and a password.
  void Bind(const std::string& email, const std::string& password);
  void GetServerList();
  void SignOut();

  void ShowLoginView();
  // For the view.
  void LoginGoogle() { LoginByDevice("google", "LOGIN_RETURN"); }
  void CancelLogin();
  void OnSignedIn(std::function<void()> handler) { on_signed_in_ = std::move(handler); }

  const std::string& uid() const { return uid_; }
  // The region that the game said it entered.
  const std::string& region_id() const { return region_id_; }
  void SetRegionId(std::string region_id) { region_id_ = std::move(region_id); }

 private:
  void LoginByDevice(const std::string& provider, const std::string& callback_name);
  void SignIn(const std::string& path, std::string body, const std::string& callback_name);

  NativeSide& side_;
  std::function<void()> on_signed_in_;
  std::string uid_;
  std::string token_;
  std::string region_id_;
};

}  // namespace device
