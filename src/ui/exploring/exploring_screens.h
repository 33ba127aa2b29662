#pragma once

#include <string_view>

#include "rules/constants.h"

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
};

// Another feature's box, which lists what players say of a mercenary or a maze.
struct CommentPanel {
  static constexpr std::string_view kName = "comment_panel";

  rules::COMMENT_TYPE type = rules::COMMENT_TYPE::maze;
  int target_id = 0;
};

}  // namespace game::screen
