#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/enum.h"

// The numbering, prices and caps that client, server and tables share. Numbers and member names reach the
// wire and stored files, so even the odd spellings stay.
namespace rules {

// clang-format off
RULES_ENUM(RESOURCE_TYPE, gold_coin = 1, blood_diamond, soul_chip, king_medal, mine_medal, adventure_medal,
           copper = 7, iron, silver, tin, gold, diamond, titan_iron, ruby, purple_gem, emerald, topaz, golem,
           red_soul_crystal = 19, green_soul_crystal, light_soul_crystal, dark_soul_crystal, inferno_brimstone,
           time_sand, junior_tool = 25, intermediate_tool, senior_tool, tnt, ultimate_tool, courage_pt = 30,
           strength_pt, champion_pt, fetter_pt, forge_pt, fortune_pt, exp = 36, friendship_pt)

// The statistics that achievements and carnival goals count.
RULES_ENUM(ACHIEVEMENT_TYPE, arena_win1 = 1, strength_pt, arena_win4, send_gift, forge_pt, destiny, max_bp,
           mining_boss_kill, soul_chip, recruit, wakeup, maze, arena_win, friendship_pt, login_days = 15,
           all_consume, all_payment, battle_round, mercenary_quality4, mercenary_quality5, mercenary_quality6,
           arena_win9, temple_recruit, golem_kill, fire_mercenary, battle_fail, merchant_complete, blood_recruit)

// Up to `quary` a feature is unlocked; after it, something has happened for the first time.
RULES_ENUM(PERMANENT_MARK, alloc_exp = 1, mercenary, fire, explore_box, recruit, destiny_weapon, mining, forge,
           arena, wakeup, temple, ladder, merchant, quary, first_wakeup = 15, first_forge, first_discover_golem,
           first_battle_failure, first_recruit, first_payment_reward)

RULES_ENUM(DAILY_TAG, resource_30 = 0, item_5000001, item_5000002, item_5000003, item_5000004, item_5000005,
           temple_recruit, quest_random_mail = 10)

RULES_ENUM(ADVENTURE_EVENT_TYPE, battle = 1, item, resource, gossip)
RULES_ENUM(ADVENTURE_MAZE_EVENT_STATUS, not_exist = 0, not_start_explore, is_exploring, explored_but_not_solve,
           solved)
RULES_ENUM(EXPLORE_BOX_TYPE, never_get = 1, already_get, already_open)
RULES_ENUM(AREA_DIFFICULTY_LEVEL, easy = 1, normal, hard)
// Also a maze's place among the five of its area and difficulty.
RULES_ENUM(MAZE_TYPE, exp = 1, gold_coin, etc, item, boss)

RULES_ENUM(BATTLE_TYPE, vs_monster = 1, vs_friend, vs_ladder_player, vs_arena_player, vs_golem)
RULES_ENUM(ACTIVE_SKILL_EFFECT_TYPE, melee_damage = 1, critical_damage, increase_damage, rage_damage,
           damage_by_enemy_bp, damage_by_enemy_init_bp, damage_by_enemy_loss_bp, bp_steal, increase_by_self_bp,
           increase_by_self_init_bp, increase_by_enemy_bp, increase_by_enemy_init_bp, true_damage, copy_skill,
           merry_christmas)
RULES_ENUM(PASSIVE_SKILL_EFFECT_TYPE, increase_speed = 1, increase_defense, increase_dodge, increase_authority,
           convert_property)
RULES_ENUM(PROPERTY_TYPE, speed = 1, defense, dodge, authority)

RULES_ENUM(BLOCK_TYPE, empty = 1, soil, copper, soil_hard, tin, tin_better, tin_sterling, gem_red, rock,
           iron = 10, iron_better, iron_sterling, silver, silver_better, silver_sterling, gold, gold_better,
           gold_sterling, gem_purple, rock_purple_gold = 20, gem_green, gem_yellow, diamond, diamond_sterling,
           titan_iron, lava_crust, golem = 27, golem_nightmare, red_king = 29, green_king, light_king, dark_king,
           golem_dark, ether_hunting_group, earth_angel, time_emissary, doom_lord)

// Ordinary golems take the events from `golem` upward, one for each level.
RULES_ENUM(MINING_EVENT_TYPE_ID, golem = 2000000, red_king = 4000001, green_king, light_king, dark_king,
           golem_dark, ether_hunting_group, earth_angel, time_emissary, doom_lord, golem_nightmare = 5000000)

RULES_ENUM(SCENE_TRANSITION_TYPE, none = 0, right_to_left)
RULES_ENUM(MERCENARY_QUALITY, ordianry = 1, elite, hero, legend, leader, king_leader)
RULES_ENUM(MERCENARY_AETIFACT_STATUS, not_have_artifact = 1, weapon_lv_not_enough, not_open_artifact,
           already_open_artifact)
// The recruitment doors.
RULES_ENUM(RECRUIT_TYPE_NAME, ten_mercenary_door = 1, recruiting_door, hero_door, friendship_door, magic_door)

RULES_ENUM(REWARD_TYPE, item = 1, resource, pickaxe_count, area, destiny_weapon, leader_bp, camp_capacity,
           mercenary, maze, feature, pickaxe_level, formation_capacity, carnival_token, library, box)
RULES_ENUM(REWARD_SOURCE, adventure_event = 1, use_tnt, finish_mining_project, merchant_exchange, use_item,
           eat_food, open_box, store, take_badge, arena_winner, medal_exchange, mining_use_tool,
           game_master = 13, refresh_arena_rival, upgrade_bag, forge_destiny_weapon, fire_mercenary, forge, wakeup,
           transmigration, recruit_normal, recruit_blood, recruit_ten_blood, merchant_reset, dig_mining = 25,
           collect_mine, add_mining_project, unlock_new_project, temple, refresh_mining, open_artifact,
           upgrade_force_lv, payment, alloc_exp, mail, send_gift, recruit_friendship, achievement, cdkey,
           carnival = 50, check_in, vip)

RULES_ENUM(STORE_GOODS_TYPE, resource = 1, max_box_num, max_pickaxe_count)
RULES_ENUM(ITEM_RULE, normal = 0, hero_biography, random_exp, random_coin, refresh_mining, refresh_temple,
           refresh_merchant, refresh_arena_rival)
RULES_ENUM(VIP_TYPE, adventure = 1, mining)
RULES_ENUM(VIP_STATE, unbuy = 0, buy, daily_reward)
RULES_ENUM(CARNIVAL_TYPE, tmp_achievement = 1, achievement_value, multi_achievement, collect_item, single_payment,
           ladder, first_payment, magic_recruit)
RULES_ENUM(MAIL_TYPE, reward_group = 1, item, resource, payment)
RULES_ENUM(MAIL_PANEL_TYPE, system = 1, friend_)
RULES_ENUM(COMMENT_TYPE, mercenary = 1, maze, bbs)
// clang-format on

// The member name of a number; empty for a number that has none.
std::string_view RESOURCE_TYPE_NAME(int number);
std::string_view PROPERTY_TYPE_NAME(int number);
std::string_view BLOCK_TYPE_NAMES(int number);
std::string_view VIP_TYPE_NAME(int number);

// A mark's bit in `permanent_mark`, and a tag's in `daily_num`.
constexpr int BitOf(PERMANENT_MARK mark) { return NumberOf(mark) - 1; }
constexpr int BitOf(DAILY_TAG tag) { return NumberOf(tag); }

struct Cost {
  RESOURCE_TYPE type;
  int64_t amount;

  bool operator==(const Cost&) const = default;
};

// What something costs: the needed resources only.
using Price = std::vector<Cost>;

// The maze whose clearing unlocks a feature; nothing for the first-time marks.
std::optional<int> OPEN_PERMANENT_MARK_MAZE(PERMANENT_MARK mark);

// A formation with `capacity` places gets its next ones from clearing `maze_id`.
struct FormationUnlock {
  int capacity;
  int maze_id;
};
inline constexpr std::array<FormationUnlock, 8> kFormationUnlocks = {
    {{5, 100012}, {8, 100022}, {11, 100033}, {14, 100045}, {17, 100061}, {20, 100406}, {22, 100511}, {24, 100541}}};

// Blood diamonds, by the quality of the receiving mercenary. A quality out of range pays the nearest price.
int TRANSMIGRATION_COST(int quality);

struct LadderBracket {
  int first_rank;
  int reward;
};
inline constexpr std::array<LadderBracket, 8> LADDER_REWARD = {
    {{1, 10}, {2, 8}, {3, 6}, {4, 5}, {11, 4}, {101, 3}, {251, 2}, {501, 1}}};

// 0 for a player without a rank.
int LadderRewardOf(int rank);

// One use of a door. The magic door's amount is 0 here, since its carnival sets it, and the recruiting door's
// is the price that each day starts with.
Cost RECRUIT_COST(RECRUIT_TYPE_NAME door);
constexpr int RecruitsOf(RECRUIT_TYPE_NAME door) { return door == RECRUIT_TYPE_NAME::ten_mercenary_door ? 10 : 1; }
// The last ten-recruit of each cycle brings a mercenary of high quality.
inline constexpr int kTenDoorCycle = 3;
inline constexpr int kMaxGoodsAtOnce = 100;

// A statistic after it is fed a value. Most add up; `max_bp` keeps the larger, and `maze` the latest.
constexpr double FeedStatistic(ACHIEVEMENT_TYPE type, double statistic, double value) {
  if (type == ACHIEVEMENT_TYPE::max_bp) return value > statistic ? value : statistic;
  return type == ACHIEVEMENT_TYPE::maze ? value : statistic + value;
}

inline constexpr std::array<Cost, 2> FORCE_LV_COST_RESOURCE_NUM = {
    {{RESOURCE_TYPE::golem, 5}, {RESOURCE_TYPE::soul_chip, 500}}};

inline constexpr std::array<Cost, 5> OPEN_ARTIFACT_CONSUME_RESOURCE = {{{RESOURCE_TYPE::red_soul_crystal, 6},
                                                                        {RESOURCE_TYPE::green_soul_crystal, 6},
                                                                        {RESOURCE_TYPE::light_soul_crystal, 6},
                                                                        {RESOURCE_TYPE::dark_soul_crystal, 6},
                                                                        {RESOURCE_TYPE::gold_coin, 95000000}}};

// The hours of a server day at which the three check-in slots end.
namespace CHECKIN_TIME {
inline constexpr int first = 12;
inline constexpr int second = 18;
inline constexpr int third = 24;
}  // namespace CHECKIN_TIME

inline constexpr int kCheckInSlots = 3;
constexpr int CheckInSlot(int hour) { return hour < CHECKIN_TIME::first ? 0 : hour < CHECKIN_TIME::second ? 1 : 2; }

// The rows of the mail table. A plain mail has none.
namespace MAIL_TEMPLATE {
inline constexpr int plain = 0;
inline constexpr int friend_gift = 1;
inline constexpr int payment = 2;
inline constexpr int compensation = 3;
inline constexpr int ladder_rank = 4;
inline constexpr int carnival_rank = 5;
}  // namespace MAIL_TEMPLATE

inline constexpr int kMailDays = 7;
inline constexpr char kGameMasterId[] = "gm";

// Every so many blood diamonds bought bring the adventurer pass for so long.
inline constexpr int kVipTargetValue = 600;
inline constexpr int64_t kVipSeconds = 2'592'000;

namespace VIP_PRODUCT_ID {
inline constexpr int adventure = 100;
}  // namespace VIP_PRODUCT_ID

namespace VIP_PRIVILEGE {
inline constexpr double box_time = 0.75;
inline constexpr int add_arena_challange_num = 2;
inline constexpr int add_camp_capacity = 50;
inline constexpr int daily_blood_diamond = 60;
inline constexpr int daily_soul_chip = 200;
}  // namespace VIP_PRIVILEGE

inline constexpr int MERCHANT_RESET_COST = 40;
inline constexpr int ARENA_REFRESH_COST_BLOOD_DIAMOND = 60;
inline constexpr int MAX_AREA_NUM = 50;
inline constexpr int MAX_FORMATION_CAPACITY = 25;
inline constexpr int MAX_FORMATION_NUM = 4;
inline constexpr int MAX_WEAPON_LV = 30;
inline constexpr int CAN_OPEN_ARTIFACT_WEAPON_LV = 20;
inline constexpr int CAN_WAKEUP_LEVEL = 30;
inline constexpr int MAX_LEVEL = 100;
inline constexpr int MAX_FORCE_LEVEL = 35;
inline constexpr int MAX_DESTINY_WEAPON_LV = 10;
inline constexpr int MAX_DESTINY_WEAPON_ID = 11;
inline constexpr int MAX_DESTINY_FORGE_COST_RESOURCE_TYPE = 5;
inline constexpr int MAX_PROJECT_COUNT = 5;
inline constexpr int ACTIVE_SKILL_ID_OFFSET = 1000001;  // Skill ids below it are passive.
inline constexpr int MAX_FIRE_NUM_ONCE = 99;
inline constexpr int MAX_BAG_CAPACITY = 102;
inline constexpr int SEND_GITF_PT = 10;
inline constexpr int MAX_INVITATION = 10;
inline constexpr int MAX_DAILY_FRIENDSHIP_PT = 400;
inline constexpr int LIBRARY_COST_SOUL_CHIP_MULTI = 2;
inline constexpr int EVENT_MAX_BAG_SPACE_COUNT = 5;
inline constexpr int GUARD_TIME = 10;  // Seconds by which the daily clear runs ahead of the day's end.
inline constexpr int INPUT_MAX_BBS = 100;

inline constexpr int kMaxWakeup = 5;
inline constexpr int kMeleeSkillId = 1000001;
inline constexpr int kFirstMazeId = 100001;
inline constexpr int kArenaRivals = 9;
inline constexpr std::array<int, 3> kArenaPrizeWins = {1, 4, 9};
inline constexpr int kLadderRivals = 10;
inline constexpr Cost kProjectSlotCost = {RESOURCE_TYPE::soul_chip, 600};
inline constexpr int kMessageBoardMazeId = 100106;
// The boy and the girl, in the order that leader creation offers them.
inline constexpr std::array<int, 2> kLeaderTemplateIds = {99000001, 99000002};

}  // namespace rules
