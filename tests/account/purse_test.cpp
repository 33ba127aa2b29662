/*
 * Tests the bag, the store and achievements from two sides, and the parsing of reward texts by
 * itself. Calls on the client's mirrors show what the client refuses on its own, with a prompt and
 * no request; ready-made request texts go round those checks and show what the server answers.
 * Prompts and sent requests pile up on the player, so the tests empty the prompts and note the
 * request count before a step that checks them.
 */
#include <fmt/core.h>

#include "logic/achievement.h"
#include "logic/adventure.h"
#include "logic/bag.h"
#include "logic/mining.h"
#include "logic/reward.h"
#include "logic/store.h"
#include "protocol/store.pb.h"
#include "server/bag.h"
#include "server/statistics.h"
#include "troop_test.h"

namespace game {
namespace {

using fmt::format;
using rules::RESOURCE_TYPE;
using testing::ElementsAre;
using testing::IsEmpty;

// The bag, the store and achievements: what the player holds and spends beside the troop.
class Purse : public TroopTest {
 protected:
  // Gives the ids of the single items of one kind, in the bag's order. Items of the same kind have
  // ids of their own, so two coffers yield two entries.
  std::vector<int> ItemsOf(int template_id) {
    std::vector<int> ids;
    for (const ItemInfo& item : bag.GetItemList()) {
      if (item.template_id == template_id) ids.push_back(item.item_id);
    }
    return ids;
  }
  // The doubled braces are fmt's escape for the literal braces of the request text.
  static std::string Use(int item_id) { return format("[pb.use_item] {{ item_id: {} }}", item_id); }

  // Bound once and still used after Relogin(), so a login has to refill this Bag rather than
  // replace it.
  Bag& bag = *player.mirrors().bag;
};

TEST_F(Purse, ItemsAreUsedOnceEachAndKeepToTheirRules) {
  Unlock();
  Change(player, [](server::Context& context) {
    for (const int id : {1000001, 1000001, 2000001, 5000002, 5000002}) server::AddItems(context, id, 1);
  });
  // The ids are kept from before the first use, because a used item leaves the list while its id
  // is still needed for the repeated request below.
  const std::vector<int> coffers = ItemsOf(1000001);
  const std::vector<int> refreshers = ItemsOf(5000002);
  ASSERT_EQ(coffers.size(), 2);

  const size_t sent = player.wire().requests().size();
  bag.UseItem(9999);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("bag_item_not_exist"));
  // The client turned the unknown id down by itself. The next line puts the same id to the server,
  // which adds one request to the count.
  EXPECT_EQ(player.wire().requests().size(), sent);
  ExpectRefusal(Use(9999), "item_not_found");

  // One use at a time, until its reply or for five seconds.
  player.wire().Hold();
  bag.UseItem(coffers[0]);
  world.Skip(4.9);
  bag.UseItem(coffers[1]);
  // The two requests are the refused one for 9999 and the use of coffers[0]. The use of coffers[1]
  // after 4.9 seconds came while the first reply was held back, and sent nothing.
  EXPECT_EQ(player.wire().requests().size(), sent + 2);
  player.wire().Release();
  world.Settle();
  EXPECT_THAT(ItemsOf(1000001), ElementsAre(coffers[1]));
  EXPECT_THAT(player.mirrors().reward->GetRewardInfoList()->entries, testing::Not(IsEmpty()));
  ExpectRefusal(Use(coffers[0]), "item_not_found");

  // A daily item serves once a day.
  EXPECT_EQ(Answer(Use(refreshers[0])), "success");
  EXPECT_THAT(player.wire().Seen<pb::RefreshTempleRet>(), testing::SizeIs(1));
  // This is another item of the same kind, still unused, so the limit goes by the kind and not by
  // the item's id.
  ExpectRefusal(Use(refreshers[1]), "daily_limit");

  // A book brings a mercenary, and needs a place for one.
  ChangeTroop([](state::Troop& full) { full.set_camp_capacity(full.mercenaries_size()); });
  // The capacity was changed on the server; the client needs this login to know that the camp is
  // full and refuse the book itself.
  Relogin();
  const int book = ItemsOf(2000001).at(0);
  bag.UseItem(book);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("troop_not_enough_mercenary_space"));
  ExpectRefusal(Use(book), "not_enough_mercenary_space");
  ChangeTroop([](state::Troop& roomy) { roomy.set_camp_capacity(roomy.mercenaries_size() + 1); });
  const int before = troop().GetCurMercenaryNum();
  // No login is needed after the capacity grows, since this request skips the client's check and
  // the server already has the new number.
  EXPECT_EQ(Answer(Use(book)), "success");
  EXPECT_EQ(troop().GetCurMercenaryNum(), before + 1);
}

TEST_F(Purse, TheStoreSellsWhatItListsWithinItsLimits) {
  Store& store = *player.mirrors().store;
  const auto buy = [](int goods, int count) {
    return format("[pb.buy_store_goods] {{ goods_id: {} num: {} }}", goods, count);
  };
  Give(player, RESOURCE_TYPE::blood_diamond, 1000);
  const struct {
    std::string request;
    const char* result;
  } kRefusals[] = {
      {buy(1, 0), "failure"},   {buy(1, -5), "failure"},  {buy(1, rules::kMaxGoodsAtOnce + 1), "failure"},
      {buy(99, 1), "not_sale"}, {buy(6, 21), "not_sale"}, {buy(5, 100), "not_enough_resource"},
  };
  // These go to the server directly, so it has to reject bad counts, unknown goods and excessive
  // amounts without the client's help.
  for (const auto& [request, result] : kRefusals) ExpectRefusal(request, result);
  // Drops what the refusals left behind, so that the check after the three purchases finds their
  // prompts alone.
  player.TakePrompts();

  // Tools and explosives are resources; the other goods raise a limit.
  const int64_t diamonds = Held(player, RESOURCE_TYPE::blood_diamond);
  const int64_t tnt = Held(player, RESOURCE_TYPE::tnt);
  const double consumed = player.mirrors().achievement->GetStatisticValue(Achievement::Type::all_consume);
  store.BuyGoods(*store.GetResourceGoodsIndex(RESOURCE_TYPE::tnt), 3);
  world.Settle();
  EXPECT_EQ(Held(player, RESOURCE_TYPE::tnt), tnt + 3);
  // Three pieces cost 30 diamonds, 10 each, and the consumption statistic below rises by the same
  // 30.
  EXPECT_EQ(Held(player, RESOURCE_TYPE::blood_diamond), diamonds - 30);
  EXPECT_EQ(player.mirrors().achievement->GetStatisticValue(Achievement::Type::all_consume), consumed + 30);
  const int boxes = player.mirrors().adventure->max_box_num();
  store.BuyGoods(*store.GetExploreGoodsIndex(), 2);
  world.Settle();
  EXPECT_EQ(player.mirrors().adventure->max_box_num(), boxes + 2);
  const int digs = player.mirrors().mining->dig_max_count();
  store.BuyGoods(*store.GetPickaxeGoodsIndex(), 1);
  world.Settle();
  EXPECT_EQ(player.mirrors().mining->dig_max_count(), digs + 1);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("store_buy_success", "store_buy_success", "store_buy_success"));

  // The limit counts over a lifetime, and what the client can tell it keeps to itself.
  ExpectRefusal(buy(6, 19), "not_sale");
  player.TakePrompts();
  const size_t sent = player.wire().requests().size();
  for (const int count : {0, rules::kMaxGoodsAtOnce + 1}) store.BuyGoods(1, count);
  // Goods are numbered from 1, so this is the first index past the end. Like the counts of zero
  // and above the maximum, it is dropped without a prompt.
  store.BuyGoods(store.GetGoodsNum() + 1, 1);
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
  store.BuyGoods(*store.GetResourceGoodsIndex(RESOURCE_TYPE::ultimate_tool), 100);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("resource_specific_not_enough"));
  // Covers all four calls since the count was taken: the three silent ones and the one that
  // prompted for lack of resources.
  EXPECT_EQ(player.wire().requests().size(), sent);
}

TEST_F(Purse, TheBagGrowsByItsTableUpToItsLastLevel) {
  // The first level's copper is there from the start; the second level's tin is not.
  bag.UpgradeBag();
  world.Settle();
  EXPECT_EQ(bag.level(), 2);
  EXPECT_EQ(bag.GetCapacity(), tables().bag_info_config.At(2).capacity);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("bag_upgrade_success"));
  Change(player, [](server::Context& context) {
    // Spends exactly the balance read in the same change, which leaves no copper for the next
    // upgrade.
    server::Spend(context, rules::REWARD_SOURCE::game_master,
                  {{RESOURCE_TYPE::copper, server::Balance(context, RESOURCE_TYPE::copper)}});
  });
  const size_t sent = player.wire().requests().size();
  bag.UpgradeBag();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("resource_specific_not_enough"));
  EXPECT_EQ(player.wire().requests().size(), sent);
  ExpectRefusal("[pb.upgrade_bag] {}", "not_enough_resource");

  MakeRich();
  while (bag.level() < static_cast<int>(tables().bag_info_config.size())) {
    // The loop ends only because each successful reply raises the client's level. ASSERT leaves
    // the test on a refusal, where EXPECT would repeat the request forever.
    ASSERT_EQ(Answer("[pb.upgrade_bag] {}"), "success");
  }
  EXPECT_EQ(bag.GetCapacity(), rules::MAX_BAG_CAPACITY);
  ExpectRefusal("[pb.upgrade_bag] {}", "reach_max_level");
}

TEST_F(Purse, AnAchievementStepIsClaimedOnceAndOnlyWhenMet) {
  using Type = rules::ACHIEVEMENT_TYPE;
  Achievement& achievement = *player.mirrors().achievement;
  const rules::AchievementRow& first = tables().achievement_config.at(Type::golem_kill).at(0);
  const auto claim = [](Type type) { return format("[pb.complete_achievement] {{ type: {} }}", NumberOf(type)); };
  ExpectRefusal(claim(Type::golem_kill), "not_enough");
  ExpectRefusal("[pb.complete_achievement] { type: 99 }", "failure");
  player.TakePrompts();

  // Counted by the server alone: the client learns it from the claim's reply and the next login.
  Change(player, [&](server::Context& context) {
    // Adds exactly the needed value, so the claim below also shows that reaching the threshold is
    // enough.
    server::AddStatistic(context, Type::golem_kill, static_cast<double>(first.need_value));
  });
  // The client still has its old count and refuses by itself, although the server would already
  // accept the claim.
  achievement.Complete(Type::golem_kill);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("cant_take_reward_because_cant_meet_condition"));
  EXPECT_EQ(Answer(claim(Type::golem_kill)), "success");
  EXPECT_EQ(achievement.GetCurStep(Type::golem_kill), 1);
  EXPECT_EQ(achievement.GetStatisticValue(Type::golem_kill), static_cast<double>(first.need_value));
  // The statistic is not used up by a claim, yet it falls short of the next step, so the same
  // request is now refused.
  ExpectRefusal(claim(Type::golem_kill), "not_enough");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(RewardTexts, KeepTheirKindsAsWrittenAndLeaveOutWhatIsNoNumber) {
  using Entries = std::vector<RewardText>;
  // Entries are split at semicolons and fields at commas. A field that is no number stays empty
  // but keeps its place, and a fifth field is dropped: "2,,5,x,9" gives 2, empty, 5, empty. Empty
  // entries vanish, and an unknown kind such as 99 is kept.
  const std::pair<const char*, Entries> kCases[] = {
      {"1,5000001,2;2,1,100;", {{1, 5000001, 2, {}}, {2, 1, 100, {}}}},
      {"", {}},
      {";;", {}},
      {"99,7", {{99, 7, {}, {}}}},
      {"2,,5,x,9", {{2, {}, 5, {}}}},
      {"gift,3", {{{}, 3, {}, {}}}},
  };
  for (const auto& [text, entries] : kCases) EXPECT_EQ(Reward::string2list(text), entries) << text;
}

}  // namespace
}  // namespace game
