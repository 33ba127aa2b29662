/*
 * Checks how CSV text is parsed and how the tables are loaded from it, with both broken and
 * unusual input. A test usually takes the shipped tables, changes a few cells or rows through an
 * edited reader, and builds a new ConfigManager from that. It then looks either at the error text
 * or at the rows and links the load produced. The shared shipped tables stay untouched and serve
 * as the reference.
 */
#include <gmock/gmock.h>

#include "fixtures.h"

namespace rules {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// Only a TableError is turned into text; another exception passes through and fails the test. The
// fixed "no error" result makes a check for a message fail readably when nothing was thrown.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const TableError& error) {
    return error.what();
  }
  return "no error";
}

std::string LoadError(const ConfigManager::ReadFile& read) {
  return ErrorOf([&] { ConfigManager config(read); });
}

TEST(Csv, ReadsWhatSpreadsheetsWriteAndWritesItBack) {
  // The sample joins several edge cases: a byte order mark, a note line, CRLF line ends, a blank
  // line, and a quoted cell with a comma, doubled quotes and a line break. A "#" opens a note only
  // at the start of a line outside quotes, so "#z" and "#1#" stay data. The last row has no line
  // end, and its single space is kept.
  const Csv csv =
      Csv::Parse("t", "\xEF\xBB\xBF# a note, with a comma\r\nID,a,b\r\n\r\n1,\"x,\"\"y\"\"\n#z\",\r\n2,#1#, ");
  EXPECT_THAT(csv.columns, ElementsAre("ID", "a", "b"));
  EXPECT_THAT(csv.rows, ElementsAre(ElementsAre("1", "x,\"y\"\n#z", ""), ElementsAre("2", "#1#", " ")));
  EXPECT_EQ(Csv::Parse("t", csv.ToText()).rows, csv.rows);
}

TEST(Csv, SaysWhereItIsBroken) {
  // The row in a message is the ID cell, here 7, and not the position in the text. A surplus cell
  // has no column name, so its number is given instead.
  for (const auto& [text, message] :
       std::vector<std::pair<std::string, std::string>>{{"ID,a,b\n7,x", "t, row 7, column b"},
                                                        {"ID,a\n7,x,y", "t, row 7, column 3"},
                                                        {"ID,a\n7,\"x", "t, row 7, column a"},
                                                        {"ID,a\n7,\"x\"y", "t, row 7, column a"},
                                                        {"", "t is empty"}}) {
    // The init-capture gives the lambda an ordinary reference to the structured binding.
    EXPECT_THAT(ErrorOf([&text = text] { Csv::Parse("t", text); }), HasSubstr(message));
  }
}

TEST(Loading, ABadCellStopsItWithFileRowAndColumn) {
  struct Case {
    std::string table;
    int id;
    std::string column;
    std::string text;
  };
  // Several texts start out valid or sit just past a limit. "4x" and "0xff00zz" have a bad tail,
  // 4294967296 is 2^32 and would become 0 in 32 bits, and "nan" is something floating-point
  // parsers accept. There are 50 areas and 37 resources, so 51 and 38 are one too many; in "7|38"
  // the first entry is fine.
  for (const Case& bad : std::vector<Case>{
           {"resource", 3, "quality", "4x"},
           {"resource", 3, "reward_id", "4294967296"},
           {"mercenary", 99000001, "bp_factor", "nan"},
           {"mercenary", 99000001, "can_fire", "yes"},
           {"mercenary", 99000001, "max_wakeup", "6"},
           {"active_skill", 1100001, "effect_type", "16"},
           {"cooperative_skill", 100003, "condition", ""},
           {"scene_effect", 100002, "target_color", "0xff00zz"},
           {"role_effect", 110001, "frame_num", "16"},
           {"adventure_maze", 100002, "box_time2", "0"},
           {"adventure_income", 2, "area_id", "51"},
           {"achievement", 2, "type", ""},
           {"bag_info", 2, "copper", "-1"},
           {"mining_quarry", 1, "resource_ids", "7|38"},
       }) {
    EXPECT_THAT(LoadError(Edited(bad.table, [&](Csv& csv) { SetCell(csv, bad.id, bad.column, bad.text); })),
                HasSubstr(bad.table + ".csv, row " + std::to_string(bad.id) + ", column " + bad.column));
  }
}

TEST(Loading, ABadShapeStopsIt) {
  // This reader has no tables at all, so the error names the first one that the load asks for.
  EXPECT_THAT(LoadError([](const std::string&) { return std::nullopt; }),
              HasSubstr("config/resource.csv is missing"));
  // Index 1 holds the row with ID 2, so its copy at the end repeats that id.
  EXPECT_THAT(LoadError(Edited("resource", [](Csv& csv) { csv.rows.push_back(csv.rows[1]); })),
              HasSubstr("row 2, column ID: the id is used twice"));
  EXPECT_THAT(LoadError(Edited("resource", [](Csv& csv) { csv.columns[1] = "title"; })),
              HasSubstr("column name: the column is missing"));
}

// Only a missing table, a broken cell or a maze whose area is unknown stops the load: a numbered table with a gap
// or with more or fewer rows than the design gives it loads, and each row stays under its own id.
TEST(Loading, ANumberedTableWithAGapOrAnotherLengthStillLoads) {
  // Index 4 holds ID 5. The row after it must still be found as 6 although it has moved up one
  // place.
  const ConfigManager gap(Edited("resource", [](Csv& csv) { csv.rows.erase(csv.rows.begin() + 4); }));
  EXPECT_EQ(gap.resource_config.size(), 36);
  EXPECT_FALSE(gap.resource_config.Find(5));
  EXPECT_EQ(gap.resource_config.At(6).name, Shipped().resource_config.At(6).name);

  const ConfigManager shorter(Edited("bag_info", [](Csv& csv) { csv.rows.pop_back(); }));
  EXPECT_EQ(shorter.bag_info_config.size(), 33);
  const ConfigManager longer(Edited("mining_pickaxe", [](Csv& csv) {
    csv.rows.push_back(csv.rows.back());
    csv.rows.back()[0] = "10";
  }));
  EXPECT_EQ(longer.mining_pickaxe_config.At(10).name, Shipped().mining_pickaxe_config.At(9).name);

  // Area 3 and its income rows left out: the areas after it still get their own mazes, found by id, not by place.
  const ConfigManager areas(Edited(
      "adventure_income", [](Csv& csv) { std::erase_if(csv.rows, [](auto& row) { return row[1] == "3"; }); },
      Edited("area_info", [](Csv& csv) { csv.rows.erase(csv.rows.begin() + 2); })));
  // The two edits are chained: the reader with the changed areas is the base of the one with the
  // changed incomes. Both are needed, since an income row that names an unknown area stops the
  // load, while mazes that lost their income are merely left out.
  EXPECT_FALSE(areas.area_info_config.Find(3));
  // Without area 3, area 4 is the third row and area 50 the 49th, so an index of ID - 1 would be
  // one off for both. Area 2 lies before the gap.
  for (const int area : {2, 4, 50}) {
    EXPECT_EQ(areas.area_info_config.At(area).FindMaze(AREA_DIFFICULTY_LEVEL::hard, MAZE_TYPE::boss)->ID,
              Shipped().area_info_config.At(area).FindMaze(AREA_DIFFICULTY_LEVEL::hard, MAZE_TYPE::boss)->ID)
        << area;
  }
}

TEST(Loading, LookupsAreChecked) {
  const auto& items = Shipped().item_config;
  // Comparing addresses shows that a lookup returns the row stored in the table and not a copy.
  for (const ItemRow& item : items) EXPECT_EQ(items.Find(item.ID), &item);
  // The last id equals 1000001 in its low 32 bits, so a lookup that narrowed it to an int would
  // search for the wrong row.
  for (const int64_t id : {-1L, 0L, 1000000L, 1999999L, 9000000L, 1000001 + (1L << 32)})
    EXPECT_FALSE(items.Find(id));
  EXPECT_EQ(ErrorOf([&] { items.At(5); }), "config/item.csv has no row 5");
}

TEST(Loading, GroupsAchievementsByTypeInStepOrder) {
  // Rows 5 and 6 trade places within their group, so step 1 has to lead to ID 6 whatever the row
  // order.
  const ConfigManager config(Edited("achievement", [](Csv& csv) {
    SetCell(csv, 5, "step", "2");
    SetCell(csv, 6, "step", "1");
  }));
  EXPECT_EQ(config.FindAchievement(ACHIEVEMENT_TYPE::arena_win1, 1)->ID, 6);
  EXPECT_EQ(config.FindAchievement(ACHIEVEMENT_TYPE::arena_win1, 4)->need_value, 360);
  EXPECT_FALSE(config.FindAchievement(ACHIEVEMENT_TYPE::arena_win1, 5));
  EXPECT_FALSE(config.FindAchievement(ACHIEVEMENT_TYPE::arena_win1, 0));

  // A gap in the steps is no error: the group is only put in step order.
  const ConfigManager gap(Edited("achievement", [](Csv& csv) {
    SetCell(csv, 1, "step", "9");
    SetCell(csv, 4, "step", "5");
  }));
  // The number passed is the place in the sorted group, not the step in the row. The steps are now
  // 2, 3, 5 and 9 for IDs 2, 3, 4 and 1, so place 3 is ID 4 and place 4 is ID 1.
  const auto type = static_cast<ACHIEVEMENT_TYPE>(2);
  EXPECT_EQ(gap.FindAchievement(type, 1)->ID, 2);
  EXPECT_EQ(gap.FindAchievement(type, 3)->ID, 4);
  EXPECT_EQ(gap.FindAchievement(type, 4)->ID, 1);
}

TEST(Loading, ASecondMazeOfTheSameKindTakesThePlaceOfTheFirst) {
  // Maze 100002 is the easy gold maze of area 1. As type 1 it competes with 100001 for the
  // experience slot and wins because it comes later, which leaves the gold slot empty.
  const ConfigManager config(Edited("adventure_maze", [](Csv& csv) { SetCell(csv, 100002, "type", "1"); }));
  const AreaInfoRow& area = config.area_info_config.At(1);
  EXPECT_EQ(area.FindMaze(AREA_DIFFICULTY_LEVEL::easy, MAZE_TYPE::exp)->ID, 100002);
  EXPECT_FALSE(area.FindMaze(AREA_DIFFICULTY_LEVEL::easy, MAZE_TYPE::gold_coin));
}

TEST(Loading, LeavesOutAMazeWithoutIncome) {
  // No income row has this id. The load drops just that maze and goes on, so its slot is null and
  // the area's boss maze remains.
  const ConfigManager config(Edited("adventure_maze", [](Csv& csv) { SetCell(csv, 100002, "income_id", "999"); }));
  const AreaInfoRow& area = config.area_info_config.At(1);
  EXPECT_FALSE(area.FindMaze(AREA_DIFFICULTY_LEVEL::easy, MAZE_TYPE::gold_coin));
  EXPECT_EQ(area.FindMaze(AREA_DIFFICULTY_LEVEL::easy, MAZE_TYPE::boss)->ID, 100005);
}

TEST(Loading, DerivesConditionsAndTheLibrary) {
  const auto& skills = Shipped().cooperative_skill_config;
  EXPECT_THAT(skills.At(100003).mercenary_ids, ElementsAre(Pair(19000022, 1), Pair(19000026, 1)));
  EXPECT_EQ(skills.At(100003).mercenary_type_num, 2);
  // The condition names the same mercenary twice, which gives one entry with a count of 2 and
  // therefore one type. Skill 100003 needs two different mercenaries instead.
  EXPECT_THAT(skills.At(100008).mercenary_ids, ElementsAre(Pair(11000012, 2)));
  EXPECT_EQ(skills.At(100008).mercenary_type_num, 1);

  const auto& library = Shipped().mercenary_library_config;
  EXPECT_TRUE(std::ranges::is_sorted(library, std::greater{}, &MercenaryRow::quality));
  // The library holds pointers into the mercenary table, so the leader's template is looked for by
  // address.
  EXPECT_THAT(library, testing::Not(testing::Contains(&Shipped().mercenary_config.At(kLeaderTemplateIds[0]))));
}

}  // namespace
}  // namespace rules
