/*
 * Plays the troop screens through a simulated player: a test opens features and hires mercenaries,
 * taps fixed points or named widgets, and compares what is shown with the troop data behind it.
 * The tab at {586, 53} opens the hub, whose rows lead on to the library, the dismissal and the
 * list, so a test has to pass through the hub before it taps a row. Screens move over several
 * steps, which is why a raised event is followed by a settle wherever the test goes on to read the
 * scene. The order of the list is checked apart from all this, on records made by hand.
 */
#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/game_config.h"
#include "logic/user.h"
#include "protocol/game_config.pb.h"
#include "protocol/reward.pb.h"
#include "roster_test.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "scene/main_sub_scene.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/mercenary/mercenary_sort_panel.h"

namespace game {
namespace {

using client_constants::SORT_TYPE;
using rules::PERMANENT_MARK;
using testing::ElementsAre;
using Roster = RosterTest;

std::string Text(rig::Player& player, std::string_view path) { return player.Find<engine::Text>(path).string(); }

// Leaving each of the feature's screens hides its host; the list, levelling and transmigration hosts hide their
// panel too, while the hub, dismissal and library panels keep their own visibility.
TEST_F(Roster, EachHostHidesItselfAndOnlySomeHideTheirPanel) {
  OpenAll();
  const struct {
    ScreenRequest request;
    bool panel_hidden = false;
  } kHosts[] = {
      {ScreenRequest(screen::MercenarySubScene{}), false},
      {ScreenRequest(screen::MercenaryListSubScene{}), true},
      {ScreenRequest(screen::MercenaryFireSubScene{}), false},
      {ScreenRequest(screen::MercenaryLibrarySubScene{}), false},
      {ScreenRequest(screen::MercenaryLevelupSubScene{}), true},
      {ScreenRequest(screen::TransmigrationSubScene{}), true},
  };
  for (const auto& [request, panel_hidden] : kHosts) {
    Raise(event::ShowWorldSubScene{request});
    world.Settle();
    const auto& scene = dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene());
    // Both references are taken while this host is the current one, since after the switch the
    // scene answers with the main host. They are read again after leaving, so the test relies on a
    // host that is hidden and not destroyed.
    SubScene& host = *scene.sub_scenes().GetCurSubScene();
    ASSERT_EQ(host.GetName(), request.name());
    engine::Node& panel = *host.GetRootNode()->children().front();
    // Without this the check after leaving would also pass for a panel that had never been
    // visible.
    ASSERT_TRUE(panel.visible()) << request.name();
    Raise(event::ShowWorldSubScene{screen::MainSubScene{}});
    world.Settle();
    EXPECT_FALSE(host.GetRootNode()->visible()) << request.name();
    EXPECT_EQ(panel.visible(), !panel_hidden) << request.name();
  }
}

TEST_F(Roster, TheMercenaryTabOpensTheHubWhoseRowsLeadOnOrRefuse) {
  // The same tap is made before and after the mark opens: at first it brings one prompt and no
  // hub, then the hub and its music.
  player.Tap({586, 53});
  EXPECT_THAT(player.TakePrompts(), ElementsAre("feature_unlock"));
  Open({PERMANENT_MARK::mercenary});
  player.Tap({586, 53});
  EXPECT_EQ(SubSceneName(), "mercenary_sub_scene");
  EXPECT_EQ(player.services().audio_manager.GetCurrentMusic(), "mercenary");

  // Locked or without a weapon, the hub stays.
  for (const engine::Vec2 entry : {engine::Vec2{320, 478}, engine::Vec2{320, 592}}) {
    player.Tap(entry);
    // Exactly one prompt is expected in each round, so the prompts of the round before must have
    // been taken already.
    EXPECT_THAT(player.TakePrompts(), ElementsAre("feature_unlock"));
    EXPECT_EQ(SubSceneName(), "mercenary_sub_scene");
  }
  player.Tap({320, 820});
  EXPECT_EQ(SubSceneName(), "mercenary_list_sub_scene");
  player.Tap("back_btn");
  EXPECT_EQ(SubSceneName(), "mercenary_sub_scene");
  // The hub, opened from the list, empties the way back: back now leads home.
  Raise(event::HideWorldSubScene{});
  EXPECT_EQ(SubSceneName(), "main_sub_scene");
}

TEST_F(Roster, TheTransmigrationRowCountsDownTheFreeEventOnlyWhileItRuns) {
  Open({PERMANENT_MARK::mercenary});
  // The window and the clock are read through lambdas, because the loop moves the time and sends
  // new settings; a value kept from the start would be stale in the second round.
  const auto window = [&] { return player.mirrors().game_config->getTransmigrationConf(); };
  const auto now = [&] { return player.services().time.Now(); };
  ASSERT_GT(window().etime, 0);
  // Outside the window first, then inside it, each with the settings that the server sends anew.
  for (const bool inside : {false, true}) {
    // The target comes from the settings held before this round's own send. The first round goes
    // ten seconds past the end; the second aims ten seconds past the start of the window received
    // in the first.
    const double to = inside ? static_cast<double>(window().stime) + 10 : static_cast<double>(window().etime) + 10;
    // Time only moves forward here. With the clock at 400 and an end of 1000 the target is 1010
    // and 610 seconds are skipped; a target already behind the clock skips nothing.
    if (now() < to) world.Skip(to - now());
    player.Send(pb::GameConfig{});
    // The hub is left and entered again after the settings arrive, so that its row is checked as a
    // fresh visit shows it.
    Raise(event::ShowWorldSubScene{screen::MainSubScene{}});
    player.Tap({586, 53});
    ASSERT_EQ(player.FindShown("transmigration/time_text") != nullptr, inside) << inside;
    EXPECT_EQ(player.Find("transmigration/item_name").position(),
              inside ? engine::Vec2(100, 26) : engine::Vec2(155, 27));
    if (!inside) continue;
    world.Run(1);
    // The rest is worked out after the run and with no step before the label is read, or the two
    // could lie a second apart.
    const double left = static_cast<double>(window().etime) - now();
    EXPECT_EQ(Text(player, "transmigration/time_text"),
              player.services().i18n.Format("transmigration_time_text", {panel_util::GetTimeStr(left)}));
  }
}

TEST_F(Roster, TheLibraryAndTheDismissalHideOnlyThemselvesWhenTheyGo) {
  OpenAll(2);
  player.Tap({586, 53});
  // Each entry, and a widget that stands one or two below the screen's root.
  const std::tuple<engine::Vec2, const char*, int> kScreens[] = {{{320, 364}, "quality_desc", 2},
                                                                 {{320, 478}, "recovery_price_bg", 1}};
  for (const auto& [entry, inside, depth] : kScreens) {
    player.Tap(entry);
    ASSERT_TRUE(player.FindShown(inside)) << inside;
    const engine::Node* panel = &player.Find(inside);
    // Climbs from the widget to the screen's root: two steps from quality_desc, one from
    // recovery_price_bg. The pointer is taken before the back tap, when the widget is known to be
    // shown.
    for (int up = 0; up < depth; ++up) panel = panel->parent();
    player.Tap("back_btn");
    EXPECT_FALSE(player.FindShown(inside)) << inside;
    EXPECT_TRUE(panel->visible()) << inside << ": the screen's own root stays as it was";
  }
}

// The leader's own figure takes a bonus at once, also while the leader rests outside the current formation,
// where the list screen still shows it.
TEST_F(Roster, ARestingLeadersBattlePointsTakeItsBonusAtOnce) {
  OpenAll(1);
  const int formation = troop().GetCurFormationId();
  // The hireling joins before the leader rests, so the formation still has a member once the
  // leader has gone.
  troop().InsertMercenaryToFormation(formation, Hireling());
  world.Settle();
  const int leader = troop().GetLeader()->instance_id;
  troop().RestMercenary(formation, leader);
  world.Settle();
  ASSERT_FALSE(Troop::MercenaryIsInFormation(*troop().GetLeader(), formation));
  // The figure is copied as a number, because it is compared with the leader's figure after the
  // reward has changed it.
  const int64_t before = troop().GetLeader()->battle_point;
  player.wire().Forge(fixture::Message<pb::RewardInfoList>("source: 13 reward_info_list { id: 6 param1: 1000 }"));
  EXPECT_GT(troop().GetLeader()->battle_point, before);
  // The lookup by id and the leader's own accessor have to agree, or a screen that reads the one
  // would differ from a screen that reads the other.
  EXPECT_EQ(troop().GetMercenaryInfo(leader)->battle_point, troop().GetLeader()->battle_point);
}

TEST_F(Roster, TheFormationMarkFollowsTheRoomThatTheRosterCouldFill) {
  Open({PERMANENT_MARK::mercenary}, 3);
  player.Tap({586, 53});
  const auto capacity = troop().GetFormationCapacity();
  ASSERT_GT(capacity, troop().GetExploringMercenaryNum());
  EXPECT_TRUE(player.FindShown("formation/tipbg"));
  // The other tab's event comes first, while the mark is still shown. In the reverse order the
  // mark would be gone already and the check that it stays would have nothing to look at.
  Raise(event::RemindWorldSubScene{event::RemindWorldSubScene::kRecruitTab, false});
  EXPECT_TRUE(player.FindShown("formation/tipbg")) << "another tab's mark";
  Raise(event::RemindWorldSubScene{event::RemindWorldSubScene::kMercenaryTab, false});
  EXPECT_FALSE(player.FindShown("formation/tipbg"));
}

TEST_F(Roster, TheListSortsSelectsAndOpensAPageOnlyForAStillFinger) {
  OpenAll(6);
  player.Tap({586, 53});
  player.Tap({320, 820});
  // The leader's title comes from GetLeaderName and a hireling's from its template, so the title
  // checks below choose between the two.
  const auto first = [&] { return troop().GetLeaderName(); };
  // The first time the order is quality, with the leader first, chosen and previewed.
  EXPECT_EQ(Text(player, "preview_node/title"), first());
  EXPECT_EQ(Text(player, "mercenary_num"),
            std::to_string(troop().GetCurMercenaryNum()) + "/" + std::to_string(troop().GetCampCapacity()));

  player.Tap("sort_btn");
  for (const char* button : {"bp_btn", "wakeup_btn", "quality_btn", "level_btn", "time_btn"}) {
    const auto& pictures = player.Find<engine::Button>(button);
    EXPECT_EQ(pictures.picture(),
              std::string(button) == "quality_btn" ? "button/buttonbg_3.png" : "button/buttonbg_1.png")
        << button << ": the order now in force wears the pressed picture";
  }
  player.Tap("bp_btn");
  std::vector<int64_t> shown;
  MercenaryList roster;
  for (const auto& [id, mercenary] : troop().GetMercenaryList()) roster.push_back(mercenary);
  // Sorting with the same routine makes this a check of what the screen shows; whether the order
  // itself is right is left to the SortOrders test.
  MercenarySortPanel::SortList(SORT_TYPE::bp, roster);
  EXPECT_EQ(Text(player, "sort_btn/desc"), player.services().i18n.Get("mercenary_sort_type1"));
  EXPECT_EQ(Text(player, "preview_node/title"),
            roster.front()->is_leader ? first() : roster.front()->template_info->name);

  // A touch chooses the card; only one held still for more than half a second opens its page.
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  auto& input = player.engine().input();
  // The card at x 196 is the second of the first row, 72 + 124, hence roster[1] below. The finger
  // rests 0.7 seconds, long enough for the page, but it has moved 21 units, so it may only choose
  // the card.
  input.BeginTouch(1, {196, 690});
  input.MoveTouch(1, {217, 690});
  world.Run(0.7);
  input.EndTouch(1, {217, 690});
  world.Settle();
  EXPECT_EQ(Text(player, "preview_node/title"), roster[1]->is_leader ? first() : roster[1]->template_info->name);
  player.Hold({196, 690}, 0.4);
  // Covers both touches so far: the long one that moved and the still one of 0.4 seconds.
  EXPECT_TRUE(opened.empty());
  player.Hold({196, 690}, 0.6);
  ASSERT_EQ(opened.size(), 1);
  const auto page = opened.front().panel.As<screen::MercenaryDetailPanel>();
  EXPECT_EQ(page.id, roster[1]->instance_id);
  EXPECT_EQ(page.mode, client_constants::MERCENARY_DETAIL_MODE::list);
  // This back closes the page; the one after it leaves the list for the hub.
  player.Tap("back_btn");

  // The order outlives leaving the list.
  player.Tap("back_btn");
  player.Tap({320, 820});
  EXPECT_EQ(Text(player, "sort_btn/desc"), player.services().i18n.Get("mercenary_sort_type1"));
  // Opening the sort box and closing it without a choice keeps the order as well.
  player.Tap("sort_btn");
  player.Tap("close_btn");
  EXPECT_EQ(Text(player, "sort_btn/desc"), player.services().i18n.Get("mercenary_sort_type1"));
}

TEST_F(Roster, ThePreviewsButtonsAboveTheListActOnTheChosenCardWhereTheLessonsPress) {
  OpenAll(3);
  player.Tap({586, 53});
  player.Tap({320, 820});
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  player.Tap({575, 805});
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.back().panel.name(), "destiny_forge_panel") << "the leader, chosen first, forges its destiny";
  // The forge box closes where the lesson closes it.
  player.Tap({593, 892});
  // In the order by quality the leader stands first, so the second card is a hireling's, and the
  // wake-up box must open for that one.
  player.Tap({196, 690});
  player.Tap({65, 805});
  // A count of two also shows that the short tap on the card opened no page of its own.
  ASSERT_EQ(opened.size(), 2);
  EXPECT_NE(opened.back().panel.As<screen::MercenaryWakeupPanel>().mercenary_id, troop().GetLeader()->instance_id);
}

// Both grids stand their cards in a grid of places that reaches the view's bottom: every place that no card fills
// holds a faint socket, which chooses nothing when tapped.
TEST_F(Roster, TheRosterAndTheDismissalFillTheirGridsEmptyPlacesWithSockets) {
  OpenAll(7);
  for (const auto& [entry, screen] : {std::pair(engine::Vec2{320, 820}, "mercenary_list_sub_scene"),
                                      std::pair(engine::Vec2{320, 478}, "mercenary_fire_sub_scene")}) {
    SCOPED_TRACE(screen);
    player.Tap({586, 53});
    player.Tap(entry);
    ASSERT_EQ(SubSceneName(), screen);
    auto& view = player.Find<engine::ScrollView>("scroll_view");
    std::vector<std::pair<long, long>> cards;
    std::vector<std::pair<long, long>> sockets;
    view.ForEachNode([&](engine::Node& node) {
      // Only shown nodes count, which leaves out a hidden template. Each card is counted by its
      // frame alone, so it enters the list once.
      if (!node.IsShown() || (node.name() != "frame" && node.name() != "socket")) return;
      // Rounded to whole units, so that the places can be compared exactly further down.
      const engine::Vec2 centre = node.WorldBounds().center();
      (node.name() == "frame" ? cards : sockets).emplace_back(std::lround(centre.x), std::lround(centre.y));
    });
    // Seven hired and the leader make eight in the roster. Either grid must show at least seven
    // cards, and fewer than ten leave the second row unfinished.
    ASSERT_GE(cards.size(), 7U);
    ASSERT_LT(cards.size(), 10U) << "a row and part of one";
    // Whole rows of five from the first card's place, each place held by a card or a socket and never by both,
    // down to where no further row would fit in the view.
    std::vector<std::pair<long, long>> held = cards;
    // Cards and sockets go into one sorted list with duplicates kept, so a place held by both
    // appears twice and fails the comparison with the expected places.
    held.insert(held.end(), sockets.begin(), sockets.end());
    std::ranges::sort(held);
    const long lowest = std::ranges::min(held, {}, [](const auto& place) { return place.second; }).second;
    const long bottom = std::lround(view.WorldBounds().y);
    // The y axis points up, so the lowest row has the smallest y, and 54 below its centre is taken
    // as its edge. With the lowest row at 318, another would end at 318 - 124 - 54 = 140, which
    // must lie under the view's bottom.
    EXPECT_LT(lowest - 124 - 54, bottom) << "room for another row was left bare";
    EXPECT_GE(lowest - 54, bottom - 30) << "the sockets stay within the view's content";
    std::vector<std::pair<long, long>> places;
    // Steps down from the first row at 690. A lowest row of 318 gives the rows 690, 566, 442 and
    // 318, twenty places in all.
    for (long y = 690; y >= lowest; y -= 124) {
      for (long x = 72; x <= 72 + 4 * 124; x += 124) places.emplace_back(x, y);
    }
    std::ranges::sort(places);
    EXPECT_EQ(held, places);

    const std::string title = Text(player, "preview_node/title");
    // The last place of the lowest row, at x 568. With fewer than ten cards even the second row's
    // fifth place is free, so this tap meets a socket.
    player.Tap({72 + 4 * 124, static_cast<float>(lowest)});
    EXPECT_EQ(Text(player, "preview_node/title"), title) << "a socket is no card";
    player.Tap("back_btn");
  }
}

TEST_F(Roster, ALongRosterRecyclesSixRowsAndReachesItsLastCard) {
  OpenAll(30);
  ASSERT_EQ(troop().GetCurMercenaryNum(), 31);
  player.Tap({586, 53});
  player.Tap({320, 820});
  auto& view = player.Find<engine::ScrollView>("scroll_view");
  int cards = 0;
  // Counts hidden frames too, so the number is that of the card nodes that exist and not of those
  // in sight.
  view.ForEachNode([&](engine::Node& node) { cards += node.name() == "frame" ? 1 : 0; });
  EXPECT_EQ(cards, 30 + 1) << "six rows, and the hidden template";

  player.Drag({320, 300}, {320, 900}, 0.3);
  // Thirty-one cards need seven rows and only six exist, so the end can be reached only when a row
  // is used again for other cards.
  view.ScrollToEnd();
  world.Run(1);
  MercenaryList roster;
  for (const auto& [id, mercenary] : troop().GetMercenaryList()) roster.push_back(mercenary);
  MercenarySortPanel::SortList(SORT_TYPE::quality, roster);
  // The 31st stands alone in its row, at the first column, just above the grid's bottom.
  const engine::Vec2 last = {72, view.WorldBounds().y + 20 + 124 / 2.0F + 10};
  player.Tap(last);
  // By quality the leader is first, so the last card is a hireling's and its title is the
  // template's name.
  EXPECT_EQ(Text(player, "preview_node/title"), roster.back()->template_info->name);
}

struct Order {
  SORT_TYPE type;
  // Battle points, wake-up, quality, level, joining time, template; the leader's first.
  std::vector<std::array<int, 6>> records;
  // Template ids in the order wanted after sorting; the leader's is 99 in every case.
  std::vector<int> expected;
};

TEST(SortOrders, PutTheHigherFirstThenTheLowerTemplateAndTheLeaderFirstOnlyByQuality) {
  // By quality the leader leads with a 1 against two 6s, and the tie falls to template 1 before 2.
  // By battle points the same leader comes last. By wake-up, 3 puts template 5 before template 1
  // with its 2, so the template settles ties only. By time the later 300 stands before 100.
  const Order orders[] = {
      {SORT_TYPE::quality, {{1, 1, 1, 1, 1, 99}, {9, 1, 6, 1, 1, 2}, {9, 1, 6, 1, 1, 1}}, {99, 1, 2}},
      {SORT_TYPE::bp, {{1, 1, 1, 1, 1, 99}, {9, 1, 6, 1, 1, 2}, {9, 1, 6, 1, 1, 1}}, {1, 2, 99}},
      {SORT_TYPE::wakeup, {{1, 1, 1, 1, 1, 99}, {9, 3, 6, 1, 1, 5}, {9, 2, 6, 1, 1, 1}}, {5, 1, 99}},
      {SORT_TYPE::level, {{1, 1, 1, 9, 1, 99}, {9, 3, 6, 4, 1, 5}, {9, 2, 6, 4, 1, 1}}, {99, 1, 5}},
      // Recruited together, by template.
      {SORT_TYPE::time, {{1, 1, 1, 1, 100, 99}, {9, 3, 6, 4, 300, 5}, {9, 2, 6, 4, 300, 1}}, {1, 5, 99}},
  };
  for (const Order& order : orders) {
    // Sized once and never grown, because each mercenary points into this vector and a
    // reallocation would leave those pointers dangling. It is declared before the list and so
    // outlives it.
    std::vector<rules::MercenaryRow> rows(order.records.size());
    MercenaryList list;
    for (size_t i = 0; i < order.records.size(); ++i) {
      const auto& [bp, wakeup, quality, level, joined, id] = order.records[i];
      rows[i].ID = id;
      rows[i].quality = quality;
      auto mercenary = std::make_shared<MercenaryInfo>();
      mercenary->battle_point = bp;
      mercenary->wakeup = wakeup;
      mercenary->level = level;
      mercenary->join_time = joined;
      mercenary->is_leader = i == 0;
      mercenary->template_info = &rows[i];
      list.push_back(mercenary);
    }
    MercenarySortPanel::SortList(order.type, list);
    std::vector<int> ids;
    for (const Mercenary& mercenary : list) ids.push_back(mercenary->template_info->ID);
    EXPECT_EQ(ids, order.expected) << rules::NameOf(order.type);
  }
  // An empty list is accepted and stays empty.
  MercenaryList empty;
  MercenarySortPanel::SortList(SORT_TYPE::bp, empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace game
