#include "engine/widget/widget.h"
#include "logic/reward.h"
#include "recruit_test.h"
#include "rig/destiny.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"

namespace game {
namespace {

// What each card of a reveal does in one frame.
struct Frame {
  int turning = 0;
  int turned = 0;
};

class Reveal : public RecruitTest {
 protected:
  Reveal()
      : RecruitTest({MakeReward(RESOURCE_TYPE::blood_diamond, int64_t{2} * 580),
                     MakeReward(RESOURCE_TYPE::gold_coin, 20'000), MakeReward(RESOURCE_TYPE::friendship_pt, 300)}) {
  }

  void RecruitTen() {
    player.Tap(kBloodDiamondRow);
    player.Tap("ten_recruit");
    world.Settle();
  }
  Frame Look() {
    Frame frame;
    for (int card = 1; card <= 10; ++card) {
      const engine::Skeleton* skeleton = Card(card);
      if (Turned(card)) ++frame.turned;
      if (skeleton != nullptr && skeleton->CurrentAnimation() == "end") ++frame.turning;
    }
    return frame;
  }
  // Steps until a new face's page comes or the reveal is over, checking that no two cards ever turn together.
  void RunChecked(int& most_turning) {
    world.RunUntil(
        [&] {
          most_turning = std::max(most_turning, Look().turning);
          return PageShown() || !Shown("skip_btn");
        },
        60);
  }
};

// Ten cards come in together from the right, rest, then turn strictly one after another; a kind met for the first
// time stops the reveal with its page until the page is closed; at the end a tap on the backdrop leaves.
TEST_F(Reveal, TenCardsTurnOneAtATimeAndStopForNewFaces) {
  const int before = Mercenaries();
  RecruitTen();
  ASSERT_TRUE(Shown("dim_layer"));
  // They slide together, the same way off their homes.
  const auto Home = [](int card) {
    const int row = (card + 3) / 4;
    const int column = card - 4 * (row - 1);
    return engine::Vec2(110.0F + 140 * static_cast<float>(column - 1), 708.0F - 140 * static_cast<float>(row - 1));
  };
  ASSERT_NE(Card(1), nullptr);
  const float off = Card(1)->position().x - Home(1).x;
  EXPECT_GT(off, 0);
  for (int card = 2; card <= 10; ++card) {
    ASSERT_NE(Card(card), nullptr) << card;
    EXPECT_EQ(Card(card)->position().x - Home(card).x, off) << card;
  }
  world.Run(0.3);
  for (int card = 1; card <= 10; ++card) EXPECT_EQ(Card(card)->position(), Home(card)) << card;
  EXPECT_EQ(Look().turned, 0) << "the cards rest before they turn";

  int most_turning = 0;
  int pages = 0;
  for (int guard = 0; guard < 12 && Shown("skip_btn"); ++guard) {
    RunChecked(most_turning);
    if (!PageShown()) break;
    ++pages;
    const int turned = Look().turned;
    world.Run(2);
    EXPECT_EQ(Look().turned, turned) << "the reveal waits while a page shows";
    player.Tap(kBackdrop);
    EXPECT_TRUE(PageShown()) << "the backdrop cannot be reached through the page";
    player.Tap(kPageBack);
    EXPECT_FALSE(PageShown());
  }
  EXPECT_EQ(most_turning, 1);
  EXPECT_GE(pages, 1) << "a first ten brings kinds that the player has never met";
  EXPECT_EQ(Look().turned, 10);
  EXPECT_EQ(Mercenaries(), before + 10);

  // The tab beneath stays out of reach; the backdrop leaves, and no offer follows a blood-diamond door.
  player.Tap(kPageBack);
  EXPECT_EQ(CurrentSubScene(), "recruit_sub_scene");
  EXPECT_FALSE(Shown("dim_layer"));
  EXPECT_FALSE(Shown("again_box"));
  EXPECT_TRUE(Shown("ten_recruit"));
}

// Skip leaves the slide and the rest as they were, then shows the cards not yet turned one a frame; a page still
// stops it.
TEST_F(Reveal, SkipShowsTheRestOneAFrame) {
  RecruitTen();
  player.Tap("skip_btn");
  EXPECT_FALSE(Shown("skip_btn"));
  world.Run(0.5);
  EXPECT_EQ(Look().turned, 0) << "the slide and the rest still run";
  int frames = 0;
  for (int frame = 0; frame < 200 && !(Look().turned == 10 && !PageShown()); ++frame) {
    if (PageShown()) {
      player.Tap(kPageBack);
      continue;
    }
    const int before = Look().turned;
    world.Step();
    ++frames;
    EXPECT_LE(Look().turned - before, 1) << "one card a frame";
    EXPECT_EQ(Look().turning, 0) << "no card plays its turn";
  }
  EXPECT_GT(frames, 0);
  EXPECT_EQ(Look().turned, 10);
  player.Tap(kBackdrop);
  EXPECT_FALSE(Shown("dim_layer"));
}

// Skip while a card turns: that card finishes its turn, and those after it are shown without one.
TEST_F(Reveal, SkipDuringATurnLetsThatCardFinish) {
  RecruitTen();
  int turning = 0;
  world.RunUntil([&] {
    if (PageShown()) player.Tap(kPageBack);
    for (int card = 1; card <= 10; ++card) {
      if (Card(card) != nullptr && Card(card)->CurrentAnimation() == "end") turning = card;
    }
    return turning >= 2 && !PageShown();
  });
  ASSERT_LT(turning, 10);
  player.Tap("skip_btn");
  world.RunUntil([&] {
    if (PageShown()) player.Tap(kPageBack);
    return Look().turned == 10 && !PageShown();
  });
  EXPECT_NE(Card(turning), nullptr) << "the turning card played its turn to the end";
  for (int card = turning + 1; card <= 10; ++card) EXPECT_EQ(Card(card), nullptr) << card << " is shown at once";
  EXPECT_TRUE(Turned(turning));
}

// After the gold door the finished reveal offers the door again at its raised price; the confirm recruits there
// once more, and the cancel, like a tap on the backdrop, leaves without a word.
TEST_F(Reveal, TheGoldAndFriendshipDoorsOfferToRecruitAgain) {
  RecruitAtGoldDoor();
  world.RunUntil([&] {
    if (PageShown()) player.Tap(kPageBack);
    return Shown("again_box");
  });
  EXPECT_EQ(TextOf("again_box/desc"), player.services().i18n.Get("msgbox_recruiting_door_cost"));
  EXPECT_EQ(TextOf("again_box/num"), "6K");
  player.Tap(engine::Vec2{432, 207});
  world.Settle();
  EXPECT_THAT(SentDoors(), ElementsAre("recruiting_door", "recruiting_door"));
  ASSERT_TRUE(Shown("dim_layer")) << "the second batch has its own reveal";
  EXPECT_EQ(player.Find<engine::Widget>("dim_layer").background(), (engine::Color{0, 0, 0, 40}));

  world.RunUntil([&] {
    if (PageShown()) player.Tap(kPageBack);
    return Shown("again_box");
  });
  // The tutorial leaves the offer unanswered by the backdrop.
  player.Tap(kBackdrop);
  EXPECT_FALSE(Shown("dim_layer"));
  EXPECT_EQ(player.mirrors().troop->GetCurRecruitType(), std::nullopt);

  player.Tap(kFriendRow);
  player.Tap(kConfirm);
  world.Settle();
  world.RunUntil([&] {
    if (PageShown()) player.Tap(kPageBack);
    return Shown("again_box");
  });
  EXPECT_EQ(TextOf("again_box/desc"), player.services().i18n.Get("msgbox_friendship_door_cost"));
  player.Tap(engine::Vec2{208, 207});
  EXPECT_FALSE(Shown("dim_layer"));
  EXPECT_EQ(player.mirrors().troop->GetCurRecruitType(), std::nullopt);
  EXPECT_THAT(SentDoors(), ElementsAre("recruiting_door", "recruiting_door", "friendship_door"));
}

// The first recruit at a door is a stranger: its page and banner hold the single card's reveal, and the offer to
// go again waits for the page to close.
TEST_F(Reveal, TheLastCardsPageHoldsTheOfferBack) {
  RecruitAtGoldDoor();
  world.RunUntil([&] { return PageShown(); });
  EXPECT_TRUE(Shown("banner_text"));
  EXPECT_TRUE(Turned(1));
  world.Run(2);
  EXPECT_FALSE(Shown("again_box"));
  player.Tap(kPageBack);
  world.Run(0.1);
  EXPECT_FALSE(Shown("banner_text"));
  EXPECT_TRUE(Shown("again_box"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Mercenaries that any other reward brings are revealed the same way, a king with the king's banner, and with no
// offer to recruit again after a reveal that was left by its backdrop: only the words that say a tap leaves.
TEST_F(RecruitTest, AnyRewardOfMercenariesIsRevealedWithoutTheOffer) {
  RecruitAtGoldDoor();
  rig::WatchReveal(player);
  const rules::MercenaryRow* king = nullptr;
  for (const auto& row : player.services().config_manager().mercenary_library_config) {
    if (row->quality == 6 && !player.mirrors().troop->GetMercenaryLibraryCount(row->ID)) king = row;
  }
  ASSERT_NE(king, nullptr);
  player.SetUp([&](server::Context& context) {
    Grant(context, rules::REWARD_SOURCE::game_master, {MakeReward(rules::REWARD_TYPE::mercenary, king->ID, 1)});
  });
  player.Send(pb::QueryUserBaseInfo{});
  player.services().graphic.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
  world.RunUntil([&] { return PageShown(); });
  const auto* banner = dynamic_cast<engine::Skeleton*>(player.FindShown("banner"));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->CurrentAnimation(), "new_leader_king");
  EXPECT_EQ(TextOf("title_bg/name"), king->name);
  player.Tap(kPageBack);
  world.Run(1);
  EXPECT_FALSE(Shown("again_box"));
  EXPECT_TRUE(Shown("dim_layer")) << "the lone card waits for a tap";
  player.Tap(kBackdrop);
  EXPECT_FALSE(Shown("dim_layer"));
}

// The recruiting lesson presses blind, with pauses of three seconds: a gold recruit, the page of its new face, the
// backdrop past the offer, then a hero from the blood-diamond box, its page, the backdrop, and the box's close.
TEST_F(RecruitTest, TheLessonsPressesLeadThroughTwoRecruits) {
  const auto press = [&](engine::Vec2 point, double then = 0.5) {
    player.Tap(point);
    world.Run(then);
  };
  press(kGoldCoinRow);
  press(kConfirm, 3);
  ASSERT_TRUE(PageShown());
  press(kPageBack);
  ASSERT_TRUE(Shown("again_box"));
  press(kBackdrop);
  EXPECT_FALSE(Shown("dim_layer"));
  press(kBloodDiamondRow);
  press(kHeroCard, 3);
  ASSERT_TRUE(PageShown());
  press(kPageBack);
  EXPECT_FALSE(Shown("again_box"));
  press(kPageBack);
  EXPECT_FALSE(Shown("dim_layer"));
  press(kBoxClose);
  EXPECT_FALSE(Shown("hero_recruit"));
  EXPECT_EQ(CurrentSubScene(), "recruit_sub_scene");
  EXPECT_THAT(SentDoors(), ElementsAre("recruiting_door", "hero_door"));
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
}

// A door refused for want of its price stays the troop's current door, but a revival at the temple is not its
// batch: the temple's newcomer is revealed without the offer to recruit at the refused door.
TEST_F(RecruitTest, ARefusedDoorIsNotOfferedAfterAnotherReward) {
  constexpr int kLord = 19000007;
  player.SetUp([&](server::Context& context) {
    Grant(context, rules::REWARD_SOURCE::game_master, {MakeReward(RESOURCE_TYPE::soul_chip, 3'000)});
  });
  rig::SetTempleOffers(player, {kLord});
  // A new player holds no friendship points.
  player.Tap(kFriendRow);
  player.Tap(kConfirm);
  world.Settle();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("resource_specific_not_enough"));

  player.Tap(kTempleRow);
  world.Settle();
  ASSERT_EQ(CurrentSubScene(), "temple_sub_scene");
  player.Tap("group1/slot1/exchange_btn");
  player.Tap(kConfirm);
  world.Settle();
  ASSERT_TRUE(Shown("dim_layer"));
  world.RunUntil([&] {
    if (PageShown()) player.Tap(kPageBack);
    return !PageShown() && !Shown("skip_btn");
  });
  world.Run(1);
  EXPECT_FALSE(Shown("again_box"));
  player.Tap(kBackdrop);
  EXPECT_FALSE(Shown("dim_layer"));
  EXPECT_THAT(SentDoors(), IsEmpty());
}

}  // namespace
}  // namespace game
