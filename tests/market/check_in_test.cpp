/*
 * Plays the daily check-in and its weekly list by touch, moving the world's clock to reach the
 * periods of a day. The tests tap through the panels and check the marks on screen along with the
 * mirror's count or the messages on the wire. A reward box opens above the panel, so it is taken
 * before the next tap.
 */
#include "logic/check_in.h"

#include "engine/widget/text.h"
#include "market_test.h"
#include "protocol/check_in.pb.h"

namespace game {
namespace {

using testing::ElementsAre;

class CheckInScreens : public fixture::MarketTest {
 protected:
  CheckInScreens() { Unlock(rules::PERMANENT_MARK::explore_box); }
  // Which of the open panel's reward cells show their taken mark.
  std::vector<bool> Marks(const std::string& cell) {
    std::vector<bool> marks;
    for (engine::Node* each : AllShown(*player.scene_manager().RunningScene(), cell)) {
      marks.push_back(each->Find("finish").visible());
    }
    return marks;
  }
  std::vector<bool> DailyMarks() {
    std::vector<bool> marks;
    for (const char* place : {"img1", "img2", "img3"}) marks.push_back(player.Find(place).Find("finish").visible());
    return marks;
  }
  // TakeRewards returns quietly when no box is open, so this helper alone does not prove that a
  // reward came.
  void CheckIn() {
    TapAndSettle("check_in_btn");
    TakeRewards();
  }

  game::CheckIn& check_in = *player.mirrors().check_in;
};

TEST_F(CheckInScreens, EachOfADaysThreePeriodsChecksInOnceAndMarksAnotherPlace) {
  world.Skip(13 * 3600);  // One in the morning.
  world.Settle();
  TapAndSettle("checkin_btn");
  EXPECT_THAT(DailyMarks(), ElementsAre(false, false, false));
  TapAndSettle("check_in_btn");
  EXPECT_THAT(DailyMarks(), ElementsAre(true, false, false)) << "while the reward opens above";
  TakeRewards();
  // A second tap in the same period only prompts; the count of 3 at the end shows that it added
  // nothing.
  TapAndSettle("check_in_btn");
  EXPECT_THAT(player.TakePrompts(), testing::Contains("checkin_is_complated"));

  // From 01:00 the clock goes to 13:00 and then to 19:00, so all three check-ins fall on one date.
  world.Skip(12 * 3600);
  CheckIn();
  world.Skip(6 * 3600);
  CheckIn();
  EXPECT_THAT(DailyMarks(), ElementsAre(true, true, true));
  EXPECT_EQ(check_in.GetTheDayCheckInCount(), 3);
}

TEST_F(CheckInScreens, TheWeekStartsTodayUnderItsDatesAndIsFetchedOnceADay) {
  TapAndSettle("checkin_btn");
  CheckIn();
  TapAndSettle("more_reward_btn");
  ASSERT_FALSE(player.FindShown("check_in_btn")) << "the week replaces the day";
  std::vector<std::string> dates;
  for (engine::Node* date : AllShown(*player.scene_manager().RunningScene(), "date")) {
    dates.push_back(dynamic_cast<engine::Text*>(date)->string());
  }
  EXPECT_THAT(dates, ElementsAre("3/10", "3/11", "3/12", "3/13", "3/14", "3/15", "3/16"));
  const std::vector<bool> marks = Marks("reward_cell");
  // Seven dates with three periods each make 21 cells.
  ASSERT_EQ(marks.size(), 21U);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 1) << "today's one check-in";
  EXPECT_TRUE(marks[0]);

  TapAndSettle("close_btn");
  EXPECT_FALSE(player.FindShown("reward_cell"));
  TapAndSettle("checkin_btn");
  const size_t asked = player.wire().Seen<pb::QueryCheckInWeeklyListRet>().size();
  TapAndSettle("more_reward_btn");
  EXPECT_TRUE(player.FindShown("reward_cell"));
  EXPECT_EQ(player.wire().Seen<pb::QueryCheckInWeeklyListRet>().size(), asked) << "no second request today";
}

}  // namespace
}  // namespace game
