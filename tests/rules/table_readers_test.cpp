/*
 * Checks the readers that work on the Shipped() tables or on plain values: which maze follows
 * another, what an event attempt costs, which battle an id means, and how dialogue, names and mail
 * are put together. The tests share no changing state and mostly feed in edge values.
 */
#include <gmock/gmock.h>

#include "fixtures.h"
#include "rules/mazes.h"
#include "rules/table_texts.h"

namespace rules {
namespace {

TEST(Mazes, NextMaze) {
  // A missing next maze is read as 0, so 100250 has no successor, while 100255 leads back to
  // 100006.
  for (const auto& [from, to] :
       {std::pair{100001, 100002}, {100005, 100006}, {100251, 100252}, {100255, 100006}, {100250, 0}}) {
    const AdventureMazeRow* next = NextMaze(Shipped(), Shipped().adventure_maze_config.At(from));
    EXPECT_EQ(next ? next->ID : 0, to);
  }
}

TEST(Mazes, AnAttemptDoublesWithEachLossAndNeverOverflows) {
  using enum RESOURCE_TYPE;
  // copper has no matching need_num and so takes no part in the price. Three losses give 100 x 2 x
  // 2 x 2 = 800; 500 losses would leave the range of int64_t and stop at its maximum.
  const EventRow event = {.need_resource_id = {gold_coin, copper}, .need_num = {100}};
  EXPECT_EQ(EventPrice({}, 3), Price{});
  EXPECT_EQ(EventPrice(event, 0), (Price{{gold_coin, 100}}));
  EXPECT_EQ(EventPrice(event, 3), (Price{{gold_coin, 800}}));
  EXPECT_EQ(EventPrice(event, 500), (Price{{gold_coin, INT64_MAX}}));
}

TEST(Mazes, BattleTypeFollowsTheEventId) {
  for (const int id : {1000001, 1999999, 3000000, 4000000}) EXPECT_EQ(BattleTypeOf(id), BATTLE_TYPE::vs_monster);
  for (const int id : {2000000, 2999999, 4000001, 5000000}) EXPECT_EQ(BattleTypeOf(id), BATTLE_TYPE::vs_golem);
}

TEST(TableTexts, Dialogue) {
  using Lines = std::vector<DialogueLine>;
  EXPECT_EQ(ParseDialogue("no marker"), Lines{});
  // The word before the first marker is dropped, and a marker with no text after it gives no line.
  EXPECT_EQ(ParseDialogue("lost#1#Hello#2##3#5#1#"), (Lines{{true, "Hello"}, {false, "5"}}));
  EXPECT_EQ(ParseDialogue("#2#My #item#!#1#No #item#", "boot"), (Lines{{false, "My boot!"}, {true, "No boot"}}));
}

TEST(TableTexts, RivalNames) {
  for (const auto& [sent, shown] : {std::pair{"5|9", "Crimson Lynx"},
                                    {"5", "5"},
                                    {"5|9|1", "5|9|1"},
                                    {"", ""},
                                    {"999|9", "Lynx"},
                                    {"x|", ""}}) {
    EXPECT_EQ(GetDotName(Shipped(), sent), shown);
  }
}

TEST(TableTexts, Mail) {
  // The [NUM] inside the value of NAME stays as sent: text that was filled in is not searched
  // again.
  EXPECT_EQ(FillMail(Shipped(), 1, {R"({"NAME":"100% [NUM]","NUM":1})", R"({"NUM":5})"}),
            (MailText{"A gift from 100% [NUM]", "Your friend sends you 5 friendship points."}));
  for (const char* values : {"", "{}", "[1]", "not json", R"({"NAME":{}})"}) {
    EXPECT_EQ(FillMail(Shipped(), 1, {values, ""}).title, "A gift from [NAME]");
  }
  for (const int id : {0, 99}) EXPECT_EQ(FillMail(Shipped(), id, {"Own", "Words"}), (MailText{"Own", "Words"}));
}

}  // namespace
}  // namespace rules
