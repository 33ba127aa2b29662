/*
 * Plain values that tell the screens what changed in the mine. Each event ties itself to one
 * EVENT_TYPE through a static kType, which is no part of the object, so positional initialisers
 * such as UpdateMiningProjectList{true, claimed} start at the first data member. Reordering fields
 * therefore changes what such calls mean.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/constants.h"
#include "util/event_type.h"

namespace game::event {

struct ShowNewMiningBlock {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_new_mining_block;

  // For rules::ReadBlockText; may be empty.
  std::string block_list;
};

struct FinishDigBlock {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::finish_dig_block;

  // The golem or boss that was beaten.
  std::optional<rules::BLOCK_TYPE> beaten;
};

struct FinishUseTnt {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::finish_use_tnt;
};

struct FinishCollectMine {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::finish_collect_mine;

  int count = 0;
};

struct UpdateDigRecoverTime {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_dig_recover_time;

  bool count_rose = false;
};

struct UseMiningTool {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::use_mining_tool;

  int resource_id = 0;
};

struct UnlockMiningProject {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::unlock_mining_project;
};

struct UpdateMiningProjectList {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_mining_project_list;

  // False after a project was added.
  bool is_claimed = false;
  // Left at 0 after a project was added, and also when a claim is answered while no project is
  // listed.
  int project_id = 0;
};

struct RefreshMiningArea {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::refresh_mining_area;
};

struct RefreshMiningTips {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::refresh_mining_tips;
};

}  // namespace game::event

namespace game::screen {

// Mining wraps this in ShowWorldSubScene, either at once or when the queried map is complete.
struct MiningSubScene {
  static constexpr std::string_view kName = "mining_sub_scene";
};

}  // namespace game::screen
