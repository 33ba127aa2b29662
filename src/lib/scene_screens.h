#pragma once

#include <optional>
#include <string>
#include <string_view>

// The arguments of the top-level scenes, which name them. They lie below the panels, beside the scene manager's
// interface, so that a panel may ask which scene runs without seeing the scenes themselves.
namespace game::screen {

struct LogoScene {
  static constexpr std::string_view kName = "logo";
};

struct LoginScene {
  static constexpr std::string_view kName = "login";

  // Why the player was logged out, to show as a prompt.
  std::optional<std::string> logout_message;
};

// The login scene's second name, under which a start that checks for an update enters it, with no arguments.
struct DownloadScene {
  static constexpr std::string_view kName = "download";
};

struct CreateLeaderScene {
  static constexpr std::string_view kName = "create_leader";
};

struct LoadingScene {
  static constexpr std::string_view kName = "loading";
};

struct WorldScene {
  static constexpr std::string_view kName = "world";
};

}  // namespace game::screen
