/*
 * Checks the rules of the troop, temple, destiny weapon and daily reset from both ends: requests
 * written as text go to the server and are judged by the word of the reply, while calls on the
 * client's mirrors are judged by their prompts and by how many requests they send. Refusals run
 * through ExpectRefusal, which compares the server's state before and after, so a refusal that
 * still takes a price fails. Replies reach the mirrors when the world settles, so tests call
 * Settle between a client call and what they read from it. Most scenarios open with Unlock and
 * MakeRich, and several end with a fresh login to show that the mirror and the server hold the
 * same.
 */
#include "troop_test.h"

#include <fmt/core.h>

#include <limits>
#include <regex>

#include "logic/achievement.h"
#include "logic/bag.h"
#include "logic/destiny_weapon.h"
#include "logic/game_config.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "logic/temple.h"
#include "logic/troop_events.h"
#include "logic/user.h"
#include "protocol/achievement.pb.h"
#include "protocol/bag.pb.h"
#include "protocol/destiny_weapon.pb.h"
#include "protocol/duels.pb.h"
#include "protocol/resource.pb.h"
#include "protocol/reward.pb.h"
#include "server/bag.h"
#include "server/calendar.h"
#include "server/rewards.h"
#include "server/statistics.h"

namespace game {

// Sends the request and takes the last message of the newest batch as its reply, so whatever else
// the server puts in that batch has to come before it. The word is read by reflection, which lets
// one helper serve every reply type whose result is a single string.
std::string TroopTest::Answer(const std::string& request) {
  player.Send(*protocol::Content(fixture::Message<pb::C2GS>(request)));
  const pb::GS2CS& batch = player.wire().batches().back();
  const protocol::Message& reply = *protocol::Content(batch.gs2cs(batch.gs2cs_size() - 1));
  // The lookup gives null for a reply type without such a field, and the caller then gets an empty
  // word; the temple, arena and ladder queries are expected with exactly that.
  const auto* result = reply.GetDescriptor()->FindFieldByName("result");
  return result == nullptr ? "" : reply.GetReflection()->GetString(reply, result);
}

// Gives the server's state as text without the parts that may move between two requests that
// change nothing else: the line of the mazes and the amounts under keys 1 and 36. Without this, a
// comparison could fail on income alone.
std::string TroopTest::StateBesidesIncome() {
  const std::string state = std::regex_replace(ServerState(), std::regex(R"(state\.Mazes [^\n]*\n)"), "");
  // The space after the key keeps longer keys apart: "amounts { key: 1 value: 50 } " is cut, while
  // key 13 or 360 stays. The optional space at the end takes the separator along, so the text
  // closes up the same way whatever the amount was.
  return std::regex_replace(state, std::regex(R"(amounts \{ key: (1|36) value: \d+ \} ?)"), "");
}

// Uses EXPECT rather than ASSERT, so that one wrong row does not hide the rest of a table, and
// prints the request to tell which row it was. An empty word is a valid expectation for replies
// without a result.
void TroopTest::ExpectRefusal(const std::string& request, const std::string& word) {
  const std::string before = StateBesidesIncome();
  EXPECT_EQ(Answer(request), word) << request;
  EXPECT_EQ(StateBesidesIncome(), before) << request;
}

namespace {

using fmt::format;
using rules::RESOURCE_TYPE;
using testing::ElementsAre;
using testing::IsEmpty;
using Row = rules::MercenaryRow;
using Troops = TroopTest;

// One row of a table: the request in text form and the word its reply must carry.
struct Case {
  std::string request;
  std::string result;
};

// Keeps the order of the formation, since positions matter and the tests compare with ElementsAre,
// which is strict about order.
std::vector<int> IdsOf(const Formation& formation) {
  std::vector<int> ids;
  for (const Mercenary& member : formation) ids.push_back(member->instance_id);
  return ids;
}

// Each row is refused while its feature is closed. After Unlock some of the same requests get
// another word, which shows that the missing mark was what stopped them.
TEST_F(Troops, EachFeatureWaitsForItsMark) {
  // Both are chosen by what their template allows, so that a "failure" for forging or firing
  // cannot come from the template itself.
  const int hireling = Hire([](const Row& row) { return row.can_forge_weapon; });
  const int other = Hire([](const Row& row) { return row.can_fire; });
  // Fully woken, so that only the missing mark holds its force back.
  const Row& forceful = Template([](const Row& row) { return row.can_upgrade_force; });
  const int woken = Hire(forceful.ID);
  Grow(woken, [&](pb::MercenaryInfo& one) { one.set_wakeup(forceful.max_wakeup); });
  MakeRich();
  // The merchant's bell and the duel gauntlet, which refresh what is not open yet.
  Change(player, [](server::Context& context) {
    for (const int id : {5000003, 5000004}) server::AddItems(context, id, 1);
  });
  // Items are used by the id they have in the bag, which is not the template id granted above, so
  // the ids are read back from the mirror.
  std::vector<std::string> refreshers;
  for (const ItemInfo& item : player.mirrors().bag->GetItemList())
    refreshers.push_back(format("[pb.use_item] {{ item_id: {} }}", item.item_id));
  // An ASSERT, because the table below indexes both entries. It also shows that the bag held
  // nothing else before.
  ASSERT_EQ(refreshers.size(), 2U);
  const std::string self = std::to_string(leader());
  const Case cases[] = {
      {"[pb.alloc_mercenary_exp] { mercenary_id: " + self + " target_level: 2 }", "failure"},
      {"[pb.upgrade_mercenary_wakeup] { mercenary_id: " + self + " }", "failure"},
      {format("[pb.upgrade_mercenary_force] {{ mercenary_id: {} }}", woken), "failure"},
      {format("[pb.forge_mercenary_weapon] {{ mercenary_id: {} }}", hireling), "failure"},
      {format("[pb.open_mercenary_artifact] {{ mercenary_id: {} }}", hireling), "failure"},
      {format("[pb.transmigrate_mercenary] {{ src_mercenary_id: {} dest_mercenary_id: {} }}", other, hireling),
       "failure"},
      {format("[pb.insert_formation] {{ formation_id: 1 instance_id: {} }}", hireling), "failure"},
      {"[pb.change_formation] { formation_id: 2 }", "failure"},
      {"[pb.recruit_mercenary] { door_type: 'recruiting_door' }", "failure"},
      {"[pb.recruit_mercenary] { door_type: 'magic_door' }", "failure"},
      {format("[pb.fire_mercenary] {{ mercenary_id_list: {} }}", other), "failure"},
      // Its reply has no word: it comes without offers, and the temple stays shut.
      {"[pb.query_temple_mercenary] {}", ""},
      {"[pb.forge_destiny_weapon] {}", "failure"},
      {"[pb.recruit_temple_mercenary] { template_id: 99000002 }", "failure"},
      {"[pb.library_recruit] { template_id: 99000001 }", "failure"},
      // Neither has a word either: they come without rivals.
      {"[pb.query_arena_rival] {}", ""},
      {"[pb.query_ladder_info] {}", ""},
      {"[pb.merchant_reset] {}", "failure"},
      {refreshers[0], "failure"},
      {refreshers[1], "failure"},
  };
  // The order of these rows does not matter, because ExpectRefusal also demands that each leaves
  // the state as it found it.
  for (const auto& [request, result] : cases) ExpectRefusal(request, result);
  // An empty word says nothing about whether the query was held back, so the last reply of each
  // kind is looked into: it must carry no offers and no rivals.
  EXPECT_THAT(player.wire().Seen<pb::QueryTempleMercenaryRet>().back().mercenarys(), IsEmpty());
  EXPECT_THAT(player.wire().Seen<pb::QueryArenaRivalRet>().back().rival(), IsEmpty());
  EXPECT_THAT(player.wire().Seen<pb::QueryLadderInfoRet>().back().rival(), IsEmpty());
  Unlock();
  // The same two requests now get past the mark and stop at the next rule: the template is not
  // among the temple's offers, and the library has no crystal of it.
  EXPECT_EQ(Answer("[pb.recruit_temple_mercenary] { template_id: 99000002 }"), "mercenary_not_in_temple");
  EXPECT_EQ(Answer("[pb.library_recruit] { template_id: 99000001 }"), "not_enough_resource");
  EXPECT_EQ(Answer("[pb.change_formation] { formation_id: 2 }"), "success");
  EXPECT_EQ(Answer("[pb.recruit_mercenary] { door_type: 'recruiting_door' }"), "success");
}

// Walks formation 1 through successes and refusals on the server, then holds the client's mirror
// against a fresh login, and at last checks that the mirror turns down by itself what it can
// judge.
TEST_F(Troops, FormationsChangeOnlyAsTheServerAgrees) {
  Unlock();
  std::vector<int> hired;
  hired.reserve(5);
  // Five hired and the leader make six, one more than the five a formation takes here, so the last
  // row of the table can meet a full one.
  for (int n = 0; n < 5; ++n) hired.push_back(Hire([](const Row& row) { return row.can_fire; }));
  const int a = hired[0];
  const int b = hired[1];
  const int self = leader();
  const auto in = [](int formation, int id) {
    return format("[pb.insert_formation] {{ formation_id: {} instance_id: {} }}", formation, id);
  };
  // The first id leaves its place and the second comes into it; when both are members, they trade
  // places.
  const auto swap = [](int leaving, int coming) {
    return format("[pb.exchange_formation_pos] {{ formation_id: 1 src_id: {} dest_id: {} }}", leaving, coming);
  };
  const auto order = [](const std::string& ids) {
    return "[pb.adjust_mercenary_position] { formation_id: 1 mercenary_id_list: [" + ids + "] }";
  };
  const auto rest = [](int formation, int id) {
    return format("[pb.rest_mercenary] {{ formation_id: {} instance_id: {} }}", formation, id);
  };
  // One after another: each row starts from where the last left the formations.
  const Case cases[] = {
      {in(1, a), "success"},
      {in(1, a), "already_in_exploring_list"},
      {in(5, a), "failure"},
      {in(1, 9999), "failure"},
      {order(format("{}, {}", a, self)), "success"},
      {order(std::to_string(a)), "failure"},
      {order(format("{}, {}", a, a)), "failure"},
      {swap(a, a), "cant_select_self"},
      {swap(b, a), "is_not_in_exploring_list"},
      {swap(a, b), "success"},     // b takes a's place
      {swap(b, self), "success"},  // and the two members change places
      {rest(1, a), "is_not_in_exploring_list"},
      {rest(2, self), "must_have_a_mercenary_in_exploring_list"},
      {"[pb.change_formation] { formation_id: 0 }", "failure"},
      {"[pb.change_formation] { formation_id: 3 }", "success"},
      {rest(1, b), "success"},
      {in(1, hired[2]), "success"},
      {in(1, hired[3]), "success"},
      {in(1, hired[4]), "success"},
      {in(1, a), "success"},
      {in(1, b), "exploring_list_is_full"},
  };
  // A success is expected to change the state, so just its word is checked; a refusal must also
  // leave everything in place, or the later rows would start from a wrong formation.
  for (const auto& [request, result] : cases) {
    if (result == "success") {
      EXPECT_EQ(Answer(request), result) << request;
    } else {
      ExpectRefusal(request, result);
    }
  }
  // Traced through the table: [self], then [self, a], ordered to [a, self], b for a gives [b,
  // self], the trade gives [self, b], and resting b leaves [self]. Then hired[2], hired[3],
  // hired[4] and a join at the end, and b finds it full.
  EXPECT_THAT(IdsOf(troop().GetFormationMercenaryList(1)), ElementsAre(self, hired[2], hired[3], hired[4], a));
  // The change to 3 succeeded in the middle of the table, while the request for 0 before it was
  // refused; edits to formation 1 afterwards did not move the current one.
  EXPECT_EQ(troop().GetCurFormationId(), 3);
  // A formation that the server holds empty is not taken as current.
  state::Formation fourth;
  // The repeated field counts from 0, so index 3 is formation 4. Its members are copied first so
  // that they can be put back.
  player.SetUp([&](server::Context& context) {
    fourth = context.Get<state::Troop>().formations(3);
    context.Edit<state::Troop>().mutable_formations(3)->clear_members();
  });
  ExpectRefusal("[pb.change_formation] { formation_id: 4 }", "failure");
  // Restored before the fresh login below, which would otherwise read an empty fourth formation
  // and differ from the mirror that has followed the replies.
  player.SetUp([&](server::Context& context) { *context.Edit<state::Troop>().mutable_formations(3) = fourth; });

  // The mirror followed every reply.
  rig::Player& again = Again();
  for (int formation = 1; formation <= rules::MAX_FORMATION_NUM; ++formation) {
    EXPECT_EQ(IdsOf(troop().GetFormationMercenaryList(formation)),
              IdsOf(again.mirrors().troop->GetFormationMercenaryList(formation)));
  }
  // The formation lists and each mercenary's own note of where it stands are two records of the
  // same thing. Both are compared, since a reply could update one and miss the other.
  for (const auto& [id, mercenary] : troop().GetMercenaryList())
    EXPECT_EQ(mercenary->formation_info, again.mirrors().troop->GetMercenaryInfo(id)->formation_info) << id;

  // What the mirror can tell by itself never leaves it.
  player.TakePrompts();
  // Taken before the calls, so that the same count after them proves that nothing was sent.
  const size_t sent = player.wire().requests().size();
  const std::pair<std::function<void()>, std::vector<std::string>> refused[] = {
      {[&] { troop().InsertMercenaryToFormation(1, b); }, {"mercenary_formation_list_is_full"}},
      {[&] { troop().InsertMercenaryToFormation(2, self); }, {"mercenary_already_in_formation"}},
      {[&] { troop().ReplaceDownMercenaryFromFormation(1, self, self); }, {"mercenary_cant_select_self"}},
      {[&] { troop().ReplaceDownMercenaryFromFormation(1, b, a); }, {}},
      {[&] { troop().AdjustMercenaryPosition(1, {self}); }, {}},
      {[&] {
         // Five ids, as many as the formation has, but self stands twice and hired[2] is missing,
         // so a check of the length alone would let it through.
         troop().AdjustMercenaryPosition(1, {self, self, hired[3], hired[4], a});
       },
       {}},
      {[&] { troop().RestMercenary(2, a); }, {}},
      {[&] { troop().ChangeFormation(3); }, {}},
      {[&] { troop().ChangeFormation(5); }, {}},
  };
  // Settling after each call gives a request that slipped out time to be handled. Taking the
  // prompts also empties them, so each row sees its own; an empty list stands for a call dropped
  // without a word.
  for (const auto& [call, prompts] : refused) {
    call();
    world.Settle();
    EXPECT_EQ(player.TakePrompts(), prompts);
  }
  EXPECT_EQ(player.wire().requests().size(), sent);
}

// Covers levels, wakeup, force, weapon, artifact and transmigration. Each mercenary is set up for
// one limit, so that a refusal has a single cause; the growth that follows then clears some of
// those causes one by one.
TEST_F(Troops, GrowthTakesItsPriceAndKeepsToItsLimits) {
  Unlock();
  MakeRich();
  // The four templates differ in what they permit. The force template also needs more than one
  // wakeup, so that a new hire of it is still short of the wakeup that force demands.
  const Row& plain = Template([](const Row& row) { return row.can_forge_weapon && !row.have_artifact; });
  const Row& artful = Template([](const Row& row) { return row.can_forge_weapon && row.have_artifact; });
  const Row& forceful = Template([](const Row& row) { return row.can_upgrade_force && row.max_wakeup > 1; });
  const Row& weak = Template([](const Row& row) { return !row.can_upgrade_force; });
  const int p = Hire(plain.ID);
  const int art = Hire(artful.ID);
  const int force = Hire(forceful.ID);
  const int stuck = Hire(weak.ID);
  const int top = Hire(plain.ID);
  const int capped = Hire(forceful.ID);
  const int closed = Hire(artful.ID);
  const int maxed = Hire(plain.ID);
  const int strong = Hire(forceful.ID);
  Grow(strong, [&](pb::MercenaryInfo& one) { one.set_wakeup(forceful.max_wakeup); });
  // Both stand at the highest weapon level, but they part later: top loses its level as an
  // acceptor, while maxed keeps it for the client's refusal near the end.
  for (const int id : {top, maxed})
    Grow(id, [](pb::MercenaryInfo& one) { one.set_weapon_lv(rules::MAX_WEAPON_LV); });
  // At both limits at once, so the same mercenary serves the wakeup refusal and the force refusal.
  Grow(capped, [&](pb::MercenaryInfo& one) {
    one.set_wakeup(forceful.max_wakeup);
    one.set_force_lv(rules::MAX_FORCE_LEVEL);
  });
  // At this weapon level forging is refused until the artifact is opened, and opening first
  // becomes possible, so this one mercenary shows both sides of the rule.
  Grow(closed, [](pb::MercenaryInfo& one) { one.set_weapon_lv(rules::CAN_OPEN_ARTIFACT_WEAPON_LV); });

  const auto exp = [](int id, int level) {
    return format("[pb.alloc_mercenary_exp] {{ mercenary_id: {} target_level: {} }}", id, level);
  };
  const auto about = [](const char* name, int id) { return format("[pb.{}] {{ mercenary_id: {} }}", name, id); };
  const auto forge = [](int id, int chance) {
    return format("[pb.forge_mercenary_weapon] {{ mercenary_id: {} extra_chance: {} }}", id, chance);
  };
  // None of these may change the state, so they can run before the growth below. Transmigrating p
  // into top fails here and succeeds further down, once p has been woken: the material needs a
  // wakeup above the first.
  const Case refusals[] = {
      {exp(p, 1), "failure"},
      {exp(p, rules::MAX_LEVEL + 1), "failure"},
      {exp(9999, 2), "failure"},
      {about("upgrade_mercenary_wakeup", p), "failure"},
      {about("upgrade_mercenary_wakeup", capped), "wakeup_reach_max"},
      {about("upgrade_mercenary_force", stuck), "failure"},
      {about("upgrade_mercenary_force", force), "failure"},
      {about("upgrade_mercenary_force", capped), "force_lv_reach_max"},
      {forge(top, 0), "weapon_lv_reach_max"},
      {forge(closed, 0), "cant_forge_weapon"},
      {forge(p, -5), "failure"},
      {forge(p, 1000), "failure"},
      {about("open_mercenary_artifact", p), "failure"},
      {about("open_mercenary_artifact", art), "failure"},
      {format("[pb.transmigrate_mercenary] {{ src_mercenary_id: {} dest_mercenary_id: {} }}", top, top),
       "cant_select_self"},
      {format("[pb.transmigrate_mercenary] {{ src_mercenary_id: {} dest_mercenary_id: {} }}", p, top), "failure"},
      {format("[pb.transmigrate_mercenary] {{ src_mercenary_id: {} dest_mercenary_id: {} }}", capped, leader()),
       "failure"},
  };
  for (const auto& [request, result] : refusals) ExpectRefusal(request, result);

  const int64_t exp_before = Held(player, RESOURCE_TYPE::exp);
  // The level has to come first: the same wakeup was refused above, and it is granted once p
  // stands at CAN_WAKEUP_LEVEL.
  EXPECT_EQ(Answer(exp(p, rules::CAN_WAKEUP_LEVEL)), "success");
  EXPECT_EQ(troop().GetMercenaryInfo(p)->level, rules::CAN_WAKEUP_LEVEL);
  EXPECT_LT(Held(player, RESOURCE_TYPE::exp), exp_before);
  EXPECT_EQ(Answer(about("upgrade_mercenary_wakeup", p)), "success");
  EXPECT_EQ(troop().GetMercenaryInfo(p)->wakeup, 2);
  // Read just before the upgrade, so that the difference is the price of the first force level
  // alone, which is 5 golems.
  const int64_t golems = Held(player, RESOURCE_TYPE::golem);
  EXPECT_EQ(Answer(about("upgrade_mercenary_force", strong)), "success");
  EXPECT_EQ(troop().GetMercenaryInfo(strong)->force_lv, 1);
  EXPECT_EQ(Held(player, RESOURCE_TYPE::golem), golems - 5);
  EXPECT_EQ(Answer(about("open_mercenary_artifact", closed)), "success");
  // Opening works once; the second request finds the artifact open already and is refused.
  EXPECT_EQ(Answer(about("open_mercenary_artifact", closed)), "failure");
  // Forging depends on chance, so it is repeated until the level leaves 0. The ASSERT stops the
  // test after 50 forges without a success, where the loop would otherwise have no end.
  for (int tries = 0; troop().GetMercenaryInfo(art)->weapon_lv == 0; ++tries) {
    ASSERT_LT(tries, 50);
    EXPECT_THAT(Answer(forge(art, 0)), testing::AnyOf("success", "forge_failure"));
  }
  // The material's growth passes on, and it starts again.
  const int64_t material_exp = troop().GetMercenaryInfo(p)->exp;
  EXPECT_EQ(Answer(format("[pb.transmigrate_mercenary] {{ src_mercenary_id: {} dest_mercenary_id: {} }}", p, top)),
            "success");
  EXPECT_EQ(troop().GetMercenaryInfo(top)->exp, material_exp);
  // The acceptor's growth is replaced, not merged: top stood at the highest weapon level and now
  // has that of p, which was never forged.
  EXPECT_EQ(troop().GetMercenaryInfo(top)->weapon_lv, 0);
  EXPECT_EQ(troop().GetMercenaryInfo(p)->level, 1);

  // The mirror and a fresh login agree, and the fresh one refuses what it can tell.
  std::map<int, rules::Growth> grown;
  // Copies just the growth part by value, since the login below loads the roster anew and the old
  // objects should not be relied on after it.
  for (const int id : {p, art, top}) grown[id] = *troop().GetMercenaryInfo(id);
  Relogin();
  for (const auto& [id, growth] : grown)
    EXPECT_EQ(static_cast<const rules::Growth&>(*troop().GetMercenaryInfo(id)), growth) << id;
  const size_t sent = player.wire().requests().size();
  // These calls repeat rules that the server enforced above, this time judged by the client from
  // what the login brought. Each must give its one prompt and send nothing.
  const std::pair<std::function<void()>, const char*> refused[] = {
      {[&] { troop().UpgradeMercenaryWakeup(art); }, "mercenary_level_too_low_for_wakeup"},
      {[&] { troop().UpgradeMercenaryWakeup(capped); }, "mercenary_wakeup_reach_max"},
      {[&] { troop().UpgradeMercenaryForcelv(stuck); }, "mercenary_upgrade_force_prompt1"},
      {[&] { troop().UpgradeMercenaryForcelv(force); }, "mercenary_wakeup_not_enough_for_force"},
      {[&] { troop().UpgradeMercenaryForcelv(capped); }, "mercenary_force_lv_reach_max"},
      {[&] { troop().ForgeWeapon(maxed); }, "mercenary_weapon_lv_reach_max"},
      {[&] { troop().OpenArtifact(p); }, "mercenary_not_has_artifact"},
      {[&] { troop().OpenArtifact(art); }, "mercenary_open_artifact_weapon_lv_not_enough"},
      {[&] { troop().OpenArtifact(closed); }, "mercenary_already_open_artifact"},
      {[&] { troop().TransmigrateMercenary(art, top); }, "mercenary_trans_not_enough_wakeup"},
  };
  for (const auto& [call, prompt] : refused) {
    call();
    EXPECT_THAT(player.TakePrompts(), ElementsAre(prompt));
  }
  // The client's second argument is a number of levels to add, unlike target_level in the request,
  // so 0 asks for nothing and is turned down without a prompt check or a request.
  EXPECT_FALSE(troop().AllocMercenaryExp(p, 0));
  EXPECT_EQ(player.wire().requests().size(), sent);

  // One experience request at a time, until its reply or for three seconds.
  player.wire().Hold();
  // Replies are held back here, so the first request stays open and the next call can meet it.
  EXPECT_TRUE(troop().AllocMercenaryExp(top, 1));
  // One second is well inside the three, so the refusal below comes from the open request and not
  // from a timeout.
  world.Skip(1);
  EXPECT_FALSE(troop().AllocMercenaryExp(top, 1));
  player.wire().Release();
  // Letting the held reply through is what frees the next request; without it the following call
  // would be turned down as well.
  world.Settle();
  EXPECT_TRUE(troop().AllocMercenaryExp(top, 1));
  world.Settle();
  // Two accepted calls of one level each make 2; the refused one in between added nothing.
  EXPECT_EQ(troop().GetMercenaryInfo(top)->level, grown[top].level + 2);
}

// Spends the player's diamonds to the last, so that a transmigration can succeed just when its
// price is 0. The same pair of templates is tried inside the window and one second after it.
TEST_F(Troops, TransmigrationIsFreeForTheListedOnlyWhileTheWindowLasts) {
  Unlock();
  const TransmigrationConf window = player.mirrors().game_config->getTransmigrationConf();
  ASSERT_GT(window.etime, window.stime);
  // Moves the clock forward to the opening if it has not come yet. A clock that stands inside the
  // window is left alone.
  if (player.services().time.Now() < window.stime) world.Skip(window.stime - player.services().time.Now());
  // The material's template is of quality 4 or lower and the acceptor's of quality 5, so the price
  // after the window can be told to follow the acceptor.
  const Row& listed = Template([](const Row& row) { return row.quality <= 4 && row.max_wakeup > 1; });
  const Row& costly = Template([](const Row& row) { return row.quality == 5; });
  const int material = Hire(listed.ID);
  const int acceptor = Hire(costly.ID);
  const int second = Hire(listed.ID);
  // Wakeup 2 is enough for a material, as the growth test shows, so neither attempt can be refused
  // for lack of it.
  Grow(material, [](pb::MercenaryInfo& one) { one.set_wakeup(2); });
  Grow(second, [](pb::MercenaryInfo& one) { one.set_wakeup(2); });
  // Spends exactly the current balance, which leaves 0 whatever the player started with.
  Change(player, [](server::Context& context) {
    server::Spend(context, rules::REWARD_SOURCE::game_master,
                  {{RESOURCE_TYPE::blood_diamond, server::Balance(context, RESOURCE_TYPE::blood_diamond)}});
  });
  Relogin();
  EXPECT_EQ(troop().GetTransmigrationPrice(material, acceptor), 0);
  troop().TransmigrateMercenary(material, acceptor);
  world.Settle();
  // The acceptor has taken over the material's wakeup of 2, which proves that the free
  // transmigration went through and not just that its price was shown as 0.
  EXPECT_EQ(troop().GetMercenaryInfo(acceptor)->wakeup, 2);

  // A second past the window, the acceptor's quality sets the price again.
  world.Skip(player.mirrors().game_config->getTransmigrationConf().etime + 1 - player.services().time.Now());
  // The acceptor is of quality 5, so the cost for 5 applies, although the material is as cheap a
  // template as the first one.
  EXPECT_EQ(troop().GetTransmigrationPrice(second, acceptor), rules::TRANSMIGRATION_COST(5));
  troop().TransmigrateMercenary(second, acceptor);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("resource_specific_not_enough"));
  Fetch(player);
  // The text request goes past the client's own check, so the server has to find for itself that
  // the window is over and the diamonds are gone.
  ExpectRefusal(
      format("[pb.transmigrate_mercenary] {{ src_mercenary_id: {} dest_mercenary_id: {} }}", second, acceptor),
      "not_enough_resource");
}

// Follows one mercenary through dismissal and recall, then the recruiting doors and the cycle of
// the ten-recruit, and ends with a camp that has no room.
TEST_F(Troops, DoorsDismissalAndTheLibraryBringAndTakeMercenaries) {
  Unlock();
  MakeRich();
  // A dismissed mercenary leaves a crystal, with which soul chips call it back.
  const int leaving = Hire([](const Row& row) { return row.can_fire; });
  // Refers to the template and not to the mercenary, so it can still be used after the dismissal
  // has removed the latter.
  const Row& row = *troop().GetMercenaryInfo(leaving)->template_info;
  const int owned = troop().GetCurMercenaryNum();
  const int64_t chips = Held(player, RESOURCE_TYPE::soul_chip);
  const auto fire = [](const std::string& ids) {
    return "[pb.fire_mercenary] { mercenary_id_list: [" + ids + "] }";
  };
  // Starts at 1 and appends 2 up to the limit plus one, which gives one id too many. With a limit
  // of 3 it would read "1, 2, 3, 4".
  std::string hundred = "1";
  for (int n = 2; n <= rules::MAX_FIRE_NUM_ONCE + 1; ++n) hundred += ", " + std::to_string(n);
  // A list is taken whole or not at all: the one that pairs a dismissible mercenary with the
  // leader is refused, and the state check proves that the first was not dismissed on the way.
  const Case refusals[] = {
      {fire(""), "failure"},
      {fire(hundred), "failure"},
      {fire(format("{}, {}", leaving, leaving)), "failure"},
      {fire(std::to_string(leader())), "cant_fire_a_exploring_mercenary"},
      {fire(format("{}, {}", leaving, leader())), "cant_fire_a_exploring_mercenary"},
      {fire("9999"), "failure"},
  };
  for (const auto& [request, result] : refusals) ExpectRefusal(request, result);
  // Drops earlier prompts, so that the check below sees just what the dismissal says.
  player.TakePrompts();
  troop().FireMercenary(leaving);
  world.Settle();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("fire_mercenary_prompt"));
  EXPECT_EQ(troop().GetCurMercenaryNum(), owned - 1);
  EXPECT_EQ(Held(player, RESOURCE_TYPE::soul_chip), chips + row.soul_chip);
  EXPECT_EQ(troop().GetMercenaryLibraryCount(row.ID), 1);
  ExpectRefusal(fire(std::to_string(leaving)), "failure");

  const auto recall = [](int id) { return format("[pb.library_recruit] {{ template_id: {} }}", id); };
  ExpectRefusal(recall(99000002), "not_enough_resource");
  player.TakePrompts();
  troop().LibraryRecruit(row.ID);
  world.Settle();
  EXPECT_EQ(troop().GetMercenaryLibraryCount(row.ID), 0);
  EXPECT_TRUE(troop().MercenaryIsInMercenaryList(row.ID));
  // The dismissal's chips were added first and the recall's price comes off that sum, so both
  // movements are checked in one figure.
  EXPECT_EQ(Held(player, RESOURCE_TYPE::soul_chip), chips + row.soul_chip - rules::RecallPrice(row));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_library_recruit_success"));
  const size_t sent = player.wire().requests().size();
  troop().LibraryRecruit(row.ID);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_library_recruit_not_enough"));
  EXPECT_EQ(player.wire().requests().size(), sent);
  // The chips are not what is short here: the one crystal was used by the recall above, and the
  // server has the same word for that.
  ExpectRefusal(recall(row.ID), "not_enough_resource");

  const auto door = [](const char* name) { return format("[pb.recruit_mercenary] {{ door_type: '{}' }}", name); };
  for (const char* name : {"ten_mercenary_door", "recruiting_door", "hero_door", "friendship_door", "magic_door"})
    EXPECT_EQ(Answer(door(name)), "success") << name;
  ExpectRefusal(door("back_door"), "failure");
  EXPECT_EQ(player.mirrors().user->GetRecruitCost(), 6000);

  // Every third ten-recruit closes the cycle.
  User& user = *player.mirrors().user;
  Achievement& achievement = *player.mirrors().achievement;
  // The position in the cycle is read rather than taken as 0, because a ten-recruit has already
  // been made among the doors above.
  const int cycle = user.GetTenMercenaryDoorTimes();
  const double recruits = achievement.GetStatisticValue(Achievement::Type::recruit);
  std::vector<int> positions;
  for (int n = 0; n < 3; ++n) {
    troop().RecruitMercenary(Troop::Door::ten_mercenary_door);
    world.Settle();
    positions.push_back(user.GetTenMercenaryDoorTimes());
  }
  // The position wraps at 3: from 1 it goes to 2, 0 and back to 1. After three recruits it is
  // where it began.
  EXPECT_THAT(positions, ElementsAre((cycle + 1) % 3, (cycle + 2) % 3, cycle));
  // The statistic counts mercenaries and not visits to the door, so three times ten adds 30.
  EXPECT_EQ(achievement.GetStatisticValue(Achievement::Type::recruit), recruits + 30);

  // A full camp takes nobody in, by any road.
  const int leaving_again = Hire(row.ID);
  // Leaves a crystal behind, so that the recall below passes that check and is stopped by the lack
  // of room instead.
  troop().FireMercenary(leaving_again);
  world.Settle();
  // Sets the capacity to the number of mercenaries already there, which leaves room for 0 without
  // hiring up to the real limit.
  ChangeTroop([](state::Troop& full) { full.set_camp_capacity(full.mercenaries_size()); });
  ExpectRefusal(recall(row.ID), "not_enough_mercenary_space");
  ExpectRefusal(door("hero_door"), "not_enough_mercenary_space");
  // The capacity was edited on the server's side; the login brings it to the mirror, which can
  // then refuse both roads by itself.
  Relogin();
  troop().RecruitMercenary(Troop::Door::hero_door);
  troop().LibraryRecruit(row.ID);
  EXPECT_THAT(player.TakePrompts(),
              ElementsAre("troop_not_enough_mercenary_space", "troop_not_enough_mercenary_space"));
}

// Looks at one day's offers, takes one, and checks that client and server each refuse a second
// recruit and a renewal. Then it passes midnight and recruits again.
TEST_F(Troops, TheTempleOffersAFewAndLetsOneGoEachDay) {
  Unlock();
  MakeRich();
  Temple& temple = *player.mirrors().temple;
  temple.MercenaryQuery();
  world.Settle();
  // An ASSERT, because the first offer is dereferenced below and an empty list would have none.
  ASSERT_THAT(temple.GetTempleMercenarys(), testing::Not(IsEmpty()));
  std::map<int, int> groups;
  // Qualities of 5 and above share one group, so an offer of quality 6 would be counted together
  // with those of 5. No group may hold more than 4.
  for (const auto& [id, offer] : temple.GetTempleMercenarys())
    ++groups[std::min(tables().mercenary_config.At(id).quality, 5)];
  for (const auto& [quality, count] : groups) EXPECT_LE(count, 4) << quality;

  const int offered = temple.GetTempleMercenarys().begin()->first;
  // Any template outside the offers will do; it shows that the server checks the request against
  // its own list.
  const int stranger =
      Template([&temple](const Row& row) { return !temple.GetTempleMercenarys().contains(row.ID); }).ID;
  const auto recruit = [](int id) { return format("[pb.recruit_temple_mercenary] {{ template_id: {} }}", id); };
  ExpectRefusal(recruit(stranger), "mercenary_not_in_temple");
  player.TakePrompts();
  temple.RecruitMercenary(offered);
  world.Settle();
  EXPECT_TRUE(troop().MercenaryIsInMercenaryList(offered));
  EXPECT_TRUE(player.mirrors().user->GetDailyTag(rules::DAILY_TAG::temple_recruit));
  // The second attempt is stopped on both sides: the client gives a prompt and sends nothing, and
  // the server refuses the same request sent as text.
  const size_t sent = player.wire().requests().size();
  temple.RecruitMercenary(offered);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("temple_not_enough_recruit_count"));
  EXPECT_EQ(player.wire().requests().size(), sent);
  ExpectRefusal(recruit(offered), "today_cant_recruit");
  // Nor do the day's offers change once one has come: the item that would renew them is refused, and kept.
  int renewal = 0;
  player.SetUp([&](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::REWARD_TYPE::item, 5000002, 1)});
    // The granted item is the newest, so it is taken from the end of the list; its id in the bag
    // is what the request needs.
    renewal = context.Get<state::Bag>().items().rbegin()->item_id();
  });
  player.Send(pb::QueryBagInfo{});
  ExpectRefusal(format("[pb.use_item] {{ item_id: {} }}", renewal), "temple_today_cant_recruit");

  // A new day brings new offers and a recruit again.
  world.Skip(server::StartOfDay(server::DayOf(static_cast<int64_t>(world.now())) + 1) + 1 -
             player.services().time.Now());
  // The answer must be true here, as it reports that a new day has come. The user's and the
  // temple's daily state are cleared before the new query, so that the offers it brings belong to
  // the new day.
  EXPECT_TRUE(player.mirrors().user->DailyClear());
  temple.DailyClear();
  temple.MercenaryQuery();
  world.Settle();
  // The id is read again after the query, because yesterday's offer need not be among the new
  // ones.
  temple.RecruitMercenary(temple.GetTempleMercenarys().begin()->first);
  world.Settle();
  EXPECT_EQ(player.wire().Seen<pb::RecruitTempleMercenaryRet>().back().result(), "success");
}

// Each level needs an owned weapon. The test goes from none to one, raises the level once, and
// then compares what is equipped with a fresh login.
TEST_F(Troops, TheDestinyLevelRisesOnlyWithAWeaponToActivate) {
  Unlock();
  MakeRich();
  DestinyWeapon& destiny = *player.mirrors().destiny_weapon;
  destiny.ForgeWeapon();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("destiny_lack_weapon"));
  ExpectRefusal("[pb.forge_destiny_weapon] {}", "failure");

  // The same weapon is granted twice and is held once, as the list of ids below shows.
  Change(player, [](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::REWARD_TYPE::destiny_weapon, 3, 1),
                   server::MakeReward(rules::REWARD_TYPE::destiny_weapon, 3, 1)});
  });
  EXPECT_THAT(destiny.GetWeaponIds(), ElementsAre(3));
  // A query's reply without a list keeps the owned weapons and their count; one with a list adds to them.
  player.wire().Forge(fixture::Message<pb::QueryDestinyWeaponRet>("cur_weapon_id: 0 weapon_level: 0"));
  EXPECT_THAT(destiny.GetWeaponIds(), ElementsAre(3));
  EXPECT_EQ(destiny.GetWeaponNum(), 1);
  player.wire().Forge(fixture::Message<pb::QueryDestinyWeaponRet>("cur_weapon_id: 0 weapon_ids: [4]"));
  EXPECT_THAT(destiny.GetWeaponIds(), ElementsAre(3, 4));
  EXPECT_EQ(destiny.GetWeaponNum(), 1) << "the count is the reply's";
  // Taken before the level rises, since the destiny level counts towards the leader's battle
  // points.
  const int64_t before = troop().GetLeader()->battle_point;
  destiny.ForgeWeapon();
  world.Settle();
  EXPECT_EQ(destiny.GetWeaponLevel(), 1);
  EXPECT_GT(troop().GetLeader()->battle_point, before);
  // The server knows of one weapon, as the 4 above came to the mirror alone, and level 1 has used
  // it up.
  ExpectRefusal("[pb.forge_destiny_weapon] {}", "failure");

  // The mirror lists weapon 4 but the server never granted it, so the reply still names 0 as the
  // current weapon.
  EXPECT_EQ(player.Ask<pb::ChooseDestinyWeaponRet>(fixture::Message<pb::ChooseDestinyWeapon>("weapon_id: 4"))
                .cur_weapon_id(),
            0);
  destiny.Equip(3);
  world.Settle();
  EXPECT_TRUE(destiny.GetHasEquipedWeapon());
  rig::Player& again = Again();
  EXPECT_EQ(again.mirrors().destiny_weapon->GetCurWeaponInfo().cur_weapon_id, 3);
  // The running mirror worked its figure out from single replies and the new one from the login,
  // so equal battle points show that both count the destiny weapon alike.
  EXPECT_EQ(again.mirrors().troop->GetLeader()->battle_point, troop().GetLeader()->battle_point);
}

// Forges replies to feed the client's mirrors with what the server did not send: unknown ids,
// positions out of range, repeated lists and extreme amounts. What can be matched is applied, the
// rest is passed over, and no error may be left at the end.
TEST_F(Troops, RepliesThatNameWhatTheMirrorLacksChangeOnlyWhatIsThere) {
  const int member = leader();
  const int other = Hire([](const Row& row) { return row.can_fire; });
  const int owned = troop().GetCurMercenaryNum();
  using fixture::Message;
  // Mercenary 9999, formation 7 and position 7 do not exist here. The dismissal names one unknown
  // and one real mercenary, to show that the unknown one does not keep the other from being
  // removed.
  player.wire().Forge(
      Message<pb::InsertFormationRet>("result: 'success' formation_id: 1 instance_id: 9999"),
      Message<pb::InsertFormationRet>("result: 'success' formation_id: 7 instance_id: " + std::to_string(other)),
      Message<pb::RestMercenaryRet>(
          format("result: 'success' formation_id: 1 instance_id: {} position: 7", member)),
      Message<pb::ExchangeFormationPosRet>(
          format("result: 'success' formation_id: 1 src_id: {} dest_id: 9999 src_pos: 1", member)),
      Message<pb::AdjustMercenaryPositionRet>("result: 'success' formation_id: 1 mercenary_id_list: [9999]"),
      Message<pb::FireMercenaryRet>(format("result: 'success' mercenary_id_list: [9999, {}]", other)));
  EXPECT_THAT(IdsOf(troop().GetFormationMercenaryList(1)), ElementsAre(member));
  EXPECT_EQ(troop().GetCurMercenaryNum(), owned - 1);
  EXPECT_FALSE(troop().GetMercenaryInfo(other));

  // Of several capacities that raise nothing, only the last leaves the list.
  const int capacity = troop().GetFormationCapacity();
  player.wire().Forge(Message<pb::RewardInfoList>(
      format("source: 13 reward_info_list [{{ id: 12 param1: {0} }}, {{ id: 12 param1: 1 }}, {{ id: 2 param1: 1 "
             "param2: 5 }}]",
             capacity)));
  const auto& kept = player.mirrors().reward->GetRewardInfoList()->entries;
  // An ASSERT, because the next lines index both entries. Of the three sent, the capacity of 1 is
  // gone while the equal one and the resource remain.
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0].param1, capacity);
  EXPECT_EQ(kept[1].reward_type, rules::REWARD_TYPE::resource);
  EXPECT_EQ(troop().GetFormationCapacity(), capacity);

  // A repeated answer to the achievements' query replaces what the first brought; the bag's adds to it, as only
  // the login empties the bag.
  const auto bag =
      Message<pb::QueryBagInfoRet>("level: 1 max_count: 20 item_list { item_id: 1 template_id: 1000001 }");
  // Copied before anything is forged, since a further reply of this type would change which one is
  // last.
  const pb::QueryAchievementListRet achievements = player.wire().Seen<pb::QueryAchievementListRet>().back();
  const size_t items = player.mirrors().bag->GetItemList().size();
  const size_t unclaimed = player.mirrors().achievement->GetUnCompleteList().size();
  player.wire().Forge(bag, achievements);
  player.wire().Forge(bag);
  // The same bag reply came twice and each added its item, although both carry item_id 1.
  EXPECT_EQ(player.mirrors().bag->GetItemList().size(), items + 2);
  EXPECT_EQ(player.mirrors().achievement->GetUnCompleteList().size(), unclaimed);

  // A purchase reported without its count counts as one.
  player.wire().Forge(
      Message<pb::UpdateResourceList>("source: 8 sub_count: 0 sub_type: '4' update_resource_list { resource_type: "
                                      "'blood_diamond' resource_value: 40 "
                                      "}"));
  // The "8_4" joins the source and the sub type, and the 1 after it stands in for the count of 0
  // that was sent.
  EXPECT_THAT(player.phone().side().reports(), testing::Contains("useBloodDiamond 8_4 1 60"));

  // The server's amount is kept as it says, below nothing too; one beyond any player's reach is taken at its
  // nearer end, so that no gain against it overflows. The wallet's query keeps a negative amount as well.
  for (const auto& [given, held] :
       {std::pair<int64_t, int64_t>{-9, -9}, {std::numeric_limits<int64_t>::min(), -(int64_t{1} << 50)}}) {
    // The amount is written out as text, so even the lowest 64-bit value arrives whole; it is then
    // held as minus 2 to the 50th, while -9 stays -9.
    player.wire().Forge(Message<pb::UpdateResourceList>(
        "update_resource_list { resource_type: 'soul_chip' resource_value: " + std::to_string(given) + " }"));
    EXPECT_EQ(player.mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::soul_chip), held) << given;
  }
  player.wire().Forge(Message<pb::QueryResourceListRet>("gold_coin: -3"));
  EXPECT_EQ(player.mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::gold_coin), -3);

  // The library holds each "id,count|" entry, a repeated id counting again; text that is no such entry is passed
  // over.
  pb::QueryTroopInfoRet snapshot = player.wire().Seen<pb::QueryTroopInfoRet>().back();
  // Of these pieces "7,2|" and "5,1|" count. "12a,3|" has a letter in its id, "1,2,5,4|" has too
  // many numbers, and "9,9" lacks the closing bar.
  snapshot.set_library("7,2|12a,3|1,2,5,4|5,1|9,9");
  player.wire().Forge(snapshot);
  EXPECT_EQ(troop().GetMercenaryLibraryCount(7), 2);
  EXPECT_EQ(troop().GetMercenaryLibraryCount(5), 1);
  // An id without an entry gives no value at all, unlike a crystal that has been used up, whose
  // count reads 0 after the recall in the library test.
  EXPECT_EQ(troop().GetMercenaryLibraryCount(2), std::nullopt);
  EXPECT_EQ(troop().GetMercenaryLibraryCount(12), std::nullopt);
  EXPECT_EQ(troop().GetMercenaryLibraryCount(9), std::nullopt);
  // The counts are summed, not the entries: 2 of id 7 and 1 of id 5 make 3.
  EXPECT_EQ(troop().GetLibraryNum(), 3);
  EXPECT_EQ(troop().GetCurMercenaryNum(), snapshot.mercenary_list_size()) << "a second snapshot replaces the first";
  EXPECT_EQ(std::ssize(troop().GetFormationMercenaryList(1)), snapshot.formation_info1_size());

  // A forge outcome is told to the screens whether or not the roster holds its mercenary.
  const auto& forged = player.Watch<event::UpdateMercenaryWeaponLv>();
  // The watch is set up before the reply is forged, so the event is caught even though mercenary
  // 9999 is not in the roster.
  player.wire().Forge(Message<pb::ForgeMercenaryWeaponRet>("result: 'success' mercenary_id: 9999"));
  ASSERT_EQ(forged.size(), 1);
  EXPECT_EQ(forged.back().result, "success");
  // Covers the forged replies as a whole: being passed over must not leave an error behind either.
  EXPECT_THAT(world.TakeErrors(), IsEmpty());
}

// Puts another mercenary alone on duty through an altered snapshot, then raises the leader's
// battle points. His own figure has to be worked out anew although he is not in the current
// formation.
TEST_F(Troops, ALeadersNewMightShowsOnHisOwnFigureEvenWhileHeRests) {
  const int other = Hire([](const Row& row) { return row.can_fire; });
  // Starts from a copy of the last real snapshot, so that everything except the current formation
  // and its members stays as the server gave it.
  pb::QueryTroopInfoRet snapshot = player.wire().Seen<pb::QueryTroopInfoRet>().back();
  snapshot.set_cur_formation_id(2);
  snapshot.clear_formation_info2();
  snapshot.add_formation_info2(other);
  player.wire().Forge(snapshot);
  ASSERT_EQ(troop().GetCurFormationId(), 2);
  // Both figures are read after the snapshot is in place, since the change of formation itself may
  // move the troop's total.
  const int64_t before = troop().GetLeader()->battle_point;
  const int64_t troop_bp = troop().GetTroopBP();
  player.wire().Forge(fixture::Message<pb::RewardInfoList>(format(
      "source: 13 reward_info_list {{ id: {} param1: 5000 }}", rules::NumberOf(rules::REWARD_TYPE::leader_bp))));
  EXPECT_GT(troop().GetLeader()->battle_point, before) << "his page shows what he is worth now";
  EXPECT_EQ(troop().GetTroopBP(), troop_bp) << "the formation on duty is not his";
}

// The server counts the best battle points of every formation after each request, not only of the one
// on duty, as the client counts whichever the player looks at.
TEST_F(Troops, TheBestBattlePointsAreTheStrongestFormationsWhicheverIsOnDuty) {
  Unlock();
  const int strong = Hire([](const Row& row) { return row.can_fire; });
  ASSERT_EQ(Answer(format("[pb.insert_formation] {{ formation_id: 2 instance_id: {} }}", strong)), "success");
  // Grown after joining, and in formation 2 alone, so that the formation off duty becomes the
  // stronger one.
  Grow(strong, [](pb::MercenaryInfo& mercenary) { mercenary.set_level(rules::MAX_LEVEL); });
  rig::Player& again = Again();
  std::vector<int64_t> points;
  for (int formation = 1; formation <= rules::MAX_FORMATION_NUM; ++formation) {
    // The total belongs to whichever formation was calculated last, so it has to be read before
    // the next round. Formation 1 goes to points[0], formation 2 to points[1].
    again.mirrors().troop->CalcTroopBP(formation);
    points.push_back(again.mirrors().troop->GetTroopBP());
  }
  ASSERT_EQ(again.mirrors().troop->GetCurFormationId(), 1);
  // Without this gap the test would prove nothing, as the formation on duty would also be the
  // strongest.
  ASSERT_GT(points[1], points[0]);
  double best = 0;
  again.SetUp(
      [&](server::Context& context) { best = server::Statistic(context, rules::ACHIEVEMENT_TYPE::max_bp); });
  // The server keeps its statistic as a double, so the whole number is converted before the two
  // are compared.
  EXPECT_EQ(best, static_cast<double>(std::ranges::max(points)));
}

// Steps the clock over one midnight and then over longer spans. The guard opens the new day early
// for the client, and each call of DailyClear tells whether a reset is due.
TEST_F(Troops, TheDayTurnsTenSecondsBeforeMidnightOfUtcPlusEightAndOnAnyOtherDate) {
  User& user = *player.mirrors().user;
  const int64_t midnight = server::StartOfDay(server::DayOf(static_cast<int64_t>(world.now())) + 1);
  // The client's clock counts from the last reply.
  world.Skip(static_cast<double>(midnight - rules::GUARD_TIME - 1) - player.services().time.Now());
  // The clock stands one second before the guard begins, which is still the old day.
  EXPECT_FALSE(user.DailyClear());
  world.Skip(1);
  EXPECT_TRUE(user.DailyClear());
  world.Skip(5);
  // Five seconds before midnight the answer is true a second time: a reset inside the guard does
  // not settle the day, so it is asked for again until midnight has come.
  EXPECT_TRUE(user.DailyClear());
  world.Skip(5);
  EXPECT_TRUE(user.DailyClear());
  // The call at midnight just above has settled the new day, so a second one at the same moment
  // finds nothing to do.
  EXPECT_FALSE(user.DailyClear());
  // Thirty days on, and then a month on, when the day of the month is the same, still a new day has come.
  for (const int days : {30, 31}) {
    // The skips add up, so the second check stands 61 days after the midnight and 31 after the
    // first. A comparison of the day of the month alone could take two such dates for the same
    // day.
    world.Skip(days * Time::kSecondsPerDay);
    EXPECT_TRUE(user.DailyClear()) << days;
  }
}

}  // namespace
}  // namespace game
