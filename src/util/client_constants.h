#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/constants.h"

// What only the client needs: screen modes, layout numbers, picture names and colours. A picture name that begins
// with "res/" is a file, any other a frame of an atlas. Positions are points of the 640 x 1136 design screen and
// colours are 0xRRGGBB. A table keyed by a number is a function, so that any number is safe to ask for.
namespace game::client_constants {

using rules::MAZE_TYPE;

// clang-format off
RULES_ENUM(CARNIVAL_VISIBLE_TYPE, common = 1, item_info, cdkey, friendship, exchange_more_to_more, magic_door,
           collect_token = 100)
RULES_ENUM(CARNIVAL_MAGIC_DOOR_SHOW_MODE, SUB_PANNEL = 1, TEXT)
RULES_ENUM(ADVENTURE_MAZE_ZORDER, maze_farest = 1, maze_far, maze_mid, shadow, mercenary_and_monster, maze_near,
           sword, tip, maze_panel = 99)
RULES_ENUM(WORLD_TAG_NAME, main = 1, adventure, mining, arena, recruit, mercenary)
RULES_ENUM(WORLD_PANEL_SHOW_MODE, show_top = 1, show_bottom, show_both, hide_both)
RULES_ENUM(SOCIAL_MSGBOX_TYPE, search_player_msgbox = 1, invite_player_msgbox, friend_troop_msgbox,
           deal_invitation_msgbox)
RULES_ENUM(MERCENARY_TEMPLATE_PANEL_SOURCE, formation = 1, list, choose_to_battle, transmigration)
RULES_ENUM(MERCENARY_CHOOSE_SHOW_MODE, formation = 1, material, acceptor)
RULES_ENUM(MERCENARY_PRIVIEW_SHOW_MOD, list_and_formation = 1, mercenary_detail, leader_detail, compare)
RULES_ENUM(MERCENARY_MSGBOX, weapon = 1, wakeup, fire, upgrade_force)
RULES_ENUM(MERCENARY_DETAIL_MODE, formation = 1, list, fire, temple, exchange_reward, recruit, library,
           icon_template, loot_preview)
RULES_ENUM(MERCENARY_TO_FORMATION, rest = 1, replace, add, moving)
RULES_ENUM(FORMATION_PANEL_MODE, multi = 1, quest)
RULES_ENUM(SORT_TYPE, bp = 1, wakeup, quality, level, time, skill, instance_id)
RULES_ENUM(QUALITY_TEMPLATE_TYPE, resource = 1, item, mercenary, store, reward_group, camp_capacity,
           carnival_token, destiny, leader_bp, others_1, others_2)
RULES_ENUM(CONFIRM_MSGBOX_MODE, upgrade_bag = 1, fire_mercenary, buy_merchandise, recruit_mercenary,
           revive_mercenary, refresh_arena, refresh_order, exchange_reward, destroy_rock_purple,
           unlock_mining_project, transmigration, use_tnt, use_item, recruit_mercenary_again)
RULES_ENUM(REWARD_PANEL_TYPE, no_reward = 0, get_item, special, mercenary, use_item, unlock_new_features)
RULES_ENUM(NOVICE_TRIGGER_TYPE, solve_event = 1, create_leader, first_use_feature, first_discover_golem,
           first_battle_failure)
RULES_ENUM(NOVICE_TYPE, animation = 1, text, dialogue, talker, open_panel, open_sub_scene, sim_levelup,
           sim_dig_block, sim_battle, sim_enter_maze, sim_touch, network_sync)
// clang-format on

namespace BATTLE {
inline constexpr int background_x = 320;
inline constexpr int background_y = 568;
inline constexpr int background_width = 640;
inline constexpr int background_height = 1136;
inline constexpr int left_troop_id = 1;
inline constexpr int right_troop_id = 2;
inline constexpr int left_troop_x = 236;
inline constexpr int left_troop_y = 389;
inline constexpr int right_troop_x = 404;
inline constexpr int right_troop_y = 389;
inline constexpr int troop_offset_x = 31;
inline constexpr int col_gap = 62;
inline constexpr int row_gap = 78;
inline constexpr int role_shadow_offset = 34;
inline constexpr double role_shadow_scale = 0.4;
inline constexpr int left_skill_name_x = 169;
inline constexpr int left_skill_name_y = 738;
inline constexpr int right_skill_name_x = 471;
inline constexpr int right_skill_name_y = 738;
inline constexpr int death_action = 30000001;
inline constexpr int victory_action = 40000001;
}  // namespace BATTLE

// Where an area's five maze nodes lie, and the picture of the path that joins them. A scale of -1 mirrors it.
struct MazeLayout {
  struct Point {
    int x;
    int y;
  };
  std::array<Point, 5> mazes;
  int x;
  int y;
  int scale_x;
  int scale_y;
};

// By an area's `maze_position`.
constexpr MazeLayout MAZE_POSITION(int layout) {
  if (layout == 2) return {{{{88, 856}, {220, 784}, {346, 922}, {440, 810}, {554, 852}}}, 330, 862, 1, -1};
  if (layout == 3) return {{{{85, 846}, {256, 922}, {322, 768}, {450, 896}, {552, 832}}}, 330, 856, 1, 1};
  return {{{{112, 802}, {220, 896}, {320, 782}, {382, 926}, {552, 874}}}, 330, 856, -1, -1};
}

inline std::string MAZE_TYPE_ICON(MAZE_TYPE type) {
  const std::string name(type == MAZE_TYPE::gold_coin ? "gold" : rules::NameOf(type));
  return "icon/explore/mission_icon_" + name + ".png";
}

namespace BATTLE_BACKGROUND {
inline constexpr std::array kFiles = {
    "res/battle_background/barren.png",    "res/battle_background/battlefield.png",
    "res/battle_background/beach.png",     "res/battle_background/castle.png",
    "res/battle_background/countryro.png", "res/battle_background/desertoa.png",
    "res/battle_background/dforest.png",   "res/battle_background/differentdime.png",
    "res/battle_background/forest.png",    "res/battle_background/ice.png",
    "res/battle_background/mountain.png",  "res/battle_background/shipd.png"};
// Positions, counted from 1.
inline constexpr int fight_bg = 6;
inline constexpr int kGolemBattle = 7;
inline constexpr int kRecruit = 8;
constexpr const char* At(int position) { return kFiles.at(position - 1); }
}  // namespace BATTLE_BACKGROUND

inline constexpr char LIGHT_STAR[] = "icon/global/breaklimit.png";
inline constexpr char DARK_STAR[] = "icon/global/breaklimit_dark.png";
inline constexpr char SMALL_QUALITY_BG[] = "bg/activity_herobg.png";
inline constexpr char MERCENARY_ROLE_IMG_PATH[] = "mercenary/";
inline constexpr char ARTIFACT_ICON_PATH[] = "icon/artifact/";
inline constexpr char SKILL_BG_IMG_PATH[] = "bg/skill/skill_20.png";
inline constexpr char NO_SKILL_BG_IMG_PATH[] = "icon/mercenarylist/skill_empty.png";
inline constexpr char DESTINY_WEAPON_IMG[] = "icon/destiny/weapon";
inline constexpr char EQUIPED_ICON_PATH[] = "icon/global/equipped.png";
inline constexpr char PAYMENT_ICON_PATH[] = "icon/resource/rmb.png";
inline constexpr char ENVELOPE_ICON_PATH[] = "icon/resource/envelope.png";
inline constexpr char GIFT_ICON_PATH[] = "icon/global/gift.png";

constexpr const char* MERCENARY_WAKEUP_BIG_SPRITE(bool is_earned) {
  return is_earned ? "icon/global/wakeup.png" : "icon/global/wakeup_dark.png";
}

namespace FONT_FACE {
inline constexpr char cn[] = "fonts/chinese.ttf";
inline constexpr char en[] = "fonts/MyriadPro-BoldCondIt.ttf";
}  // namespace FONT_FACE

namespace SPECIAL_REWARD_TYPE_IMG_PATH {
inline constexpr char add_bp[] = "icon/explore/specialreward_fight.png";
inline constexpr char add_max_explorer[] = "icon/explore/specialreward_array.png";
inline constexpr char pickaxe[] = "icon/explore/specialreward_pick.png";
}  // namespace SPECIAL_REWARD_TYPE_IMG_PATH

// A skill that does nothing has no icon.
inline std::optional<std::string> ACTIVE_SKILL_ICON_PATH(rules::ACTIVE_SKILL_EFFECT_TYPE type) {
  if (type == rules::ACTIVE_SKILL_EFFECT_TYPE::merry_christmas) return std::nullopt;
  const int number = type == rules::ACTIVE_SKILL_EFFECT_TYPE::copy_skill ? 18 : rules::NumberOf(type);
  return "bg/skill/skill_" + std::to_string(number) + ".png";
}

// A conversion has no icon.
inline std::optional<std::string> PASSIVE_SKILL_ICON_PATH(rules::PASSIVE_SKILL_EFFECT_TYPE type) {
  if (type == rules::PASSIVE_SKILL_EFFECT_TYPE::convert_property) return std::nullopt;
  return "bg/skill/skill_" + std::to_string(13 + rules::NumberOf(type)) + ".png";
}

constexpr const char* MERCENARY_PROPERTY_ICON(rules::PROPERTY_TYPE type) {
  constexpr std::array kIcons = {"icon/mercenarylist/fightnumber_4.png", "icon/mercenarylist/fightnumber_3.png",
                                 "icon/mercenarylist/fightnumber_2.png", "icon/mercenarylist/fightnumber_1.png"};
  return kIcons.at(rules::NumberOf(type) - 1);
}

// Qualities without a look of their own, such as the plain items' 99, take that of the first.
constexpr int QualityTier(int quality) { return quality >= 1 && quality <= 6 ? quality : 1; }

namespace MERCENARY_BG_SPRITE {
inline std::string At(int quality) { return "bg/herolist_bg" + std::to_string(QualityTier(quality)) + ".png"; }
inline constexpr char cancel[] = "bg/herolist_cancelbg.png";
inline constexpr char empty[] = "bg/herolist_bgempty_d.png";
inline constexpr char formation_vacant[] = "bg/heroformation_bgempty_d.png";
}  // namespace MERCENARY_BG_SPRITE

constexpr uint32_t TEXT_QUALITY_COLOR(int quality) {
  constexpr uint32_t kColors[] = {0xE5E5E5, 0xCCEB0C, 0x69A6F9, 0xB274FF, 0xECC800, 0xFFDE00};
  return kColors[QualityTier(quality) - 1];
}

constexpr uint32_t BG_QUALITY_COLOR(int quality) {
  constexpr uint32_t kColors[] = {0xFFFFFF, 0xBDEC4D, 0x4DAAEC, 0xCC86EC, 0xECC800, 0xFFDE00};
  return kColors[QualityTier(quality) - 1];
}

// The tints of what can be used and what cannot.
inline constexpr uint32_t LIGHT_BLEND_COLOR = 0xFFFFFF;
inline constexpr uint32_t DARK_BLEND_COLOR = 0x7F7F7F;

// The steps at which large numbers are shortened, under the letter that follows them.
namespace UNIT {
inline constexpr int64_t K = 1'000;
inline constexpr int64_t M = 1'000'000;
inline constexpr int64_t B = 1'000'000'000;
}  // namespace UNIT

inline constexpr int MERCENARY_MAX_PANEL_ROW = 8;
inline constexpr int MERCENARY_SUB_PANEL_BEGIN_X = 72;
inline constexpr int MERCENARY_FIRST_SUB_PANEL_OFFSET = -70;

// The maze that brings the next places to a formation that has `capacity` of them.
constexpr std::optional<int> UNLOCAK_FOTMATION_CAPACITY_MAZE(int capacity) {
  for (const rules::FormationUnlock& unlock : rules::kFormationUnlocks) {
    if (unlock.capacity == capacity) return unlock.maze_id;
  }
  return std::nullopt;
}

// The stem of a block kind that is drawn in three variants: 1, 2 or 3 and ".png" follow it.
inline std::optional<std::string> RANDOM_BLOCK_SPRITE(rules::BLOCK_TYPE type) {
  using enum rules::BLOCK_TYPE;
  const bool has_variants = (type <= gold_sterling && type != gem_red) || type == lava_crust;
  if (!has_variants) return std::nullopt;
  return "block/" + std::string(rules::NameOf(type));
}

// The stem of a block kind that has one picture.
inline std::optional<std::string> FIX_BLOCK_SPRITE(rules::BLOCK_TYPE type) {
  if (RANDOM_BLOCK_SPRITE(type)) return std::nullopt;
  return "block/" + std::string(rules::NameOf(type));
}

// The kinds that sparkle, each set in its own way.
inline bool STERLING_BLOCK(rules::BLOCK_TYPE type) { return rules::NameOf(type).ends_with("_sterling"); }
inline bool BETTER_BLOCK(rules::BLOCK_TYPE type) { return rules::NameOf(type).ends_with("_better"); }

}  // namespace game::client_constants
