/*
 * Runs the event features from player to server and back: players act through their mirrors or
 * send requests of their own, and the tests compare mirrors, prompts and server state. Change
 * edits a player's state on the server, and Ask returns the server's own answer without the
 * mirror's checks. What a mirror sends is in flight until world.Settle, so results are read after
 * it. Where a request must change nothing, ServerState is taken before and compared after.
 * Campaign positions and steps count from 1.
 */
#include "engine/render/pictures.h"
#include "fixture/leaders.h"
#include "logic/achievement.h"
#include "logic/bag.h"
#include "logic/carnival.h"
#include "logic/check_in.h"
#include "logic/mail.h"
#include "logic/merchant.h"
#include "logic/troop.h"
#include "protocol/bag.pb.h"
#include "protocol/check_in.pb.h"
#include "server/bag.h"
#include "server/carnival/tokens.h"
#include "server/marks.h"
#include "server/state/adventure.pb.h"

namespace game {
namespace {

using fixture::Message;
using rules::RESOURCE_TYPE;
using testing::ElementsAre;
using Progress = Carnival::ValueAndStatus;

// Gives each test one joined player and that player's carnival mirror; further players join inside
// the tests that need them.
class Events : public fixture::LeadersTest {
 protected:
  // A key that is not listed gets the position after the last one, and at() then throws instead of
  // reading past the list.
  const pb::CarnivalConfig& Campaign(const std::string& key) {
    return carnival.GetConfigList().at(Position(key) - 1);
  }
  // The index found is raised by one, because GetNewReward and the reminders count campaigns from
  // 1.
  int Position(const std::string& key) {
    const auto& list = carnival.GetConfigList();
    return static_cast<int>(std::ranges::find(list, key, &pb::CarnivalConfig::key) - list.begin()) + 1;
  }
  // Asks the server directly, so a claim that the mirror would hold back with a prompt still gets
  // the server's verdict.
  std::string Claim(const std::string& key, int step) {
    const std::string request = "key: '" + key + "' step: " + std::to_string(step);
    return player.Ask<pb::TakeCarnivalRewardRet>(Message<pb::TakeCarnivalReward>(request)).result();
  }
  void GiveTokens(std::vector<int> ids, int count) {
    Change(player, [&](server::Context& context) {
      for (const int id : ids) server::AddTokens(context, id, count);
    });
  }

  // player must stay declared before carnival: members are initialized in this order, and carnival
  // is read out of player's mirrors.
  rig::Player& player = Join();
  Carnival& carnival = *player.mirrors().carnival;
};

TEST_F(Events, ServingEveryOrderEarnsTheBonusOnceAndAResetReopensIt) {
  Merchant& merchant = *player.mirrors().merchant;
  Change(player, [](server::Context& context) { server::SetMark(context, rules::PERMANENT_MARK::merchant); });
  merchant.Query();
  world.Settle();
  ASSERT_EQ(merchant.GetOrderNum(), 3);
  // No resources have been given yet, so the exchange fails on its price, and the bonus is refused
  // because the set is unfinished.
  merchant.Exchange(merchant.GetOrderInfo(3)->order_id());
  world.Settle();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("resource_general_not_enough"));
  EXPECT_EQ(player.Ask<pb::MerchantSoulChipRet>(pb::MerchantSoulChip{}).result(), "order_not_finish");

  for (int position = 1; position <= 3; ++position) {
    // The copy keeps the needs at hand whatever the reply to Exchange does to the mirror's entry.
    // A need_type2 of 0 means that the order asks for one resource only.
    const pb::OrderInfo order = *merchant.GetOrderInfo(position);
    Give(player, static_cast<RESOURCE_TYPE>(order.need_type1()), order.need_num1());
    if (order.need_type2() != 0) Give(player, static_cast<RESOURCE_TYPE>(order.need_type2()), order.need_num2());
    merchant.Exchange(order.order_id());
    world.Settle();
  }
  // An order served, or one the merchant never had, is not served again.
  const std::string served = ServerState();
  for (const int id : {merchant.GetOrderInfo(1)->order_id(), 999'999}) {
    pb::MerchantExchange again;
    again.set_order_id(id);
    EXPECT_EQ(player.Ask<pb::MerchantExchangeRet>(again).result(), "failure") << id;
    EXPECT_EQ(ServerState(), served) << id;
  }
  const int64_t chips = Held(player, RESOURCE_TYPE::soul_chip);
  // Both calls are made before the world settles, so the second comes while the first is still
  // unanswered. The chips must rise by 100 once all the same.
  merchant.CollectSoulChip();
  merchant.CollectSoulChip();
  world.Settle();
  EXPECT_EQ(Held(player, RESOURCE_TYPE::soul_chip), chips + 100);
  const std::string paid = ServerState();
  EXPECT_EQ(player.Ask<pb::MerchantSoulChipRet>(pb::MerchantSoulChip{}).result(), "failure");
  EXPECT_EQ(ServerState(), paid) << "the bonus is paid once a set";

  const int64_t diamonds = Held(player, RESOURCE_TYPE::blood_diamond);
  // The reset costs 40 diamonds: after being given exactly that much, the player ends at the
  // earlier sum.
  Give(player, RESOURCE_TYPE::blood_diamond, 40);
  merchant.Reset();
  world.Settle();
  EXPECT_EQ(Held(player, RESOURCE_TYPE::blood_diamond), diamonds);
  EXPECT_FALSE(merchant.has_collected_soul_chip() || merchant.GetOrderInfo(1)->is_done());
}

TEST_F(Events, EachSlotOfADayChecksInOnce) {
  CheckIn& check_in = *player.mirrors().check_in;
  const auto take = [&] { return player.Ask<pb::TakeCheckInRewardRet>(pb::TakeCheckInReward{}); };
  EXPECT_EQ(take().mark(), 1);
  EXPECT_TRUE(check_in.AlreadyCheckin());
  const std::string checked = ServerState();
  EXPECT_EQ(take().result(), "failure");
  EXPECT_EQ(ServerState(), checked);
  // Six hours lead into the day's next slot, which answers with mark 2; within the first slot a
  // second check-in was refused.
  world.Skip(6 * 3600);
  EXPECT_EQ(take().mark(), 2);
  EXPECT_EQ(check_in.GetTheDayCheckInCount(), 2);
  world.Skip(Time::kSecondsPerDay);
  EXPECT_EQ(take().result(), "success");

  check_in.RequestWeekly();
  world.Settle();
  // The week comes as seven days with three slots each.
  EXPECT_THAT(check_in.GetWeeklyList(), testing::AllOf(testing::SizeIs(7), testing::Each(testing::SizeIs(3))));
}

TEST_F(Events, TokensFillGoalsAndPayForExchangesUntilTheSeasonTurns) {
  EXPECT_FALSE(carnival.GetEntireRewardMark());
  // No tokens are held yet. The prompt is there without a Settle, so this refusal comes from the
  // mirror.
  carnival.TakeReward(Campaign("masks"), 1);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("cant_take_reward_because_cant_meet_condition"));

  GiveTokens({1}, 5);
  EXPECT_TRUE(carnival.GetNewReward(Position("masks")) && carnival.GetNewReward(Position("exchange")));
  // masks goes first, while the tokens are still there. Five of them both meet its goal and pay
  // for the exchange, and afterwards none is left.
  for (const char* key : {"masks", "exchange"}) carnival.TakeReward(Campaign(key), 1), world.Settle();
  EXPECT_EQ(carnival.GetTokenNum("1"), 0);
  EXPECT_EQ(carnival.GetCurValueAndRewardStatus(Campaign("masks"), 1), (Progress{0, 0}));
  EXPECT_FALSE(carnival.GetEntireRewardMark());

  GiveTokens({1}, 5);
  EXPECT_EQ(Claim("exchange", 1), "already_taken");
  // Fourteen days bring the next season, which opens the exchange again. The five tokens given
  // before the turn still pay for it.
  world.Skip(14 * Time::kSecondsPerDay);
  EXPECT_EQ(Claim("exchange", 1), "success");
  EXPECT_EQ(carnival.GetCurValueAndRewardStatus(Campaign("login"), 1), (Progress{1, 1}));
}

TEST_F(Events, CampaignsStandInTheirOrderAndMarkOnlyWhatCanBeClaimed) {
  // The rows arrive out of order and are listed by pos. The two with a visible_type stay out of
  // the list, so positions 1 to 5 belong to count, multi, pack, paid and set.
  player.wire().Forge(Message<pb::QueryCarnivalConfigRet>(
      "config: [{key: 'pack' pos: 3 carnival_type: 5 step: [300, 600]},"
      " {key: 'count' pos: 1 carnival_type: 1 step: [5, 10]},"
      " {key: 'multi' pos: 2 carnival_type: 3 step: [1, 2, 3, 4] step_type: [10, 4, 10, 4]},"
      " {key: 'paid' pos: 4 carnival_type: 2 need_type: 17 step: [5]}, {key: 'set' pos: 5 carnival_type: 4},"
      " {key: 'double' carnival_type: 1 visible_type: 4}, {key: 'dropped' carnival_type: 1 visible_type: 1}]"));
  std::vector<std::string> keys;
  for (const pb::CarnivalConfig& campaign : carnival.GetConfigList()) keys.push_back(campaign.key());
  EXPECT_THAT(keys, ElementsAre("count", "multi", "pack", "paid", "set"));
  EXPECT_TRUE(carnival.GetFriendShipDouble());

  // Progress, and the marks of positions 1 to 5 that it gives. A collection is marked whatever it holds.
  const std::pair<const char*, std::vector<bool>> kProgress[] = {
      {"{key: 'count' cur_value: 7 step_reward: [2, 1]}", {false, false, false, false, false}},
      {"{key: 'count' cur_value: 7 step_reward: [1, 1]}", {true, false, false, false, false}},
      {"{key: 'pack' cur_value_multi: [0, 601] step_reward: [0, 1]}", {true, false, false, false, false}},
      {"{key: 'pack' cur_value_multi: [0, 600] step_reward: [0, 2]}", {true, false, true, false, false}},
      {"{key: 'multi' cur_value_multi: [0, 0, 0, 0] step_reward: [1, 1, 1, 1]}", {true, false, true, false, false}},
      {"{key: 'paid' step_reward: [1]}", {true, false, true, false, false}},
      {"{key: 'set' step_reward: [0]}", {true, false, true, false, true}},
  };
  // Each reply changes one campaign and leaves the others alone, so the marks add up from row to
  // row. In count, 7 is past the first step of 5, which is marked at status 1 but not at 2. In
  // pack it is the other way round: 601 of 600 at status 1 gives no mark, while 600 at status 2
  // does.
  for (const auto& [progress, marks] : kProgress) {
    player.wire().Forge(Message<pb::QueryCarnivalInfoRet>(std::string("carnival_info: ") + progress));
    EXPECT_EQ(carnival.GetRewardList(), marks) << progress;
  }
  // The server's word on a statistic's campaign comes before the reply that counts the statistic here: the mark
  // follows once it is counted.
  const auto& reminders = player.Watch<event::RemindCarnival>();
  player.wire().Forge(Message<pb::UpdateCarnivalInfoRet>("carnival_info: {key: 'paid' new_value: 5}"));
  EXPECT_FALSE(carnival.GetNewReward(4));
  player.mirrors().achievement->UpdateStatisticValue(rules::ACHIEVEMENT_TYPE::all_payment, 5);
  EXPECT_TRUE(carnival.GetNewReward(4));
  ASSERT_FALSE(reminders.empty());
  EXPECT_EQ(reminders.back().position, 4);
  // One update sets every step that its statistic feeds.
  player.wire().Forge(
      Message<pb::UpdateCarnivalInfoRet>("carnival_info: {key: 'multi' new_value: 4 need_type: 4}"));
  // The step types are 10, 4, 10, 4, so a need_type of 4 reaches steps 2 and 4 and leaves step 3
  // at 0. The value 4 meets both of their goals, 2 and 4.
  EXPECT_EQ(carnival.GetCurValueAndRewardStatus(Campaign("multi"), 2), (Progress{4, 1}));
  EXPECT_EQ(carnival.GetCurValueAndRewardStatus(Campaign("multi"), 4), (Progress{4, 1}));
  EXPECT_EQ(carnival.GetCurValueAndRewardStatus(Campaign("multi"), 3), (Progress{0, 1}));
  EXPECT_TRUE(carnival.GetNewReward(2));
  carnival.DailyClear();
  EXPECT_EQ(carnival.GetCurValueAndRewardStatus(Campaign("multi"), 2), (Progress{4, 1}))
      << "a new day clears nothing";
  EXPECT_TRUE(carnival.GetNewReward(2));

  // A claim on a step that is not ready still goes while another step of the campaign is.
  player.wire().ForgetTraffic();
  // Step 3 stands at 0 of 3, but steps 2 and 4 are ready. Earlier traffic has just been forgotten,
  // so the one message counted is this claim.
  carnival.TakeReward(Campaign("multi"), 3);
  EXPECT_EQ(player.wire().Seen<pb::TakeCarnivalReward>().size(), 1U);
}

TEST_F(Events, TheServerRefusesClaimsThatWereNotEarned) {
  // These four tokens are what banner asks for except token 13, so its refusal shows that a nearly
  // complete set does not count.
  GiveTokens({9, 10, 11, 12}, 1);
  const std::string before = ServerState();
  // The words differ by cause: a goal not met, a step such as 0 or 99 that login does not have,
  // gift_code, which is served by codes instead of steps, and a key that is no campaign at all.
  const std::tuple<const char*, int, const char*> kCases[] = {{"first_payment", 1, "cant_meet_condition"},
                                                              {"packs", 1, "cant_meet_condition"},
                                                              {"mazes", 1, "cant_meet_condition"},
                                                              {"errands", 1, "cant_meet_condition"},
                                                              {"banner", 1, "cant_meet_condition"},
                                                              {"login", 0, "failure"},
                                                              {"login", 99, "failure"},
                                                              {"gift_code", 1, "failure"},
                                                              {"nothing", 1, "not_in_carnival"}};
  for (const auto& [key, step, word] : kCases) EXPECT_EQ(Claim(key, step), word) << key;
  EXPECT_EQ(ServerState(), before);

  GiveTokens({13}, 1);
  EXPECT_EQ(Claim("banner", 1), "success");
  // The first claim used the tokens up, so the second fails on its condition and not as already
  // taken.
  EXPECT_EQ(Claim("banner", 1), "cant_meet_condition");
}

TEST_F(Events, ARepeatedConfigurationReplacesTheCampaignsAndOpensTheMagicDoor) {
  const int listed = carnival.GetCarnivalNum();
  EXPECT_EQ(carnival.GetSpecialCarnival(Carnival::magic_door), nullptr);
  Change(player, [](server::Context& context) { server::SetMark(context, rules::PERMANENT_MARK::temple); });
  player.Send(pb::QueryCarnivalConfig{});
  // One more than before shows that the second reply replaces the first; if it were added on,
  // every campaign would be listed twice.
  EXPECT_EQ(carnival.GetCarnivalNum(), listed + 1);
  EXPECT_NE(carnival.GetSpecialCarnival(Carnival::magic_door), nullptr);
  EXPECT_EQ(Campaign("login").name(), "Roll Call");
}

// A picture that is missing is reported, which fails the test.
TEST_F(Events, EveryPictureThatACampaignNamesIsInTheBundle) {
  // The mark brings the magic door into the next configuration, so that its pictures are looked up
  // too.
  Change(player, [](server::Context& context) { server::SetMark(context, rules::PERMANENT_MARK::temple); });
  player.Send(pb::QueryCarnivalConfig{});
  engine::Pictures& pictures = player.services().engine.pictures();
  for (const pb::CarnivalConfig& campaign : carnival.GetConfigList()) {
    // tab_icon is a bare name within the carnival folder, while the entries of icon are used as
    // they come.
    pictures.Get("carnival/" + campaign.tab_icon());
    for (const std::string& icon : campaign.icon()) pictures.Get(icon);
  }
}

TEST_F(Events, AGiftCodeIsGoodOnce) {
  rig::Player& other = Join();
  const int64_t before = Held(player, RESOURCE_TYPE::blood_diamond);
  // The rows build on each other, so their order matters. The third code is accepted in spite of a
  // leading space, small letters and a trailing word, and the fourth row finds that same code
  // taken. Then the other player uses one founder code, may not use a second, and the first player
  // finds the used one gone.
  const std::tuple<rig::Player*, const char*, std::vector<std::string>> kCases[] = {
      {&player, "", {"ticket_can_not_null"}},
      {&player, "SHORT", {"ticket_len_16"}},
      {&player, " welcomewanderer1 please", {}},
      {&player, "WELCOMEWANDERER1", {"already_taken_by_myself"}},
      {&player, "WELCOMEWANDERER2", {"this_key_not_exist"}},
      {&player, "PLAYTESTTHANKS25", {"cdkey_out_of_date"}},
      {&other, "FOUNDER7K2M9QX4T", {}},
      {&other, "FOUNDER3H8W5ZC6B", {"cant_use_this_key"}},
      {&player, "FOUNDER7K2M9QX4T", {"other_player_taken"}}};
  for (const auto& [who, code, prompts] : kCases) {
    who->mirrors().carnival->TakeRewardByCdkey(code);
    world.Settle();
    EXPECT_EQ(who->TakePrompts(), prompts) << code;
  }
  EXPECT_EQ(Held(player, RESOURCE_TYPE::blood_diamond), before + 100);
}

TEST_F(Events, TheMerchantsBellBringsANewSetOnceADay) {
  constexpr int kBell = 5000003;
  Merchant& merchant = *player.mirrors().merchant;
  Change(player, [](server::Context& context) {
    server::SetMark(context, rules::PERMANENT_MARK::merchant);
    // Two bells, so that one is left to try on the same day. They do not stack: the bag lists each
    // under an item_id of its own.
    server::AddItems(context, kBell, 2);
  });
  merchant.Query();
  world.Settle();
  const int first_order = merchant.GetOrderInfo(1)->order_id();
  std::vector<int> bells;
  for (const ItemInfo& item : player.mirrors().bag->GetItemList()) {
    if (item.template_id == kBell) bells.push_back(item.item_id);
  }
  ASSERT_EQ(bells.size(), 2U);

  player.mirrors().bag->UseItem(bells[0]);
  world.Settle();
  // A higher order id tells a new set from the old one shown again.
  EXPECT_GT(merchant.GetOrderInfo(1)->order_id(), first_order);
  player.wire().ForgetTraffic();
  merchant.Query();
  world.Settle();
  EXPECT_EQ(player.wire().Seen<pb::QueryMerchant>().size(), 1U) << "the bell's set is asked for, with its bonus";

  const std::string before = ServerState();
  // The server refuses the second bell for the day and leaves it in the bag, so the failed try
  // costs the player nothing.
  EXPECT_EQ(player.Ask<pb::UseItemRet>(Message<pb::UseItem>("item_id: " + std::to_string(bells[1]))).result(),
            "daily_limit");
  EXPECT_EQ(ServerState(), before);
  EXPECT_EQ(player.mirrors().bag->GetItemCount(kBell), 1);
}

TEST_F(Events, TheMagicDoorOpensWithTheTempleAndCostsItsWindowsPrice) {
  Troop& troop = *player.mirrors().troop;
  Change(player, [](server::Context& context) { server::SetMark(context, rules::PERMANENT_MARK::temple); });
  // The door arrives with a configuration, so the query has to follow the mark; the list from
  // login does not have it.
  player.Send(pb::QueryCarnivalConfig{});
  const pb::MagicRecruit* window = carnival.GetSpecialCarnival(Carnival::magic_door);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->price(), 300);

  const int64_t diamonds = Held(player, RESOURCE_TYPE::blood_diamond);
  const int mercenaries = troop.GetCurMercenaryNum();
  // Exactly the window's price is given, so ending at the earlier sum shows that 300 was charged,
  // no more and no less.
  Give(player, RESOURCE_TYPE::blood_diamond, window->price());
  troop.RecruitMercenary(Troop::Door::magic_door);
  world.Settle();
  EXPECT_EQ(troop.GetCurMercenaryNum(), mercenaries + 1);
  EXPECT_EQ(Held(player, RESOURCE_TYPE::blood_diamond), diamonds);
}

TEST_F(Events, TheLadderCampaignMailsThePrizeOfTheBestStepReachedWhenTheSeasonEnds) {
  // The ranks stand at the edges of the steps: 10 and 11 earn different prizes, 200 still earns
  // the last one and 201 earns none.
  const std::pair<int, const char*> kRanks[] = {
      {1, "2,2,500;2,4,50"}, {10, "2,2,250;2,4,30"}, {11, "2,2,120;2,4,15"}, {200, "2,2,50;2,4,5"}, {201, nullptr}};
  std::vector<rig::Player*> climbers;
  for (const auto& [rank, prize] : kRanks) {
    climbers.push_back(&Join());
    climbers.back()->SetUp(
        [rank = rank](server::Context& context) { context.Edit<state::Climber>().set_rank(rank); });
  }
  world.Skip(14 * Time::kSecondsPerDay);
  for (size_t i = 0; i < climbers.size(); ++i) {
    Fetch(*climbers[i]);
    std::vector<std::string> prizes;
    for (const MailPtr& mail : *climbers[i]->mirrors().mail->GetMailList("system_not_read")) {
      if (mail->tpl_id == rules::MAIL_TEMPLATE::carnival_rank) prizes.push_back(mail->attachment);
    }
    const char* prize = kRanks[i].second;
    // The whole list is compared, so rank 1, which is good enough for every step, must still get a
    // single mail and not one for each.
    EXPECT_EQ(prizes, prize ? std::vector<std::string>{prize} : std::vector<std::string>{}) << kRanks[i].first;
  }
}

}  // namespace
}  // namespace game
