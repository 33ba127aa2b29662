/*
 * Plays the transmigration screen by touch, from choosing a material and an acceptor to the
 * server's answer. The fixture's helpers change the server's records first, bring the client's
 * mirrors up to date, and then drive the screen through the picker and the compare box. The tests
 * read the result from the screen's texts, from the mirrors and from the server's state. They
 * cover a pair that succeeds, pairs that are refused, the Thai name block and the event that makes
 * some materials free. Card places stand for mercenaries only through the quality order, which
 * Candidates repeats.
 */
#include "engine/base/utf8.h"
#include "engine/widget/text.h"
#include "logic/game_config.h"
#include "logic/resource.h"
#include "protocol/game_config.pb.h"
#include "protocol/troop.pb.h"
#include "roster_test.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "server/rewards.h"
#include "server/troop/roster.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/mercenary/mercenary_sort_panel.h"

namespace game {
namespace {

using client_constants::SORT_TYPE;
using rules::PERMANENT_MARK;
using rules::RESOURCE_TYPE;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr engine::Vec2 kFirstCard{72, 961};
constexpr engine::Vec2 kSecondCard{196, 961};
constexpr engine::Vec2 kCompareConfirm{584, 446};
constexpr engine::Vec2 kConfirmBoxConfirm{435, 456};

// A player on the transmigration screen, by the hub's entry.
class Transmigration : public RosterTest {
 protected:
  // Two taps lead in, first to the hub and then to its entry. Leaving the screen by back_btn ends
  // in the hub, so a return needs the second tap alone. A failed ASSERT leaves this helper but not
  // the test that called it.
  void Enter() {
    player.Tap({586, 53});
    player.Tap({320, 706});
    ASSERT_EQ(SubSceneName(), "transmigration_sub_scene");
  }
  // Picks the card at that place for one side, through the picker and the compare box.
  void Choose(const char* side, engine::Vec2 card) {
    // The side is the name of its panel, so "acceptor_panel" taps "acceptor_panel/change_btn". The
    // transmigration screen must be showing, and it shows again after the compare box is
    // confirmed.
    player.Tap(std::string(side) + "/change_btn");
    ASSERT_EQ(SubSceneName(), "mercenary_choose_sub_scene");
    player.Tap(card);
    player.Tap(kCompareConfirm);
    ASSERT_EQ(SubSceneName(), "transmigration_sub_scene");
  }
  // The hirelings in the picker's order.
  MercenaryList Candidates() {
    MercenaryList list;
    for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
      if (!mercenary->is_leader) list.push_back(mercenary);
    }
    // Same sort as the picker's, so index 0 lies at kFirstCard and index 1 at kSecondCard.
    MercenarySortPanel::SortList(SORT_TYPE::quality, list);
    return list;
  }
  // On the server, and then in the mirror from a fresh copy of the troop.
  void Grow(int instance_id, const std::function<void(pb::MercenaryInfo&)>& change) {
    // The change is made to the server's record alone; the query after it is what brings it to the
    // client, and Settle lets the answer arrive before a test reads the mirror.
    player.SetUp([&](server::Context& context) { change(server::OwnMercenary(context, instance_id)); });
    player.Send(pb::QueryTroopInfo{});
    world.Settle();
  }
  // Adds to what the player holds and does not set a balance, so repeated calls pile up.
  void GiveDiamonds(int64_t amount) {
    player.SetUp([&](server::Context& context) {
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {server::MakeReward(RESOURCE_TYPE::blood_diamond, amount)});
    });
    world.Settle();
  }
  std::string Text(std::string_view path) { return player.Find<engine::Text>(path).string(); }
  std::string Get(const std::string& key) { return player.services().i18n.Get(key); }
  int64_t Diamonds() { return player.mirrors().resource->GetResourceNum(RESOURCE_TYPE::blood_diamond); }
};

TEST_F(Transmigration, APairChosenThroughThePickerPassesItsGrowthOnOnceConfirmed) {
  OpenAll(2);
  GiveDiamonds(1000);
  // Both ids are taken before anything grows and serve as fixed names for the pair through the
  // rest of the test.
  const int material = Candidates()[0]->instance_id;
  const int acceptor = Candidates()[1]->instance_id;
  Grow(material, [](pb::MercenaryInfo& one) {
    one.set_wakeup(3);
    one.set_weapon_lv(5);
    one.set_exp(4000);
  });
  Enter();
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  EXPECT_EQ(Text("price"), "0");
  EXPECT_EQ(Text("transmigrate_btn/desc"), Get("mercenary_trans_unchoose"));
  // With no pair the button is dark, and a tap on it must open no panel.
  EXPECT_EQ(player.Find("transmigrate_btn").color(), engine::Color::Rgb(client_constants::DARK_BLEND_COLOR));
  player.Tap("transmigrate_btn");
  EXPECT_THAT(opened, IsEmpty()) << "nothing to transmigrate yet";

  // An acceptor chosen first shows what a newcomer would give it.
  Choose("acceptor_panel", kSecondCard);
  // Held on to because its kind gives both the wake-up limit here and, by its quality, the price
  // further down.
  const Mercenary taker = troop().GetMercenaryInfo(acceptor);
  const int max_wakeup = taker->template_info->max_wakeup;
  EXPECT_EQ(Text("acceptor_panel/name"), "") << "only Thai names the mercenary";
  EXPECT_EQ(Text("acceptor_panel/weapon_after"), "0/30");
  EXPECT_EQ(Text("acceptor_panel/wakeup_after"), "1/" + std::to_string(max_wakeup));
  // One side alone has no price yet; it appears once the material is chosen too.
  EXPECT_EQ(Text("price"), "0");

  // The picker refuses the other side's mercenary.
  player.Tap("material_panel/change_btn");
  // The second card is already the acceptor, so the picker stays open after the prompt and the
  // next tap can pick the first card.
  player.Tap(kSecondCard);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_material_acceptor_are_same"));
  player.Tap(kFirstCard);
  player.Tap(kCompareConfirm);
  const Mercenary grown = troop().GetMercenaryInfo(material);
  const rules::MercenaryRow& kind = *grown->template_info;
  EXPECT_EQ(Text("material_panel/name"), "");
  // The material keeps what a newcomer has, and the acceptor is drawn again with what it will take.
  EXPECT_EQ(Text("material_panel/level"), "Lv" + std::to_string(grown->level) + ">>1");
  EXPECT_EQ(Text("material_panel/wakeup_after"), "1/" + std::to_string(kind.max_wakeup));
  EXPECT_EQ(Text("material_panel/weapon_after"), "0/30");
  // The colour tells loss from gain: the material's weapon level falls from 5 to 0 here, while the
  // acceptor's rises from 0 to 5 and has another colour.
  EXPECT_EQ(player.Find<engine::Text>("material_panel/weapon_after").text_color(), engine::Color::Rgb(0xEF3D34));
  // The wake-up passed on is capped by the acceptor's own limit: 3 gives "3/5" where the limit is
  // 5, but "2/2" where it is 2.
  EXPECT_EQ(Text("acceptor_panel/wakeup_after"),
            std::to_string(std::min(3, max_wakeup)) + "/" + std::to_string(max_wakeup));
  EXPECT_EQ(Text("acceptor_panel/weapon_after"), "5/30");
  EXPECT_EQ(player.Find<engine::Text>("acceptor_panel/weapon_after").text_color(), engine::Color::Rgb(0x5E8E00));
  // The acceptor's quality sets the price, not the material's.
  const int price = rules::TRANSMIGRATION_COST(taker->template_info->quality);
  EXPECT_EQ(Text("price"), std::to_string(price));
  EXPECT_EQ(Text("transmigrate_btn/desc"), Get("mercenary_trans_start"));

  const int64_t diamonds = Diamonds();
  // A new watch starts empty, so the compare boxes opened while choosing are not counted and
  // exactly one box, the confirmation, is expected.
  const auto& boxes = player.Watch<event::ShowWorldSubPanel>();
  player.Tap("transmigrate_btn");
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.back().panel.name(), "confirm_msgbox");
  player.Tap(kConfirmBoxConfirm);
  // The mirrors hold the outcome only after the server has answered, so nothing is read before
  // this.
  world.Settle();
  EXPECT_EQ(troop().GetMercenaryInfo(acceptor)->weapon_lv, 5);
  EXPECT_EQ(troop().GetMercenaryInfo(acceptor)->exp, 4000);
  EXPECT_EQ(troop().GetMercenaryInfo(material)->wakeup, 1);
  // Compared with the balance read just before the tap, so whatever the player held to begin with
  // does not matter.
  EXPECT_EQ(Diamonds(), diamonds - price);
  // The acceptor alone stays, in the middle, until the button starts anew.
  EXPECT_FALSE(player.FindShown("material_panel"));
  EXPECT_EQ(player.Find("acceptor_panel").position().y, 586);
  EXPECT_FALSE(player.FindShown("acceptor_panel/change_btn"));
  EXPECT_EQ(Text("transmigrate_btn/desc"), Get("mercenary_trans_continue"));
  player.Tap("transmigrate_btn");
  // Still 1: starting anew clears the screen without asking for confirmation.
  EXPECT_EQ(boxes.size(), 1);
  EXPECT_EQ(Text("transmigrate_btn/desc"), Get("mercenary_trans_unchoose"));
  EXPECT_EQ(Text("price"), "0");
  EXPECT_TRUE(player.FindShown("material_panel/unselected"));
  EXPECT_TRUE(player.FindShown("acceptor_panel/unselected"));
}

// Thai alone names the mercenary on its block, with a line break after every fifteen characters; a mark stays
// with the letter that it sits on.
TEST_F(Transmigration, AThaiBlockBreaksItsNameEveryFifteenCharacters) {
  // A second player is needed because the fixture's own one does not run in Thai.
  rig::Player& thai = world.AddPlayer({.lang = "th"});
  rig::EnterWorld(thai);
  const rules::ConfigManager& thai_tables = thai.services().config_manager();
  const rules::MercenaryRow* kind = nullptr;
  for (const rules::MercenaryRow* row : thai_tables.mercenary_library_config) {
    // Counts characters, not bytes. A Thai letter takes three bytes in UTF-8, so a name of 6
    // letters has 18 bytes and would wrongly pass a byte test although it needs no break.
    if (kind == nullptr && engine::utf8::Split(row->name).size() > 15) kind = row;
  }
  ASSERT_NE(kind, nullptr);
  thai.SetUp([&](server::Context& context) { server::AddMercenary(context, kind->ID); });
  thai.Send(pb::QueryTroopInfo{});
  world.Settle();
  Mercenary hired;
  for (const auto& [id, mercenary] : thai.mirrors().troop->GetMercenaryList()) {
    // The hire is found by its kind, since AddMercenary's result is not kept and the instance id
    // is not known here.
    if (mercenary->template_id == kind->ID) hired = mercenary;
  }
  ASSERT_TRUE(hired);
  using Mode = client_constants::MERCENARY_CHOOSE_SHOW_MODE;
  // Opens the screen with the material already in place, so neither the hub nor the picker is
  // needed.
  thai.services().graphic.DispatchEvent(
      event::ShowWorldSubScene{screen::TransmigrationSubScene{Mode::material, hired}});
  world.Settle();
  const std::string shown = thai.Find<engine::Text>("material_panel/name").string();
  EXPECT_EQ(shown, panel_util::autoNewLine(kind->name, 15, "\n"));
  // Makes sure that a break is really there, which the comparison above would not show if both
  // names were unbroken.
  EXPECT_NE(shown.find('\n'), std::string::npos);
}

TEST_F(Transmigration, ARefusedPairKeepsItsChoicesAndChangesNothing) {
  OpenAll(2);
  const int material = Candidates()[0]->instance_id;
  Grow(material, [](pb::MercenaryInfo& one) { one.set_wakeup(3); });
  Enter();
  struct Case {
    int64_t diamonds_given;
    int material_wakeup;
    const char* label;
    const char* prompt;
  };
  // The price is tested before the wake-up.
  const Case cases[] = {
      {0, 1, "mercenary_trans_not_enough_blood_diamond", "resource_specific_not_enough"},
      {1000, 1, "mercenary_trans_start", "mercenary_trans_not_enough_wakeup"},
  };
  // The first case fails on both counts, no diamonds given and a wake-up of 1, and its prompt
  // names the resource, which proves the order of the tests. The second can pay and so gets as far
  // as the wake-up.
  for (const Case& refused : cases) {
    GiveDiamonds(refused.diamonds_given);
    Grow(material, [&](pb::MercenaryInfo& one) { one.set_wakeup(refused.material_wakeup); });
    // Backing out of the picker forgets both sides.
    Choose("material_panel", kFirstCard);
    // This also clears what the previous pass left chosen, so each pass makes its pair from two
    // empty sides.
    player.Tap("acceptor_panel/change_btn");
    player.Tap("back_btn");
    EXPECT_TRUE(player.FindShown("material_panel/unselected")) << refused.prompt;

    Choose("material_panel", kFirstCard);
    Choose("acceptor_panel", kSecondCard);
    // The label follows the price alone: in the second case it already reads as ready to start,
    // though the wake-up will be refused.
    EXPECT_EQ(Text("transmigrate_btn/desc"), Get(refused.label));
    player.TakePrompts();
    // Taken after the grant and the change of wake-up, so that any difference found later comes
    // from the refused attempt.
    const std::string before = ServerState();
    // A dark button still opens the box.
    player.Tap("transmigrate_btn");
    player.Tap(kConfirmBoxConfirm);
    world.Settle();
    EXPECT_THAT(player.TakePrompts(), ElementsAre(refused.prompt));
    EXPECT_THAT(player.wire().Seen<pb::TransmigrateMercenaryRet>(), IsEmpty()) << refused.prompt;
    EXPECT_EQ(ServerState(), before) << refused.prompt;
    EXPECT_TRUE(player.FindShown("material_panel/selected")) << "the choices stay";
    EXPECT_TRUE(player.FindShown("acceptor_panel/selected"));
  }
}

TEST_F(Transmigration, TheFreeEventListsItsKindsWhichThenCostNothing) {
  Open({PERMANENT_MARK::mercenary});
  // Asks the mirror anew at each call, because the game config is queried again during the test.
  const auto window = [&] { return player.mirrors().game_config->getTransmigrationConf(); };
  ASSERT_GT(window().etime, 0);
  Enter();
  EXPECT_FALSE(player.FindShown("activity_btn")) << "outside the event";
  player.Tap("back_btn");

  // Skip takes a span, not a moment: with a start at 1000 and the clock at 400 it skips 610,
  // landing 10 seconds inside the event.
  world.Skip(static_cast<double>(window().stime) + 10 - player.services().time.Now());
  player.Send(pb::GameConfig{});
  world.Settle();
  // A copy, so the list stays the same while later config answers arrive.
  const std::vector<int> free = window().tplIds;
  ASSERT_FALSE(free.empty());
  // One hire of a free kind and one of the library's first kind make the pair for the free
  // transmigration below.
  player.SetUp([&](server::Context& context) {
    server::AddMercenary(context, free.front());
    server::AddMercenary(context, tables().mercenary_library_config.front()->ID);
  });
  player.Send(pb::GameConfig{});
  world.Settle();
  player.Tap({320, 706});
  ASSERT_TRUE(player.FindShown("activity_btn/tip")) << "not yet seen in this run";

  player.Tap("activity_btn");
  const rules::MercenaryRow& last = *tables().mercenary_config.Find(free.back());
  int rows = 0;
  // Each kind's row is counted by its shown "slogan" node, so hidden ones do not add to the sum.
  player.Find("list").ForEachNode([&](engine::Node& node) { rows += node.name() == "slogan" && node.IsShown(); });
  EXPECT_EQ(rows, std::ssize(free));
  // This path finds the row of the last free kind, hence the expected text is built from
  // free.back().
  EXPECT_EQ(Text("list/name"),
            panel_util::FormatParameters(
                Get("name_quality_format"),
                {{"NAME", last.name}, {"QUALITY", Get("mercenary_quality" + std::to_string(last.quality))}}));
  player.Tap("box/close_btn");
  player.Tap("back_btn");
  player.Tap({320, 706});
  // Opening the box once was enough: the tip stays away when the screen is entered again.
  EXPECT_FALSE(player.FindShown("activity_btn/tip"));

  // A listed material costs nothing, whatever the acceptor.
  Choose("material_panel", kSecondCard);
  // The free kind is expected second in the quality order, so it is the material and the other
  // hire the acceptor. With both sides chosen, a price of 0 now means free and not merely
  // incomplete.
  Choose("acceptor_panel", kFirstCard);
  EXPECT_EQ(Text("price"), "0");
  EXPECT_EQ(Text("transmigrate_btn/desc"), Get("mercenary_trans_start"));

  // The box's clock stops at the event's end.
  player.Tap("activity_btn");
  // Lands 10 seconds past the end with the box still open, where a plain difference would be -10;
  // the text must show the time for 0.
  world.Skip(static_cast<double>(window().etime) + 10 - player.services().time.Now());
  world.Step();
  EXPECT_EQ(Text("box/time"), panel_util::GetTimeStr(0));
}

}  // namespace
}  // namespace game
