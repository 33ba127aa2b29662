#pragma once

#include <string_view>

#include "rules/constants.h"
#include "ui/common/mercenary_screens.h"
#include "util/client_constants.h"

// The arguments of the screens that exploring opens.
namespace game::screen {

struct ExploringSubScene {
  static constexpr std::string_view kName = "exploring_sub_scene";

  // None: the current maze's area and difficulty.
  int area_id = 0;
  rules::AREA_DIFFICULTY_LEVEL difficulty = rules::AREA_DIFFICULTY_LEVEL::easy;
};

struct AreaChooseSubScene {
  static constexpr std::string_view kName = "area_choose_sub_scene";
};

struct BpLimitMsgbox {
  static constexpr std::string_view kName = "bp_limit_msgbox";

  int area_id = 0;
  int next_maze_id = 0;
};

struct LootPreviewPanel {
  static constexpr std::string_view kName = "loot_preview_panel";

  int area_id = 0;
  rules::AREA_DIFFICULTY_LEVEL difficulty = rules::AREA_DIFFICULTY_LEVEL::easy;
};

struct LootResultPanel {
  static constexpr std::string_view kName = "loot_result_panel";

  int opened_box_num = 0;
  // Whether the boxes were opened just now, in the reply that brought what they held.
  bool has_rewards = false;
};

// The store's box for one of its goods, by the goods' place in its list.
struct StoreMsgbox {
  static constexpr std::string_view kName = "store_msgbox";

  int index = 0;
};

}  // namespace game::screen
