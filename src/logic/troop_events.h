/*
 * Messages by which the troop tells the screens what has changed, each struct giving its
 * EVENT_TYPE in kType. None holds a Mercenary: a listener gets ids, slots or other small values
 * and looks the rest up. The formation and growth code dispatches them once its records are up to
 * date, so a lookup by id already finds the new figures.
 */
#pragma once

#include <optional>
#include <string>

#include "rules/tables/mercenaries.h"
#include "util/event_type.h"

namespace game {

enum class MERCENARY_TO_FORMATION { rest = 1, replace, add, moving };

namespace event {

struct UpdateExploringMerceanryPosition {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_exploring_merceanry_position;

  MERCENARY_TO_FORMATION mode;
  // Counts from 1: the new last slot for an add, the slot that changed hands for a replace, the
  // vacated slot or the new last one for a rest. A moving event leaves it and both ids unset.
  std::optional<int> position;
  std::optional<int> instance_id;
  // Filled for a replace, with the incoming mercenary; instance_id is then the leaving one.
  std::optional<int> second_instance_id;
  int formation_id;
};

struct UpdateMazeMercenary {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_maze_mercenary;
};

struct UpdateFormationPreviewSubPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_formation_preview_sub_panel;

  int instance_id;
  int formation_id;
};

struct UpdateBattlePoint {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_battle_point;

  int64_t battle_point;
};

struct UpdateMercenaryLevel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_mercenary_level;

  int instance_id;
  int levels_gained;
};

struct UpdateMercenaryWakeup {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_mercenary_wakeup;

  int instance_id;
};

struct BreakWakeup {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::break_wakeup;

  int instance_id;
};

struct UpdateMercenaryInfo {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_mercenary_info;

  int instance_id;
};

struct UpdateWakeupPanelState {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_wakeup_panel_state;
};

struct UpdateMercenaryWeaponLv {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_mercenary_weapon_lv;

  int instance_id;
  // Either success or forge_failure; other results go to a prompt and send no event.
  std::string result;
};

struct OpenArtifact {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::open_artifact;

  int instance_id;
};

struct TransmigrateMercenary {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::transmigrate_mercenary;
};

struct RecruitMercenary {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::recruit_mercenary;

  rules::RECRUIT_TYPE_NAME door;
};

struct UpdateTenRecruitDesc {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_ten_recruit_desc;
};

struct LibraryRecruitSuccess {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::library_recruit_success;

  int template_id;
};

struct LibraryNewMercenary {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::library_new_mercenary;

  const rules::MercenaryRow* template_info;
};

struct FireMercenary {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::fire_mercenary;

  int first_instance_id;
};

}  // namespace event

}  // namespace game
