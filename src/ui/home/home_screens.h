#pragma once

#include <string_view>

// The screens that the home's buttons and the world's tabs open, whose hosts are scenes of their own.
namespace game::screen {

struct MainSubScene {
  static constexpr std::string_view kName = "main_sub_scene";
};

struct PvpSubScene {
  static constexpr std::string_view kName = "pvp_sub_scene";
};

struct ShopSubScene {
  static constexpr std::string_view kName = "shop_sub_scene";
};

struct CarnivalSubScene {
  static constexpr std::string_view kName = "carnival_sub_scene";
};

struct AchievementSubScene {
  static constexpr std::string_view kName = "achievement_sub_scene";
};

}  // namespace game::screen
