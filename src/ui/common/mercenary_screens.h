#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "util/client_constants.h"

namespace game {
struct MercenaryInfo;
}

// The mercenary screens that the shared widgets open.
namespace game::screen {

struct MercenaryDetailPanel {
  static constexpr std::string_view kName = "mercenary_detail_panel";

  client_constants::MERCENARY_DETAIL_MODE mode = client_constants::MERCENARY_DETAIL_MODE::list;
  // An instance, or in the modes that show a kind of mercenary, a template.
  int id = 0;
  // The formation that the page was opened from.
  int formation_id = 0;
};

struct MercenaryWeaponPanel {
  static constexpr std::string_view kName = "mercenary_weapon_panel";

  int mercenary_id = 0;
  // Opens it on the artifact.
  bool artifact = false;
};

// Asked before a forge whose chance is low.
struct MercenaryWeaponConfirmPanel {
  static constexpr std::string_view kName = "mercenary_weapon_confirm_panel";
};

struct MercenaryWakeupPanel {
  static constexpr std::string_view kName = "mercenary_wakeup_panel";

  int mercenary_id = 0;
  // Opens it on the force.
  bool force = false;
};

struct DestinyForgePanel {
  static constexpr std::string_view kName = "destiny_forge_panel";
};

struct MercenarySubScene {
  static constexpr std::string_view kName = "mercenary_sub_scene";
};

struct MercenaryListSubScene {
  static constexpr std::string_view kName = "mercenary_list_sub_scene";
};

struct MercenaryLevelupSubScene {
  static constexpr std::string_view kName = "mercenary_levelup_sub_scene";
};

struct MercenaryFireSubScene {
  static constexpr std::string_view kName = "mercenary_fire_sub_scene";
};

struct MercenaryLibrarySubScene {
  static constexpr std::string_view kName = "mercenary_library_sub_scene";
};

struct LeaderWeaponSubScene {
  static constexpr std::string_view kName = "leader_weapon_sub_scene";
};

struct FormationSubScene {
  static constexpr std::string_view kName = "formation_sub_scene";

  bool remember = true;
  client_constants::FORMATION_PANEL_MODE mode = client_constants::FORMATION_PANEL_MODE::multi;
};

struct TransmigrationSubScene {
  static constexpr std::string_view kName = "transmigration_sub_scene";

  // Both absent when the screen opens with nothing chosen.
  std::optional<client_constants::MERCENARY_CHOOSE_SHOW_MODE> mode;
  std::shared_ptr<const MercenaryInfo> mercenary;
};

struct MercenaryChooseSubScene {
  static constexpr std::string_view kName = "mercenary_choose_sub_scene";

  client_constants::MERCENARY_CHOOSE_SHOW_MODE mode = client_constants::MERCENARY_CHOOSE_SHOW_MODE::formation;
  // The slot's member, or the other side of a transmigration; 0 for none.
  int src_instance_id = 0;
  int src_position = 0;
  // Absent: formation 1.
  std::optional<int> formation_id;
};

struct MercenaryComparePanel {
  static constexpr std::string_view kName = "mercenary_compare_panel";

  client_constants::MERCENARY_CHOOSE_SHOW_MODE mode = client_constants::MERCENARY_CHOOSE_SHOW_MODE::formation;
  // The member to be replaced, or the other side of a transmigration; 0 for none.
  int first_mercenary_id = 0;
  int first_mercenary_position = 0;
  // The pick.
  int second_mercenary_id = 0;
  // Absent: formation 1.
  std::optional<int> formation_id;
};

struct CoopSkillMercenaryListPanel {
  static constexpr std::string_view kName = "coop_skill_mercenary_list_panel";

  int formation_id = 0;
  int skill_id = 0;
  // Where its box stands.
  float x = 0;
  float y = 0;
};

struct FormationExplainPanel {
  static constexpr std::string_view kName = "formation_explain_panel";
};

struct CommentPanel {
  static constexpr std::string_view kName = "comment_panel";

  rules::COMMENT_TYPE type = rules::COMMENT_TYPE::mercenary;
  int target_id = 0;
};

struct DestinyWeaponListPanel {
  static constexpr std::string_view kName = "destiny_weapon_list_panel";
};

}  // namespace game::screen
