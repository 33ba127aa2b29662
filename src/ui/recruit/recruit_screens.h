#pragma once

#include <string_view>

// The recruiting screens, which the tab bar, the campaigns and the temple open by name.
namespace game::screen {

struct RecruitSubScene {
  static constexpr std::string_view kName = "recruit_sub_scene";
};

struct BloodDiamondRecruitMsgbox {
  static constexpr std::string_view kName = "blood_diamond_recruit_msgbox";
};

struct MagicRecruitMsgbox {
  static constexpr std::string_view kName = "magic_recruit_msgbox";
};

}  // namespace game::screen
