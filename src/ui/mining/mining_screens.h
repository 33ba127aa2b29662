#pragma once

#include <string_view>

#include "logic/mining.h"
#include "logic/resource.h"

// The arguments of the screens that the mine opens.
namespace game::screen {

struct QuarrySubScene {
  static constexpr std::string_view kName = "quarry_sub_scene";
};

struct MiningRefreshMsgbox {
  static constexpr std::string_view kName = "mining_refresh_msgbox";
};

struct AddProjectMsgbox {
  static constexpr std::string_view kName = "add_project_msgbox";
};

}  // namespace game::screen
