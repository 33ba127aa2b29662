/*
 * Checks the content of the shipped English tables, not the loader: ids that refer to other tables
 * must exist there, and curves must rise. The fixture holds the shared tables and the helpers that
 * look up a referenced id. The tests then follow the links, for instance from an area to its maze,
 * event and monster, and compare what lies at the end. Some rules tie the data to constants in
 * code, so a change on either side can break them.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <utility>

#include "fixtures.h"
#include "rules/table_texts.h"
#include "util/client_constants.h"

namespace rules {
namespace {

namespace client = game::client_constants;

// Lends the tests the shared shipped tables and the checks for references between them. The
// helpers use EXPECT macros, so a test goes on after a bad id and reports the later ones too.
class ShippedTables : public testing::Test {
 protected:
  template <typename Row>
  static void ExpectRow(const Table<Row>& table, int64_t id) {
    // At throws for an unknown id, and the macro turns that into a failure at this check.
    EXPECT_NO_THROW(table.At(id));
  }

  template <typename Row>
  static void ExpectRowOrNone(const Table<Row>& table, int id) {
    // In these columns 0 stands for no reference, so it passes without a lookup.
    if (id != 0) ExpectRow(table, id);
  }

  // The id itself decides which of the two skill tables must contain it. An id of 0 has to reach
  // the passive branch, since only that one accepts a missing skill.
  void ExpectSkillOrNone(int id) const {
    IsActiveSkill(id) ? ExpectRow(config_.active_skill_config, id)
                      : ExpectRowOrNone(config_.passive_skill_config, id);
  }

  const ConfigManager& config_ = Shipped();
};

// The load takes a numbered table as it finds it, so the shipped data itself has to hold what the readers rely on:
// ids 1, 2, 3 and so on without a gap and, where the design gives one, exactly that many rows.
TEST_F(ShippedTables, NumberedTablesRunFromOneToTheirLength) {
  const auto expect_numbered = [](const auto& table, const char* name, int count) {
    SCOPED_TRACE(name);
    int id = 0;
    // The expected id goes up before each comparison, so the first row must have 1. With ids 1, 2
    // and 4 the third comparison fails, as 3 was due.
    for (const auto& row : table) EXPECT_EQ(row.ID, ++id);
    // A count of 0 means that the length is left open and only the numbering is checked.
    if (count != 0) {
      EXPECT_EQ(table.size(), count);
    }
  };
  const ConfigManager& c = config_;
  expect_numbered(c.resource_config, "resource", 37);
  expect_numbered(c.mercenary_exp_config, "mercenary_exp", 100);
  expect_numbered(c.scene_action_config, "scene_action", 1);
  expect_numbered(c.wakeup_info_config, "wakeup_info", 5);
  expect_numbered(c.mining_dig_info_config, "mining_dig_info", 37);
  expect_numbered(c.mining_pickaxe_config, "mining_pickaxe", 9);
  expect_numbered(c.mining_quarry_config, "mining_quarry", 12);
  expect_numbered(c.bag_info_config, "bag_info", 34);
  expect_numbered(c.weapon_forge_config, "weapon_forge", 31);
  expect_numbered(c.weapon_forge_extra_config, "weapon_forge_extra", 100);
  expect_numbered(c.destiny_level_config, "destiny_level", 26);
  expect_numbered(c.destiny_skill_config, "destiny_skill", 11);
  expect_numbered(c.destiny_forge_config, "destiny_forge", 11);
  expect_numbered(c.area_info_config, "area_info", 50);
  expect_numbered(c.adventure_income_config, "adventure_income", 0);
  expect_numbered(c.maze_background_config, "maze_background", 19);
  expect_numbered(c.carnival_token_config, "carnival_token", 19);
  expect_numbered(c.mail_config, "mail", 5);
  expect_numbered(c.name_config, "name", 0);
  // Role effects have ids such as 110001, so they cannot run from 1 and only their number is
  // fixed.
  EXPECT_EQ(c.role_effect_config.size(), 25);
  EXPECT_TRUE(c.quest_mail_config.empty());
  // Lookups go by the place within a type, so the steps must run 1, 2, 3 for a step number and its
  // place to mean the same.
  for (const ACHIEVEMENT_TYPE type : AllOf<ACHIEVEMENT_TYPE>()) {
    int step = 0;
    for (const AchievementRow& row : c.achievement_config.at(type)) EXPECT_EQ(row.step, ++step) << row.ID;
  }
}

TEST_F(ShippedTables, EverySkillCanBePlayedAndBringsTheTroopsHome) {
  // Follows an action through its successors until the id is 0 and tells whether the figure ends
  // where it began. A shift takes it away, a reset brings it back, and an action without a shift
  // leaves the state alone. A shift, a pause and a reset thus give false, false and true. A reset
  // counts as home even if the same action also moves.
  const auto ends_at_home = [&](int action_id) {
    bool is_home = true;
    for (int steps = 0; action_id != 0; ++steps) {
      // A chain without a loop cannot be longer than the table, so more steps than rows mean that
      // it runs in a circle.
      if (steps > config_.role_action_config.size()) return false;
      const RoleActionRow& action = config_.role_action_config.At(action_id);
      is_home = action.is_reset_pos || (is_home && action.move_distance == 0);
      action_id = action.seq_action_id;
    }
    return is_home;
  };
  std::set<ACTIVE_SKILL_EFFECT_TYPE> effects;
  for (const ActiveSkillRow& skill : config_.active_skill_config) {
    SCOPED_TRACE(skill.ID);
    effects.insert(skill.effect_type);
    // An id of 0 would count as home because nothing moves, so it is refused separately: these
    // three actions are required, while the effects below may be missing.
    for (const int id : {skill.cast_action, skill.be_hitted_action, skill.dodge_action})
      EXPECT_TRUE(id != 0 && ends_at_home(id));
    for (const int id : {skill.cast_effect, skill.be_hitted_effect, skill.end_effect})
      ExpectRowOrNone(config_.role_effect_config, id);
    ExpectRowOrNone(config_.scene_action_config, skill.scene_action);
    ExpectRowOrNone(config_.scene_effect_config, skill.scene_effect);
  }
  // The set is sorted by enum value and the comparison respects order. It therefore demands that
  // each effect type is used by at least one skill.
  EXPECT_THAT(effects, testing::ElementsAreArray(AllOf<ACTIVE_SKILL_EFFECT_TYPE>()));
  EXPECT_TRUE(ends_at_home(client::BATTLE::victory_action));
  EXPECT_EQ(config_.role_action_config.At(client::BATTLE::death_action).end_role_alpha, 0);
}

TEST_F(ShippedTables, MercenariesAndWeaponsNameRealSkills) {
  for (const MercenaryRow& row : config_.mercenary_config) {
    SCOPED_TRACE(row.ID);
    for (const int id : row.skills()) ExpectSkillOrNone(id);
    for (const int id : row.ex_skills()) ExpectRowOrNone(config_.cooperative_skill_config, id);
    EXPECT_FALSE(row.name.empty() || row.desc.empty() || row.sprite.empty());
    // The flag must be set exactly when both the name and the icon are there; one of them alone
    // does not make an artifact.
    EXPECT_EQ(row.have_artifact, !row.artifact_name.empty() && !row.artifact_icon.empty());
    // The upper limits are the lengths of the text lists for jobs, races and sexes, so a higher
    // number would have no text to show.
    EXPECT_TRUE(row.job >= 1 && row.job <= 133 && row.race >= 1 && row.race <= 50 && row.sex >= 1 && row.sex <= 7);
  }
  for (const CooperativeSkillRow& skill : config_.cooperative_skill_config) {
    for (const int id : skill.real_skills()) ExpectSkillOrNone(id);
    for (const int id : skill.condition) {
      // The link has to work in both directions: a mercenary named in a condition must list that
      // cooperative skill among its own.
      EXPECT_THAT(config_.mercenary_config.At(id).ex_skills(), testing::Contains(skill.ID));
      EXPECT_TRUE(config_.mercenary_config.At(id).library_mark) << id;
    }
  }
  for (const DestinySkillRow& weapon : config_.destiny_skill_config) ExpectSkillOrNone(weapon.skill_id);
  for (const int id : kLeaderTemplateIds) ExpectRow(config_.mercenary_config, id);
  for (const int talker : {11000018, 11000118, 11000119, 13000007, 15000009, 16000006, 18000015, 18000021, 18000042,
                           18000043, 19000020, 19000031, 19000032, 19000041, 19000060}) {
    ExpectRow(config_.mercenary_config, talker);
  }
}

// The biography ends in its mercenary's own words: two mercenaries saying the same line read as a copy.
TEST_F(ShippedTables, NoTwoMercenariesShareASlogan) {
  for (const char* folder : kLanguageFolders) {
    const ConfigManager config(BundleReader(folder));
    // The map starts afresh for each language, so a line may be the same in two languages but not
    // twice within one.
    std::map<std::string, int64_t> first_to_say;
    for (const MercenaryRow& row : config.mercenary_config) {
      // An existing entry is left as it is, so on a repeat the iterator points to the mercenary
      // who had the line first and the message can name both.
      const auto [said, fresh] = first_to_say.try_emplace(row.slogan, row.ID);
      EXPECT_TRUE(fresh) << folder << ": " << row.ID << " and " << said->second << " both say " << row.slogan;
    }
  }
}

TEST_F(ShippedTables, EveryAreaHasItsMazesAndEachIsHarderThanTheLast) {
  for (const AREA_DIFFICULTY_LEVEL difficulty : AllOf<AREA_DIFFICULTY_LEVEL>()) {
    // Both values carry over from maze to maze and from area to area, and start again only with
    // the next difficulty. The last maze of an area is thus also compared with the first of the
    // next area.
    int64_t strength = 0;
    int64_t exp = 0;
    for (const AreaInfoRow& area : config_.area_info_config) {
      for (const int id : area.loot(difficulty)) ExpectRow(config_.mercenary_config, id);
      for (const MAZE_TYPE type : AllOf<MAZE_TYPE>()) {
        const AdventureMazeRow* maze = area.FindMaze(difficulty, type);
        // The pointer is used right below, so a missing maze has to end the test here.
        ASSERT_TRUE(maze) << area.ID;
        SCOPED_TRACE(maze->ID);
        // The ids leave room for 5 kinds in each of 50 areas, which makes 250 per difficulty.
        // Difficulty 2, area 3 and type 1 give 100000 + 250 + 10 + 1 = 100261.
        EXPECT_EQ(maze->ID, 100000 + 250 * (NumberOf(difficulty) - 1) + 5 * (area.ID - 1) + NumberOf(type));
        EXPECT_FALSE(config_.maze_background_config.At(maze->maze_bg_type).layer[4].empty());
        EXPECT_THAT(client::BATTLE_BACKGROUND::kFiles,
                    testing::Contains(testing::StrEq("res/battle_background/" + maze->scene + ".png")));
        const EventRow& event = config_.event_config.At(maze->event_id);
        const int64_t next_strength = config_.monster_config.At(event.monster_id).battle_point;
        // The exchange stores the new strength and hands back the old one for the comparison. With
        // strengths 25 and 100, the checks are 25 > 0 and then 100 > 25. Equal strengths fail
        // here, whereas the experience below may stay level.
        EXPECT_GT(next_strength, std::exchange(strength, next_strength));
        const int64_t next_exp = config_.adventure_income_config.At(maze->income_id).exp;
        EXPECT_GE(next_exp, std::exchange(exp, next_exp));
      }
    }
  }
  for (const PERMANENT_MARK mark : AllOf<PERMANENT_MARK>()) {
    // A mark that opens no maze gives an empty value, which becomes 0 and passes as no reference.
    ExpectRowOrNone(config_.adventure_maze_config, OPEN_PERMANENT_MARK_MAZE(mark).value_or(0));
  }
  for (const FormationUnlock& unlock : kFormationUnlocks) ExpectRow(config_.adventure_maze_config, unlock.maze_id);
}

TEST_F(ShippedTables, EveryEventHasAnOpponentThatCanBeDrawn) {
  std::set<std::string> sprites;
  for (const MercenaryRow& row : config_.mercenary_config) sprites.insert(row.sprite);
  // Mazes and monsters are different row types with the same sprite list, so one generic check
  // serves both. A figure can only use a sprite that some mercenary has, and the list must fit
  // into a formation.
  const auto expect_figures = [&](const auto& row) {
    EXPECT_TRUE(!row.monster_sprites.empty() && row.monster_sprites.size() <= MAX_FORMATION_CAPACITY) << row.ID;
    for (const std::string& sprite : row.monster_sprites) EXPECT_TRUE(sprites.contains(sprite)) << sprite;
  };
  for (const AdventureMazeRow& maze : config_.adventure_maze_config) expect_figures(maze);
  for (const EventRow& event : config_.event_config) {
    const MonsterRow& monster = config_.monster_config.At(event.monster_id);
    expect_figures(monster);
    // The mercenary named by the event must be the first figure. The checked access matters,
    // because the check above does not stop the test on an empty list.
    EXPECT_EQ(monster.monster_sprites.at(0), config_.mercenary_config.At(event.mercenary_id).sprite);
    EXPECT_TRUE(monster.battle_point > 0 && event.reward_id != 0 && ParseDialogue(event.desc).size() >= 2)
        << event.ID;
    for (const int id : monster.skill) ExpectRow(config_.active_skill_config, id);
  }
  // The enum values are themselves ids in the event table.
  for (const auto event : AllOf<MINING_EVENT_TYPE_ID>()) ExpectRow(config_.event_config, NumberOf(event));
}

// The lessons press fixed points and cannot wait for a price or a cool-down.
TEST_F(ShippedTables, TheFirstMazesSuitTheTutorial) {
  for (int id = 1000001; id <= 1000045; ++id) {
    const EventRow& event = config_.event_config.At(id);
    EXPECT_TRUE(event.event_type == ADVENTURE_EVENT_TYPE::battle && event.need_num.empty() && event.fail_cd == 2)
        << id;
  }
  // The area is reached through the maze's income row. Maze 100035 is the easy boss of area 7, as
  // 5 * (7 - 1) + 5 = 35.
  const int area = config_.adventure_income_config.At(config_.adventure_maze_config.At(100035).income_id).area_id;
  EXPECT_EQ(config_.area_info_config.At(area).maze_position, 2);
  // The normal maze that the lesson after it enters there is no stronger and no richer than the easy ones just
  // past.
  const AdventureMazeRow& normal =
      *config_.area_info_config.At(area).FindMaze(AREA_DIFFICULTY_LEVEL::normal, MAZE_TYPE::exp);
  // By the id scheme this is the easy experience maze of area 9, two areas further on than the
  // normal one it is compared with.
  const AdventureMazeRow& easy = config_.adventure_maze_config.At(100041);
  const auto strength = [&](const AdventureMazeRow& maze) {
    return config_.monster_config.At(config_.event_config.At(maze.event_id).monster_id).battle_point;
  };
  const auto gold = [&](const AdventureMazeRow& maze) {
    return config_.adventure_income_config.At(maze.income_id).gold_coin;
  };
  EXPECT_LE(strength(normal), strength(easy));
  EXPECT_LE(gold(normal), gold(easy));
}

TEST_F(ShippedTables, TheCurvesPassThroughTheirFixedPoints) {
  const auto rates = [&](int id) {
    const AdventureIncomeRow& row = config_.adventure_income_config.At(id);
    return std::vector{row.gold_coin, row.exp, row.extra_gold_coin, row.extra_exp};
  };
  EXPECT_THAT(rates(1), testing::ElementsAre(1, 2, 2592, 6480));
  // The two extra rates of this row are deliberately left open; only its base rates are fixed.
  EXPECT_THAT(rates(10), testing::ElementsAre(64, 99, testing::_, testing::_));
  EXPECT_THAT(rates(19), testing::ElementsAre(236, 403, 729000, 1244160));
  const AdventureMazeRow& boss = config_.adventure_maze_config.At(100005);
  // Braces do not shield commas from the preprocessor, so the vector needs its own parentheses.
  EXPECT_THAT((std::vector{boss.event_time, boss.box_time1, boss.box_time2, boss.max_box_time, boss.box_reward1}),
              testing::ElementsAre(10, 5, 14400, 1800, 110100005));
  // The first monsters stand as written, whatever the curve after them gives.
  std::vector<int64_t> first_monsters;
  for (int id = 1000001; id <= 1000011; ++id) first_monsters.push_back(config_.monster_config.At(id).battle_point);
  EXPECT_THAT(first_monsters, testing::ElementsAre(25, 100, 150, 200, 300, 600, 700, 800, 900, 1000, 1200));
}

TEST_F(ShippedTables, EveryAchievementRisesAndPaysSomethingReal) {
  for (const ACHIEVEMENT_TYPE type : AllOf<ACHIEVEMENT_TYPE>()) {
    // The need starts over for each type and must then rise strictly, so even the first step has
    // to ask for more than 0.
    int64_t need = 0;
    for (const AchievementRow& step : config_.achievement_config.at(type)) {
      SCOPED_TRACE(step.ID);
      EXPECT_GT(step.need_value, std::exchange(need, step.need_value));
      // The reward type decides which table the first parameter refers to. The default branch
      // accepts only the leader's battle points, so a new reward type fails here until it gets a
      // case of its own.
      switch (step.reward_type) {
        case REWARD_TYPE::item: ExpectRow(config_.item_config, step.param1); break;
        case REWARD_TYPE::resource: ExpectRow(config_.resource_config, step.param1); break;
        case REWARD_TYPE::mercenary: ExpectRow(config_.mercenary_config, step.param1); break;
        case REWARD_TYPE::destiny_weapon: ExpectRow(config_.destiny_skill_config, step.param1); break;
        default: EXPECT_EQ(step.reward_type, REWARD_TYPE::leader_bp);
      }
    }
  }
}

TEST_F(ShippedTables, EveryPriceFitsItsScreenAndCanBeMined) {
  // Collects what a player can obtain, for the price check further down. These two are put in by
  // hand, so they count as payable even if no block yields them.
  std::set<int> mined = {NumberOf(RESOURCE_TYPE::inferno_brimstone), NumberOf(RESOURCE_TYPE::time_sand)};
  for (const BLOCK_TYPE type : AllOf<BLOCK_TYPE>()) {
    SCOPED_TRACE(NameOf(type));
    const MiningDigInfoRow& block = config_.Block(type);
    mined.insert(block.output_resource_id);
    // This relies on the order of the enum: golem and the types after it must be fights, and the
    // types before it must not be.
    EXPECT_EQ(block.can_collect == Collect::fight, type >= BLOCK_TYPE::golem);
    EXPECT_EQ(block.can_collect == Collect::ore, block.output_resource_id != 0);
    EXPECT_EQ(block.destroy_level == 0, type == BLOCK_TYPE::empty);
    // An ore block offers TNT once its first digging time reaches 600. Such a block needs a TNT
    // count above 0, and so does rock_purple_gold whatever its time. An ore block with a time of
    // 599 may have a count of 0.
    const bool offers_tnt = block.can_collect == Collect::ore && block.need_time[0] >= 600;
    EXPECT_TRUE(block.tnt_count > 0 || (!offers_tnt && type != BLOCK_TYPE::rock_purple_gold));
  }
  const auto expect_payable = [&](const auto& row) {
    // Weapon forging is held to the same limit on the number of resources as destiny forging.
    EXPECT_LE(row.price.size(), MAX_DESTINY_FORGE_COST_RESOURCE_TYPE) << row.ID;
    for (const Cost& cost : row.price) EXPECT_TRUE(mined.contains(NumberOf(cost.type))) << NameOf(cost.type);
  };
  std::ranges::for_each(config_.weapon_forge_config, expect_payable);
  std::ranges::for_each(config_.destiny_forge_config, expect_payable);
  // The bag rows are numbered from 1 without a gap, so the size of the table is also the id of its
  // last row.
  EXPECT_EQ(config_.bag_info_config.At(config_.bag_info_config.size()).capacity, MAX_BAG_CAPACITY);
}

}  // namespace
}  // namespace rules
