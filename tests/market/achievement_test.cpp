/*
 * Plays the achievement panel as a player would and checks the order, texts and claim buttons of
 * its rows. Progress is set on the server and in the client's mirror together, then quest_btn
 * opens the panel and its shown rows are compared with the mirror's lists. One view does not show
 * the whole list, so order checks read it by scrolling from top to end. The panel fixes its order
 * on opening and on a claim, and progress made in between must not move a row.
 */
#include "logic/achievement.h"

#include <limits>
#include <tuple>

#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "market_test.h"
#include "protocol/achievement.pb.h"
#include "rules/config_manager.h"
#include "rules/tables/goods.h"
#include "server/statistics.h"

namespace game {
namespace {

using rules::ACHIEVEMENT_TYPE;

class AchievementScreen : public fixture::MarketTest {
 protected:
  // On both sides, as a won fight or a forged weapon would.
  void Count(ACHIEVEMENT_TYPE type, double value) {
    Change([&](server::Context& context) { server::AddStatistic(context, type, value); });
    achievement.UpdateStatisticValue(type, value);
  }
  std::vector<engine::Node*> Rows() { return AllShown(player.Find("achievement_list"), "achievement_row"); }
  static std::string Desc(engine::Node* row) { return row->Find<engine::Text>("desc").string(); }
  // Every row's text, from the top of the list to its end.
  std::vector<std::string> ScrollThrough() {
    auto& list = player.Find<engine::ScrollView>("achievement_list");
    std::vector<std::string> seen;
    // Negative while the content is taller than the view, with 0 as the end of the list: content
    // 1000 high in a view of 600 starts at -400.
    const float top = list.size().height - list.inner_size().height;
    for (int step = 0;; ++step) {
      const float y = top + static_cast<float>(step * 82);
      // Positions past 0 are clamped to 0 below, so the end is read before the walk stops. From
      // -400 the steps give -400, -318, -236, -154 and -72, then 10 and 92, both taken as 0, and
      // 174 ends the loop.
      if (y > 0 + 164) break;
      list.SetInnerPosition({0, std::min(y, 0.0F)});
      world.Step();
      for (engine::Node* row : Rows()) {
        const std::string desc = Desc(row);
        // Neighbouring positions show some of the same rows, so a text is kept the first time it
        // is met. Entries with equal texts would count as one.
        if (std::ranges::find(seen, desc) == seen.end()) seen.push_back(desc);
      }
    }
    // Back to the top, so that Rows().at(0) is the first entry again for whoever reads next.
    list.SetInnerPosition({0, top});
    world.Step();
    return seen;
  }

  Achievement& achievement = *player.mirrors().achievement;
};

TEST_F(AchievementScreen, AClaimableDeedComesFirstAndAClaimSendsItBehindTheRest) {
  Count(ACHIEVEMENT_TYPE::strength_pt, 20);
  TapAndSettle("quest_btn");
  const size_t entries = achievement.GetCompleteList().size() + achievement.GetUnCompleteList().size();
  ASSERT_GT(entries, 7U);
  engine::Node* first = Rows().at(0);
  const std::string claimable = Desc(first);
  EXPECT_TRUE(first->Find("get_btn").visible());
  EXPECT_FALSE(Rows().at(1)->Find("get_btn").visible());
  EXPECT_EQ(first->Find<engine::Text>("value").string(), "20/20");

  player.Tap(first->Find("get_btn").WorldBounds().center());
  world.Settle();
  TakeRewards();
  EXPECT_EQ(achievement.GetCurStep(ACHIEVEMENT_TYPE::strength_pt), 1);
  EXPECT_NE(Desc(Rows().at(0)), claimable);
  const std::vector<std::string> order = ScrollThrough();
  ASSERT_EQ(order.size(), entries);
  EXPECT_EQ(order.back(),
            player.services().config_manager().FindAchievement(ACHIEVEMENT_TYPE::strength_pt, 2)->desc)
      << "its next step is not met, so it goes last";
}

// A statistic that holds a fraction, as the total paid does, reads as it is, not cut to a whole number.
TEST_F(AchievementScreen, AFractionOfAStatisticReadsAsItIs) {
  Count(ACHIEVEMENT_TYPE::strength_pt, 20.5);
  TapAndSettle("quest_btn");
  EXPECT_EQ(Rows().at(0)->Find<engine::Text>("value").string(), "20.5/20");
}

TEST_F(AchievementScreen, ADeedThatBecomesClaimableWhileOpenKeepsItsPlaceSoNoEntryIsLost) {
  TapAndSettle("quest_btn");
  const std::vector<std::string> before = ScrollThrough();
  const ACHIEVEMENT_TYPE late = achievement.GetUnCompleteList().back();
  const rules::AchievementRow& step = *player.services().config_manager().FindAchievement(late, 1);
  ASSERT_NE(late, ACHIEVEMENT_TYPE::maze);
  Count(late, static_cast<double>(step.need_value));
  // The mirror's own list has moved the deed to the front at once, which is what the open panel
  // must not follow yet.
  ASSERT_EQ(achievement.GetCompleteList().front(), late);

  EXPECT_EQ(ScrollThrough(), before) << "the order holds until the next claim or opening";
  TapAndSettle("back_btn");
  TapAndSettle("quest_btn");
  EXPECT_EQ(Desc(Rows().at(0)), step.desc) << "and the next opening puts it first";
  EXPECT_TRUE(Rows().at(0)->Find("get_btn").visible());
}

TEST_F(AchievementScreen, StepsAndCountsOutOfRangeShowAsNoneOrAllDone) {
  const ACHIEVEMENT_TYPE type = ACHIEVEMENT_TYPE::strength_pt;
  const int steps = static_cast<int>(player.services().config_manager().achievement_config.at(type).size());
  for (const auto& [step, statistic, shown] :
       {std::tuple{std::numeric_limits<int>::max(), std::numeric_limits<double>::quiet_NaN(), steps},
        std::tuple{std::numeric_limits<int>::min(), std::numeric_limits<double>::infinity(), 0}}) {
    pb::QueryAchievementListRet list;
    // The same pair fills every place, so the checks do not depend on which place belongs to the
    // type.
    for (int index = 0; index < NumberOf(type); ++index) {
      list.add_step_list(step);
      list.add_statistic_list(statistic);
    }
    player.wire().Forge(list);
    world.Settle();
    EXPECT_EQ(achievement.GetCurStep(type), shown);
    EXPECT_EQ(achievement.GetStatisticValue(type), 0);
    // Nothing is expected of the rows here: the panel just has to open and close with such values
    // behind it.
    TapAndSettle("quest_btn");
    TapAndSettle("back_btn");
  }
}

}  // namespace
}  // namespace game
