#include "logic/carnival.h"
#include "logic/temple.h"
#include "protocol/carnival.pb.h"
#include "recruit_test.h"
#include "server/state/player.pb.h"
#include "server/troop/roster.h"
#include "ui/recruit/recruit_panel.h"

namespace game {
namespace {

// Each door by the way the tutorial goes to it, refused before anything is sent when its price is not met or the
// camp is full.
TEST_F(RecruitTest, EachDoorRefusesWithItsPromptAndSendsNothing) {
  struct Case {
    const char* door;
    std::function<void()> press;
    const char* prompt;
  };
  const auto confirm_at = [&](engine::Vec2 row) {
    return [&, row] {
      player.Tap(row);
      player.Tap(kConfirm);
    };
  };
  const auto blood_box = [&](std::string_view pane) {
    return [&, pane = std::string(pane)] {
      player.Tap(kBloodDiamondRow);
      player.Tap(pane);
      player.Tap(kBoxClose);
    };
  };
  // A new player holds 100 blood diamonds and no friendship points; the gold door's second recruit costs 6000 of
  // their 5000 gold coins.
  RecruitAtGoldDoor();
  rig::WatchReveal(player);
  ASSERT_EQ(TextOf("gold_coin_recruit_btn/price"), "6K");
  player.wire().ForgetTraffic();
  const Case cases[] = {
      {"ten_mercenary_door", blood_box("ten_recruit"), "resource_specific_not_enough"},
      {"recruiting_door", confirm_at(kGoldCoinRow), "resource_specific_not_enough"},
      {"friendship_door", confirm_at(kFriendRow), "resource_specific_not_enough"},
  };
  for (const Case& each : cases) {
    each.press();
    world.Settle();
    EXPECT_THAT(player.TakePrompts(), ElementsAre(each.prompt)) << each.door;
    EXPECT_EQ(player.mirrors().troop->GetCurRecruitType(), rules::FromName<rules::RECRUIT_TYPE_NAME>(each.door));
  }
  EXPECT_EQ(Sent<pb::RecruitMercenary>(), 0U);

  // With the camp full, even a door that the player can pay asks for room first.
  const int room = player.mirrors().troop->GetCampCapacity() - Mercenaries();
  player.SetUp([&](server::Context& context) {
    const int some = context.Get<state::Troop>().mercenaries(0).template_id();
    for (int i = 0; i < room; ++i) server::AddMercenary(context, some);
  });
  player.Send(pb::QueryUserBaseInfo{});
  ASSERT_EQ(Mercenaries(), player.mirrors().troop->GetCampCapacity());
  blood_box("hero_recruit")();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("troop_not_enough_mercenary_space"));
  EXPECT_EQ(Sent<pb::RecruitMercenary>(), 0U);
}

// A door that can be paid recruits: its price is taken, the reveal shows what came, and the gold door's price rises
// on the row.
TEST_F(RecruitTest, TheGoldAndHeroDoorsRecruitAndTheGoldPriceRises) {
  EXPECT_EQ(CurrentSubScene(), "recruit_sub_scene");
  EXPECT_EQ(player.services().audio_manager.GetCurrentMusic(), "recruit");
  EXPECT_EQ(TextOf("gold_coin_recruit_btn/price"), "3K");
  EXPECT_EQ(TextOf("friend_recruit_btn/price"), "150");
  const int before = Mercenaries();
  const int64_t gold = Amount(RESOURCE_TYPE::gold_coin);
  RecruitAtGoldDoor();
  EXPECT_EQ(rig::WatchReveal(player), 1);
  // The troop out exploring earns a little meanwhile.
  EXPECT_NEAR(Amount(RESOURCE_TYPE::gold_coin), gold - 3000, 50);
  EXPECT_EQ(TextOf("gold_coin_recruit_btn/price"), "6K");

  const int64_t diamonds = Amount(RESOURCE_TYPE::blood_diamond);
  player.Tap(kBloodDiamondRow);
  player.Tap(kHeroCard);
  world.Settle();
  EXPECT_EQ(rig::WatchReveal(player), 1);
  EXPECT_TRUE(Shown("hero_recruit")) << "the box stays open under the reveal";
  player.Tap(kBoxClose);
  EXPECT_FALSE(Shown("hero_recruit"));
  EXPECT_EQ(Amount(RESOURCE_TYPE::blood_diamond), diamonds - 60);
  EXPECT_EQ(Mercenaries(), before + 2);
  EXPECT_THAT(SentDoors(), ElementsAre("recruiting_door", "hero_door"));
}

// The ten door's box counts towards the promised leader, and moves its text on while it stays open.
TEST_F(RecruitTest, TheTenDoorCountsToItsPromiseInTheOpenBox) {
  Give(RESOURCE_TYPE::blood_diamond, int64_t{3} * 580);
  world.Settle();
  player.Tap(kBloodDiamondRow);
  const I18n& texts = player.services().i18n;
  const char* kTexts[] = {"blood_diamond_recuit_msgbox_hero_recruit_desc_three",
                          "blood_diamond_recuit_msgbox_hero_recruit_desc_two",
                          "blood_diamond_recuit_msgbox_hero_recruit_desc"};
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(TextOf("ten_recruit/desc"), texts.Get(kTexts[round])) << round;
    EXPECT_EQ(Shown("ten_recruit/Image_bg_border"), round == 2) << round;
    player.Tap("ten_recruit");
    world.Settle();
    EXPECT_EQ(rig::WatchReveal(player), 10);
  }
  EXPECT_EQ(TextOf("ten_recruit/desc"), texts.Get(kTexts[0]));
  EXPECT_FALSE(Shown("ten_recruit/Image_bg_border"));
  EXPECT_EQ(player.mirrors().user->GetTenMercenaryDoorTimes(), 0);
}

// On the third ten the border swings by a fiftieth of full opacity each frame, whatever the frame's length.
TEST_F(RecruitTest, TheBorderPulsesByTheFrame) {
  player.SetUp([](server::Context& context) { (*context.Edit<state::Recruiting>().mutable_uses())[1] = 2; });
  player.Send(pb::QueryUserBaseInfo{});
  player.Tap(kBloodDiamondRow);
  engine::Node& border = player.Find("ten_recruit/Image_bg_border");
  // Long and short frames alike move it by one step, until it turns at full opacity.
  float last = border.opacity();
  int steps = 0;
  bool turned = false;
  for (int frame = 0; frame < 120; ++frame) {
    world.Step(frame % 2 == 0 ? rig::World::kFrame : 0.1);
    const float change = border.opacity() - last;
    last = border.opacity();
    if (std::abs(std::abs(change) - 0.02F * 255) < 0.01F) ++steps;
    if (change < 0) turned = true;
  }
  EXPECT_TRUE(turned);
  EXPECT_GE(steps, 118);
}

// The temple's mark follows the day's offers also while another screen shows.
TEST_F(RecruitTest, TheTempleMarkFollowsTheOffersFromAnywhere) {
  EXPECT_FALSE(Shown("temple_recruit_btn/remind"));
  player.Tap(engine::Vec2{55, 53});
  player.services().graphic.DispatchEvent(event::RemindRecruitTemple{true});
  rig::GoToRecruiting(player);
  EXPECT_TRUE(Shown("temple_recruit_btn/remind"));
  player.services().graphic.DispatchEvent(event::RemindRecruitTemple{false});
  EXPECT_FALSE(Shown("temple_recruit_btn/remind"));
}

class TempleLocked : public RecruitTest {};

// Before the temple opens, its row only says which maze opens it.
TEST_F(TempleLocked, TheTempleRowTellsWhereItOpens) {
  EXPECT_FALSE(Shown("magic_recruit_btn"));
  player.Tap(kTempleRow);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("feature_unlock"));
  EXPECT_EQ(Sent<pb::QueryTempleMercenary>(), 0U);
}

class MagicDoor : public RecruitTest {
 protected:
  MagicDoor() : RecruitTest({}, true) {}
};

// With the temple open, the season's magic window heads the list and the other rows move down.
TEST_F(MagicDoor, TheOpenWindowHeadsTheListWithItsPriceAndTime) {
  ASSERT_TRUE(Shown("magic_recruit_btn"));
  EXPECT_EQ(player.Find<engine::ScrollView>("list").inner_size().height, RecruitPanel::kInnerHeightWithMagic);
  const float magic = player.Find("magic_recruit_btn").position().y;
  EXPECT_EQ(player.Find("blood_diamond_recruit_btn").position().y, magic - RecruitPanel::kRowPitch);
  EXPECT_EQ(player.Find("temple_recruit_btn").position().y, magic - 4 * RecruitPanel::kRowPitch);
  EXPECT_EQ(TextOf("magic_recruit_btn/price"), "300");
  const std::string time = TextOf("magic_recruit_btn/time");
  world.Run(2);
  EXPECT_NE(TextOf("magic_recruit_btn/time"), time);

  // The same window without the temple: the door stays hidden when the screen next shows.
  player.SetUp([](server::Context& context) {
    auto& marks = context.Edit<state::Marks>();
    marks.set_permanent(marks.permanent() & ~(1U << rules::BitOf(rules::PERMANENT_MARK::temple)));
  });
  player.Send(pb::QueryUserBaseInfo{});
  ASSERT_NE(player.mirrors().carnival->GetSpecialCarnival(Carnival::magic_door), nullptr);
  player.Tap(engine::Vec2{55, 53});
  rig::GoToRecruiting(player);
  EXPECT_FALSE(Shown("magic_recruit_btn"));
  EXPECT_EQ(player.Find<engine::ScrollView>("list").inner_size().height, RecruitPanel::kInnerHeight);
  EXPECT_EQ(player.Find("blood_diamond_recruit_btn").position().y, magic - RecruitPanel::kMagicShift);
}

// The magic box lists the window's mercenaries and costs its price; 100 blood diamonds are not enough.
TEST_F(MagicDoor, TheBoxListsTheWindowAndRefusesAShortPurse) {
  player.Tap("magic_recruit_btn");
  ASSERT_TRUE(Shown("scroll_view"));
  EXPECT_FALSE(Shown("notice"));
  const pb::MagicRecruit* window = player.mirrors().carnival->GetSpecialCarnival(Carnival::magic_door);
  ASSERT_NE(window, nullptr);
  int rows = 0;
  player.Find("scroll_view").ForEachNode([&](engine::Node& node) {
    rows += node.name() == "mercenary_row" && node.visible();
  });
  EXPECT_EQ(rows, window->mercenary_list_size());
  // The list opens with its top gap above the view: its first row at the view's top.
  const auto& list = player.Find<engine::ScrollView>("scroll_view");
  const float height = list.inner_size().height;
  EXPECT_EQ(height, std::max(180.0F * static_cast<float>(rows), list.size().height + 20) + 20);
  EXPECT_EQ(list.inner_position().y, list.size().height + 20 - height);
  player.Tap("confirm_btn");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("resource_specific_not_enough"));
  EXPECT_EQ(Sent<pb::RecruitMercenary>(), 0U);

  Give(RESOURCE_TYPE::blood_diamond, 300);
  world.Settle();
  const int before = Mercenaries();
  player.Tap("confirm_btn");
  world.Settle();
  EXPECT_EQ(rig::WatchReveal(player), 1);
  EXPECT_EQ(Mercenaries(), before + 1);
  EXPECT_THAT(SentDoors(), ElementsAre("magic_door"));
}

// Once the window has ended the box stays, its countdown at nought, and closing it says nothing; the box no longer
// opens after that.
TEST_F(MagicDoor, TheBoxOutlivesItsWindowAndClosesWithoutAWord) {
  Give(RESOURCE_TYPE::blood_diamond, 300);
  world.Settle();
  player.Tap("magic_recruit_btn");
  ASSERT_TRUE(Shown("confirm_btn"));
  const auto& box = player.Find<engine::Text>("time");
  ASSERT_NE(box.string(), "0:00:00");
  // The whole window but its last two seconds in one frame, then the frames to its end.
  const pb::MagicRecruit* window = player.mirrors().carnival->GetSpecialCarnival(Carnival::magic_door);
  ASSERT_NE(window, nullptr);
  world.Skip(static_cast<double>(window->end_time()) - player.services().time.Now() - 2);
  EXPECT_TRUE(Shown("magic_recruit_btn/time"));
  world.Run(3);
  EXPECT_TRUE(Shown("scroll_view")) << "the box stays";
  EXPECT_TRUE(Shown("confirm_btn"));
  EXPECT_EQ(box.string(), "0:00:00");
  player.Tap("close_btn");
  EXPECT_FALSE(Shown("scroll_view"));
  EXPECT_THAT(player.TakePrompts(), testing::IsEmpty()) << "neither the end nor the close says a word";

  player.Tap("magic_recruit_btn");
  EXPECT_FALSE(Shown("scroll_view"));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("carnival_magic_go_to_btn_false_text"));
  EXPECT_EQ(Sent<pb::RecruitMercenary>(), 0U);
}

}  // namespace
}  // namespace game
