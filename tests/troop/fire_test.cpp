#include "engine/input/input.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/resource.h"
#include "protocol/troop.pb.h"
#include "roster_test.h"
#include "rules/tables/mercenaries.h"
#include "server/rewards.h"
#include "server/troop/roster.h"
#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/mercenary_sort_panel.h"

namespace game {
namespace {

using client_constants::SORT_TYPE;
using rules::PERMANENT_MARK;
using testing::ElementsAre;
using testing::IsEmpty;

// The middle of the grid's card at that place, counted from 0, while the grid stands at its top.
engine::Vec2 CardAt(int index) {
  const int row = index / 5;
  return {72 + 124 * static_cast<float>(index % 5), 690 - 124 * static_cast<float>(row)};
}

// A player with the dismissal open, by the hub's entry where the lesson presses it.
class Dismissal : public RosterTest {
 protected:
  void Enter(int hires) {
    Open({PERMANENT_MARK::mercenary, PERMANENT_MARK::fire, PERMANENT_MARK::alloc_exp}, hires);
    player.Tap({586, 53});
    player.Tap({320, 478});
    ASSERT_EQ(SubSceneName(), "mercenary_fire_sub_scene");
  }
  // The dismissible ones in the grid's first order.
  MercenaryList Dismissible() {
    MercenaryList list;
    for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
      if (mercenary->formation_info == 0) list.push_back(mercenary);
    }
    MercenarySortPanel::SortList(SORT_TYPE::quality, list);
    return list;
  }
  // The shown number marks, by number, each with the card that it stands on.
  std::map<int, engine::Vec2> Marks() {
    std::map<int, engine::Vec2> marks;
    player.Find<engine::ScrollView>("scroll_view").ForEachNode([&](engine::Node& node) {
      if (node.name() != "choose_mark" || !node.visible()) return;
      const int number = std::stoi(node.Find<engine::Text>("num").string());
      marks[number] = node.WorldBounds().center() + engine::Vec2{38, -38};
    });
    return marks;
  }
  std::string Text(std::string_view path) { return player.Find<engine::Text>(path).string(); }
  int ShownCards() {
    int cards = 0;
    player.Find<engine::ScrollView>("scroll_view").ForEachNode([&](engine::Node& node) {
      if (node.name() == "frame" && node.IsShown()) ++cards;
    });
    return cards;
  }
};

TEST_F(Dismissal, OnlyFreeMercenariesShowAndPicksAreNumberedInTheirOrder) {
  Enter(7);
  // The leader stands in a formation, and so does one hireling now.
  troop().InsertMercenaryToFormation(troop().GetCurFormationId(), Hireling());
  world.Settle();
  player.Tap("back_btn");
  player.Tap({320, 478});
  const MercenaryList free = Dismissible();
  ASSERT_EQ(free.size(), 6);
  EXPECT_EQ(Text("preview_node/title"), player.services().i18n.Get("not_mercenary"));
  EXPECT_EQ(Text("recovery_price"), "0");
  EXPECT_EQ(ShownCards(), 6);

  // Two rows: the second holds one card, and the rest of its places are empty.
  player.Tap(CardAt(6));
  EXPECT_THAT(Marks(), IsEmpty());
  for (int i = 0; i < 5; ++i) player.Tap(CardAt(i));
  EXPECT_EQ(Text("recovery_price"), std::to_string(free[4]->template_info->soul_chip));
  EXPECT_EQ(Text("preview_node/title"), free[4]->template_info->name);
  // The summary's skills stand 170 to the right of their places in the list screen's, clear of the words.
  const engine::Rect words = player.Find("preview_node/skill_node/skill_desc_bg").WorldBounds();
  for (const int slot : {1, 2, 3, 4}) {
    const std::string name = "preview_node/skill_node/skill" + std::to_string(slot);
    EXPECT_EQ(player.Find(name).position().x, 56 + 72 * (slot - 1) + 170) << name;
    EXPECT_FALSE(player.Find(name).WorldBounds().Overlaps(words)) << name;
  }
  // The words stand apart from the soul chips' plate, and beyond the strip (to x 347) that the dismissal lesson
  // lights around it, so that the lesson lights the plate alone.
  EXPECT_GE(words.x - player.Find("recovery_price_bg").WorldBounds().right(), 12);
  EXPECT_GE(words.x, 347);

  // Letting the third go renumbers the last two where they stand; the next pick takes the number after them.
  player.Tap(CardAt(2));
  player.Tap(CardAt(5));
  EXPECT_THAT(Marks(), ElementsAre(std::pair(1, CardAt(0)), std::pair(2, CardAt(1)), std::pair(3, CardAt(3)),
                                   std::pair(4, CardAt(4)), std::pair(5, CardAt(5))));

  // A finger that scrolls picks nothing; one that slides sideways still picks. The content of two rows is 30
  // taller than the view, so the first finger lifts the grid by that much.
  const auto& grid = player.Find<engine::ScrollView>("scroll_view");
  const float top = grid.inner_position().y;
  player.Drag(CardAt(2), CardAt(2) + engine::Vec2{0, 30}, 0.2);
  EXPECT_EQ(Marks().size(), 5);
  world.Run(1);
  const engine::Vec2 lifted{0, grid.inner_position().y - top};
  EXPECT_EQ(lifted.y, 30);
  player.Drag(CardAt(2) + lifted, CardAt(2) + lifted + engine::Vec2{30, 0}, 0.2);
  EXPECT_EQ(Marks().at(6), CardAt(2) + lifted);

  // The settlement sums the soul chips, and seven tenths of the experience of each, rounded up.
  const Mercenary& trained = free[5];
  player.SetUp([](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::RESOURCE_TYPE::exp, 1000)});
  });
  troop().AllocMercenaryExp(trained->instance_id, 1);
  world.Settle();
  ASSERT_GT(trained->exp, 0);
  player.Tap("settlement_btn");
  int64_t chips = 0;
  for (const int i : {0, 1, 3, 4, 5, 2}) chips += free[i]->template_info->soul_chip;
  EXPECT_EQ(Text("choose_num"), "6/99");
  EXPECT_EQ(Text("soul_chip"), std::to_string(chips));
  const int64_t returned = (trained->exp * 7 + 9) / 10;
  EXPECT_EQ(Text("total_exp"), std::to_string(returned));

  const int64_t held = player.mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::soul_chip);
  const int64_t held_exp = player.mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::exp);
  player.Tap("confirm_btn");
  world.Settle();
  EXPECT_THAT(player.TakePrompts(), testing::Contains("fire_mercenary_prompt"));
  EXPECT_EQ(troop().GetCurMercenaryNum(), 2) << "the leader and the member stay";
  EXPECT_EQ(player.mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::soul_chip), held + chips);
  EXPECT_EQ(player.mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::exp), held_exp + returned)
      << "the settlement's experience is paid as it was shown";
  for (const Mercenary& gone : free) EXPECT_EQ(troop().GetMercenaryLibraryCount(gone->template_id), 1);
  // The screen starts again, empty.
  EXPECT_FALSE(player.FindShown("settlement_box"));
  EXPECT_THAT(Marks(), IsEmpty());
  EXPECT_EQ(ShownCards(), 0);
}

TEST_F(Dismissal, ARefusedOrEmptySettlementSendsNothingAndChangesNothing) {
  Enter(2);
  const MercenaryList free = Dismissible();
  const auto fired = [&] { return player.wire().Seen<pb::FireMercenaryRet>().size(); };

  // Nothing picked: the box reads zero, and confirming closes it.
  player.Tap("settlement_btn");
  EXPECT_EQ(Text("choose_num"), "0/99");
  EXPECT_EQ(Text("soul_chip"), "0");
  EXPECT_EQ(Text("total_exp"), "0");
  const size_t sent = player.wire().requests().size();
  player.Tap("confirm_btn");
  EXPECT_FALSE(player.FindShown("settlement_box"));
  EXPECT_EQ(player.wire().requests().size(), sent);

  // A pick that has joined a formation since is refused before anything leaves.
  player.Tap(CardAt(0));
  player.Tap(CardAt(1));
  troop().InsertMercenaryToFormation(troop().GetCurFormationId(), free[1]->instance_id);
  world.Settle();
  player.TakePrompts();
  const std::string before = ServerState();
  player.Tap("settlement_btn");
  player.Tap("confirm_btn");
  world.Settle();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_cant_fire_in_formation"));
  EXPECT_EQ(fired(), 0);
  EXPECT_EQ(ServerState(), before);
  EXPECT_EQ(troop().GetCurMercenaryNum(), 3);

  // The server makes the same checks: a member of a formation, and the leader even out of every formation.
  const auto fire = [&](int64_t id) {
    return player
        .Ask<pb::FireMercenaryRet>(fixture::Message<pb::FireMercenary>("mercenary_id_list: " + std::to_string(id)))
        .result();
  };
  const int64_t leader = troop().GetLeader()->instance_id;
  EXPECT_EQ(fire(free[1]->instance_id), "cant_fire_a_exploring_mercenary");
  EXPECT_EQ(fire(leader), "cant_fire_a_exploring_mercenary");
  uint32_t formations = 0;
  player.SetUp([&](server::Context& context) {
    pb::MercenaryInfo& own = server::OwnMercenary(context, static_cast<int>(leader));
    formations = own.formation_info();
    own.set_formation_info(0);
  });
  const std::string unplaced = ServerState();
  EXPECT_EQ(fire(leader), "cant_fire");
  EXPECT_EQ(ServerState(), unplaced);
  player.SetUp([&](server::Context& context) {
    server::OwnMercenary(context, static_cast<int>(leader)).set_formation_info(formations);
  });

  // Cancel and close keep the picks.
  for (const char* button : {"cancel_btn", "close_btn"}) {
    player.Tap("settlement_btn");
    player.Tap(button);
    EXPECT_FALSE(player.FindShown("settlement_box")) << button;
  }
  EXPECT_EQ(Marks().size(), 2);

  // A finger held still opens the page, and its release still lets the pick go.
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  player.Hold(CardAt(0), 0.4);
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_EQ(Marks().size(), 1);
  player.Hold(CardAt(0), 0.6);
  ASSERT_EQ(opened.size(), 1);
  const auto page = opened.front().panel.As<screen::MercenaryDetailPanel>();
  EXPECT_EQ(page.mode, client_constants::MERCENARY_DETAIL_MODE::fire);
  EXPECT_EQ(page.id, free[0]->instance_id);
  EXPECT_EQ(Marks().size(), 2);
}

TEST_F(Dismissal, PicksStopAtNinetyNineWhileThePreviewFollowsEveryTouch) {
  Enter(100);
  const MercenaryList free = Dismissible();
  ASSERT_EQ(free.size(), 100);
  auto& view = player.Find<engine::ScrollView>("scroll_view");
  const float top = view.size().height - view.inner_size().height;
  for (int row = 0; row < 20; ++row) {
    // This row as near the grid's top as the list lets it come.
    view.ScrollTo({0, top + 124 * static_cast<float>(row)});
    world.Step();
    const float risen = view.inner_position().y - top;
    for (int column = 0; column < 5; ++column) player.Tap(CardAt(row * 5 + column) + engine::Vec2{0, risen});
  }
  EXPECT_EQ(Marks().size(), 99);
  player.Tap("settlement_btn");
  EXPECT_EQ(Text("choose_num"), "99/99");
  player.Tap("close_btn");
  EXPECT_EQ(Text("preview_node/title"), free[99]->template_info->name);
  EXPECT_EQ(Text("recovery_price"), std::to_string(free[99]->template_info->soul_chip));
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
}

}  // namespace
}  // namespace game
