#include "engine/widget/scroll_view.h"
#include "logic/social_events.h"
#include "pvp_test.h"
#include "rules/config_manager.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

constexpr int64_t kMight = 500'000'000;

class ArenaByTouch : public PvpTest {
 protected:
  ArenaByTouch()
      : PvpTest({MakeReward(rules::REWARD_TYPE::leader_bp, kMight), MakeReward(RESOURCE_TYPE::king_medal, 10),
                 MakeReward(RESOURCE_TYPE::gold_coin, 50'000)}) {
    rig::GoToDuels(player);
    // Where the tutorial presses the arena's block.
    player.Tap(engine::Vec2{320, 485});
  }

  std::vector<int> LitWinMarks() {
    std::vector<int> lit;
    for (int i = 1; i <= 9; ++i) {
      if (Shown("title_bg/win" + std::to_string(i))) lit.push_back(i);
    }
    return lit;
  }
  std::vector<bool> RewardsLit() {
    std::vector<bool> lit;
    for (int i = 1; i <= 3; ++i)
      lit.push_back(player.Find("title_bg/reward_icon" + std::to_string(i)).color() == engine::kWhite);
    return lit;
  }
  // The row's own backing, which lies beneath the icon's frame of the same name.
  engine::Color RowColor(int pos) {
    for (const auto& child : player.Find("rival" + std::to_string(pos)).children()) {
      if (child->name() == "bg") return child->color();
    }
    throw engine::Error("the row has no backing");
  }
  static std::string Row(int pos, std::string_view widget) {
    return "rival" + std::to_string(pos) + "/" + std::string(widget);
  }
};

// The tutorial's way in: the arena tab opens the hub, whose arena block asks for the round once.
TEST_F(ArenaByTouch, TheTabAndTheHubLeadToTheRound) {
  EXPECT_EQ(CurrentSubScene(), "arena_sub_scene");
  EXPECT_EQ(Sent<pb::QueryArenaRival>(), 1);
  const Arena& arena = *player.mirrors().arena;
  for (int pos = 1; pos <= 9; ++pos) {
    ASSERT_TRUE(Shown("rival" + std::to_string(pos))) << pos;
    EXPECT_EQ(player.Find<engine::Text>(Row(pos, "name")).string(), arena.GetSingleRivalInfo(pos)->leader_name);
    EXPECT_FALSE(Shown(Row(pos, "friend_btn"))) << "computer players are nobody's friends";
  }
  EXPECT_EQ(TextOf("title_bg/challenge_num"), "10");
  EXPECT_EQ(TextOf("refresh_btn/time"), "6:00:00");

  player.Tap("back_btn");
  EXPECT_EQ(CurrentSubScene(), "pvp_sub_scene");
  EXPECT_EQ(player.services().audio_manager.GetCurrentMusic(), "pvp");
  world.Run(61);
  EXPECT_EQ(TextOf("arena/cd"), "5:58:59");
  player.Tap("arena");
  EXPECT_EQ(CurrentSubScene(), "arena_sub_scene");
  EXPECT_EQ(Sent<pb::QueryArenaRival>(), 1) << "the round is still running";
}

// Nine rows do not fit the view: a mark on its foot says that more lie below, until the list is dragged to its end.
TEST_F(ArenaByTouch, AMarkTellsThatMoreRivalsLieBelowUntilTheEnd) {
  world.Run(0.1);
  const auto& list = player.Find<engine::ScrollView>("list_view");
  EXPECT_TRUE(list.ShowsMoreMark());
  for (int drag = 0; drag < 4; ++drag) {
    player.Drag({320, 400}, {320, 800}, 0.2);
    world.Run(1);
  }
  EXPECT_FALSE(list.ShowsMoreMark()) << "at the end of the list";
  player.Drag({320, 700}, {320, 500}, 0.2);
  world.Run(1);
  EXPECT_TRUE(list.ShowsMoreMark());
}

// Four wins by touch: each beaten row turns gold with its win mark, and the prizes of one and four wins arrive
// after their replays.
TEST_F(ArenaByTouch, FourWinsLightTheirMarksAndBringTheirPrizes) {
  const auto& panels = player.Watch<event::ShowWorldSubPanel>();
  std::vector<int> prize_after;
  const int64_t medals = Amount(RESOURCE_TYPE::king_medal);
  for (int pos = 1; pos <= 4; ++pos) {
    const size_t before = panels.size();
    player.Tap(Row(pos, "challenge_btn"));
    ASSERT_TRUE(rig::WatchDuel(player)) << pos;
    if (std::ranges::any_of(panels.begin() + static_cast<std::ptrdiff_t>(before), panels.end(),
                            [](const auto& shown) { return shown.panel.name() == "reward_panel"; }))
      prize_after.push_back(pos);
    EXPECT_FALSE(Shown(Row(pos, "challenge_btn")));
    EXPECT_TRUE(Shown(Row(pos, "win_icon")));
    EXPECT_EQ(RowColor(pos), engine::Color::Rgb(0xFFFF00));
    EXPECT_TRUE(Shown(Row(pos + 1, "challenge_btn")));
    EXPECT_EQ(TextOf("title_bg/challenge_num"), std::to_string(10 - pos));
  }
  EXPECT_THAT(prize_after, ElementsAre(1, 4));
  EXPECT_THAT(LitWinMarks(), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(RewardsLit(), ElementsAre(true, true, false));
  EXPECT_GT(Amount(RESOURCE_TYPE::king_medal), medals);
  EXPECT_EQ(Sent<pb::ChallengeArenaRival>(), 4);
}

// Two taps close together send one challenge, even when the first is refused before it is sent.
TEST_F(ArenaByTouch, TheChallengeLockLetsOneTapThroughInHalfASecond) {
  player.SetUp([](server::Context& context) { context.Edit<state::ArenaRound>().set_challenges(0); });
  player.Send(pb::QueryArenaRival{});
  player.TakePrompts();
  player.Tap(Row(1, "challenge_btn"));
  player.Tap(Row(2, "challenge_btn"));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("ladder_not_enough_count"));
  world.Run(0.6);
  player.Tap(Row(2, "challenge_btn"));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("ladder_not_enough_count"));
  EXPECT_EQ(Sent<pb::ChallengeArenaRival>(), 0);
}

// A new round for blood diamonds takes the wins, the marks and the lit prizes away.
TEST_F(ArenaByTouch, ARefreshDealsAFreshRound) {
  player.Tap(Row(1, "challenge_btn"));
  rig::WatchDuel(player);
  ASSERT_THAT(RewardsLit(), ElementsAre(true, false, false));
  const int64_t diamonds = Amount(RESOURCE_TYPE::blood_diamond);

  player.Tap("refresh_btn");
  ASSERT_TRUE(Shown("refresh/time"));
  player.Tap("confirm_btn");
  EXPECT_EQ(Amount(RESOURCE_TYPE::blood_diamond), diamonds - rules::ARENA_REFRESH_COST_BLOOD_DIAMOND);
  EXPECT_THAT(LitWinMarks(), IsEmpty());
  EXPECT_THAT(RewardsLit(), ElementsAre(false, false, false));
  EXPECT_TRUE(Shown(Row(1, "challenge_btn")));
  EXPECT_FALSE(Shown(Row(1, "win_icon")));
  EXPECT_EQ(RowColor(1), engine::kWhite);
  EXPECT_EQ(TextOf("refresh_btn/time"), "6:00:00");
}

// The medal shop lists the prizes and takes the trade through the confirm box; its totals follow the purse.
TEST_F(ArenaByTouch, TheMedalShopTradesMedalsAndGoldForAPrize) {
  // The button at the upper right, where the tutorial's last press lands.
  player.Tap(engine::Vec2{540, 925});
  ASSERT_TRUE(Shown("top/king_medal_num"));
  const Arena& arena = *player.mirrors().arena;
  EXPECT_EQ(TextOf("top/king_medal_num"), std::to_string(Amount(RESOURCE_TYPE::king_medal)));
  const MedalPrizeInfo& first = arena.medal_exchange_config().at(1);
  EXPECT_EQ(TextOf("prize1/cost_resource_num1"), std::to_string(first.price.at(0).amount));
  EXPECT_EQ(TextOf("prize1/cost_resource_num2"), "20K") << "the second cost reads in thousands";
  EXPECT_EQ(Shown("prize9"), false);
  EXPECT_EQ(player.Find("prize1/bg").position(), engine::Vec2(80, 90)) << "the prize's icon";
  const int quality = player.services().config_manager().Resource(RESOURCE_TYPE::tnt).quality;
  EXPECT_EQ(player.Find<engine::Image>("prize1/bg").picture(), client_constants::MERCENARY_BG_SPRITE::At(quality))
      << "a prize stands on the large frame of its quality";
  const int64_t tnt = Amount(RESOURCE_TYPE::tnt);
  const int64_t medals = Amount(RESOURCE_TYPE::king_medal);
  player.Tap("prize1/exchange_btn");
  ASSERT_TRUE(Shown("cost_title"));
  player.Tap("box/confirm_btn");
  EXPECT_EQ(Amount(RESOURCE_TYPE::tnt), tnt + first.param2);
  EXPECT_EQ(Amount(RESOURCE_TYPE::king_medal), medals - first.price.at(0).amount);
  EXPECT_EQ(TextOf("top/king_medal_num"), std::to_string(Amount(RESOURCE_TYPE::king_medal)));
  EXPECT_EQ(TextOf("top/gold_coin_num"),
            panel_util::ConvertUnit(static_cast<double>(Amount(RESOURCE_TYPE::gold_coin))));
  EXPECT_EQ(Sent<pb::MedalExchange>(), 1);
}

// A person among the rivals can be asked to be a friend, also once beaten, when the button takes the challenge's
// place.
TEST_F(PvpTest, APersonAmongTheRivalsCanBeAskedToBeAFriend) {
  rig::Player& bob = world.AddPlayer();
  bob.LogIn();
  rig::OpenDuelsFor(bob);
  bob.mirrors().arena->Query();
  world.Settle();
  rig::GoToDuels(player);
  player.Tap("arena");
  const Arena& arena = *player.mirrors().arena;
  int bobs = 0;
  for (int pos = 1; pos <= 9; ++pos) {
    const bool is_bob = arena.GetSingleRivalInfo(pos)->user_id == bob.user_id();
    if (is_bob) bobs = pos;
    EXPECT_EQ(Shown("rival" + std::to_string(pos) + "/friend_btn"), is_bob) << pos;
  }
  ASSERT_NE(bobs, 0) << "a person of like strength is dealt into the round";
  const std::string row = "rival" + std::to_string(bobs);
  const float friend_x = player.Find(row + "/friend_btn").position().x;

  player.SetUp([](server::Context& context) {
    Grant(context, rules::REWARD_SOURCE::game_master, {MakeReward(rules::REWARD_TYPE::leader_bp, 500'000'000)});
  });
  // The list is dragged until the row stands well inside it.
  for (int drags = 0; drags < 4 && player.Find(row).WorldBounds().y < 300; ++drags) {
    player.Drag({320, 300}, {320, 560}, 0.5);
    world.Run(2);
  }
  player.Tap(row + "/challenge_btn");
  ASSERT_TRUE(rig::WatchDuel(player));
  EXPECT_FALSE(Shown(row + "/challenge_btn"));
  EXPECT_TRUE(Shown(row + "/friend_btn"));
  EXPECT_EQ(player.Find(row + "/friend_btn").position().x, player.Find(row + "/win_icon").position().x);
  EXPECT_NE(player.Find(row + "/friend_btn").position().x, friend_x);

  const auto& panels = player.Watch<event::ShowWorldSubPanel>();
  player.Tap(row + "/friend_btn");
  ASSERT_FALSE(panels.empty());
  EXPECT_EQ(panels.back().panel.name(), "social_msgbox");
  EXPECT_EQ(panels.back().panel.As<screen::SocialMsgbox>().player.user_id, bob.user_id());
  EXPECT_TRUE(Shown("friend_info_bg/invite_btn"));
}

}  // namespace
}  // namespace game
