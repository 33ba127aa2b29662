#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// What the account SDK passes to every sign-in callback. A text that is not of this form is a failure.
struct SdkCallbackResult {
  static constexpr int kCancelled = -101;

  static SdkCallbackResult Parse(const std::string& text);
  bool succeeded() const { return code == 0; }

  int code = 1;
  std::string uid;
  std::string ssoToken;
  std::optional<std::string> uname;
  std::string msg;
};

// One entry of the SDK's server list: those of its fields that the client reads.
struct ServerInfo {
  enum Status { kNew = 1, kNormal = 2, kBusy = 3, kShutDown = 4 };

  // In the SDK's order, without the entries that lack an id.
  static std::vector<ServerInfo> ParseList(const std::string& text);

  int id = 0;
  std::string regionId;
  std::string name;
  // The game server's address.
  std::string ip;
  // None when the entry gives none: its row then keeps the status that it showed.
  std::optional<int> status;
  // Shown in the place of the status.
  std::optional<std::string> author;
};

}  // namespace game
