/*
 * Plays the formation editor by touches at screen points and compares what the troop model holds,
 * what the editor panel holds and what the screen shows. Every test but the last starts with
 * Prepare, which sets the account up on the server and fills formation 1; OpenEditor then taps
 * from the camp to the editor. A drag in arrange mode changes the panel's working order first and
 * reaches the troop when the arrange button ends the mode, so tests read both sides. Requests,
 * prompts and events are gathered along the way to show what was sent and what was not.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/input/input.h"
#include "engine/text/fonts.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "protocol/game_config.pb.h"
#include "protocol/troop.pb.h"
#include "roster_test.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/skills.h"
#include "scene/mercenary_sub_scenes.h"
#include "server/rewards.h"
#include "server/troop/roster.h"
#include "server/wallet.h"
#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/mercenary_formation_panel.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Vec2 = engine::Vec2;

// One id for the touches a test drives by hand. Begin, move and end have to carry the same id to
// count as a single finger's gesture.
constexpr int kFinger = 7;

// Slot centres on the screen: the first row's middle stands at 685, and 270 higher in arrange mode.
Vec2 Slot(int slot, bool arranging = false) {
  // Slots count from 1, five to a row, hence the minus 1. Slot 6 gives row 1 and column 0, so it
  // stands at 72, 561 in normal mode and at 72, 831 in arrange mode; y grows upwards, so later
  // rows have the smaller y.
  const int row = (slot - 1) / 5;
  const int column = (slot - 1) % 5;
  return {72 + 124.0F * static_cast<float>(column), (arranging ? 955 : 685) - 124.0F * static_cast<float>(row)};
}

// Members reads the order the troop model holds, and editor() gives the panel on the screen. The
// two differ between a drop and the end of arrange mode, so a test has to choose which one it
// means.
class FormationTest : public RosterTest {
 protected:
  // Every feature open, so many places in each formation and so many hires, of whom the first formation takes
  // enough to have `members`.
  void Prepare(int capacity, int hires, int members) {
    OpenAll(hires);
    player.SetUp([&](server::Context& context) {
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {server::MakeReward(rules::REWARD_TYPE::formation_capacity, capacity)});
    });
    // SetUp works on the server's state, so a request and its replies come before the client's
    // troop is read. Without them Fill could still work with the capacity from before the grant.
    player.Send(pb::GameConfig{});
    world.Settle();
    Fill(1, members);
  }
  // Tops the formation up to `members` in all and counts those already there: with one member
  // present, Fill(1, 2) adds one. Mercenaries are taken in the order of the troop's list.
  void Fill(int formation, int members) {
    for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
      if (troop().GetExploringMercenaryNum(formation) >= members) break;
      if (Troop::MercenaryIsInFormation(*mercenary, formation)) continue;
      troop().InsertMercenaryToFormation(formation, id);
      // Settled after each insertion, so that the count tested at the top of the loop includes the
      // one just made. Otherwise the loop could ask for more than `members`.
      world.Settle();
    }
    // Too few hires or too small a capacity shows here, before a test goes on to count slots that
    // were not filled.
    ASSERT_EQ(troop().GetExploringMercenaryNum(formation), members);
  }
  // Instance ids in the formation's order, so the member of slot n is at index n - 1.
  std::vector<int> Members(int formation) {
    std::vector<int> ids;
    for (const Mercenary& member : troop().GetFormationMercenaryList(formation)) ids.push_back(member->instance_id);
    return ids;
  }
  // From the camp, by the mercenary tab and the hub's formation row, as the lessons go.
  void OpenEditor() {
    player.Tap({586, 53});
    player.Tap({320, 934});
    ASSERT_EQ(SubSceneName(), "formation_sub_scene");
  }
  // Looked up anew at each call, because a visit to another sub scene may change what is current.
  // The casts are to references and throw std::bad_cast when the formation sub scene is not the
  // one showing, so call it only while the editor is open.
  MercenaryFormationPanel& editor() {
    const auto& scene = dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene());
    auto* host = scene.sub_scenes().GetCurSubScene();
    return dynamic_cast<FormationSubScene&>(*host).panel();
  }
  // The value as drawn, not as the model computes it, which lets a test catch a screen that was
  // not refreshed.
  std::string Value(const std::string& property) { return player.Find<engine::Text>(property + "/value").string(); }

  // A member held until it lifts, dragged there in small steps, and let go once the gap has followed.
  void LiftAndDrop(Vec2 from, Vec2 to) {
    engine::Input& input = player.engine().input();
    input.BeginTouch(kFinger, from);
    // Longer than the 0.2 s after which a held card lifts. With a shorter wait the moves below
    // would not carry a card.
    world.Run(0.3);
    // Steps of at most 10 points. From slot 2 to slot 6 in arrange mode it is 124 left and 124
    // down, about 175.4, which makes 18 steps of some 9.7 points. Equal ends give no step at all,
    // so the loop's division by `steps` is not reached with zero.
    const int steps = static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / 10));
    for (int step = 1; step <= steps; ++step) {
      // Each position is computed from `from` and not from the last one, so rounding does not add
      // up and the last step lands on `to`.
      input.MoveTouch(kFinger, from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
      world.Step();
    }
    world.Run(0.2);
    input.EndTouch(kFinger, to);
    world.Settle();
  }
  // The picker's first card, and the compare box's confirm once its lock has let go.
  void Confirm() {
    // Both taps go to fixed points, so the picker must be open and have at least one candidate.
    player.Tap({73, 940});
    world.Run(1);
    player.Tap({584, 446});
  }
  // The texts of that name that show now, in drawing order.
  std::vector<std::string> ShownTexts(const std::string& name) {
    // Several nodes share a name, for example one status line per listed mercenary, so the whole
    // running scene is walked. Hidden nodes are left out: an empty result means that nothing of
    // that name can be seen.
    std::vector<std::string> texts;
    player.engine().stage().running_scene()->ForEachNode([&](engine::Node& node) {
      const auto* text = dynamic_cast<const engine::Text*>(&node);
      if (text != nullptr && node.name() == name && node.IsShown()) texts.push_back(text->string());
    });
    return texts;
  }
};

TEST_F(FormationTest, TheLessonsTouchesFillTheEmptySlotsAndOpenTheHelp) {
  // One member among five places leaves slots 2 to 5 empty. The touch points below are not the
  // slots' exact centres but fall inside them: 188, 690 in slot 2, whose centre is 196, 685, and
  // 320, 690 in slot 3.
  Prepare(5, 4, 1);
  OpenEditor();
  int marked = 0;
  player.Find("scroll_view").ForEachNode([&](engine::Node& node) {
    marked += node.IsShown() && node.name() == "socket";
  });
  EXPECT_EQ(marked, 0) << "the places beyond the shown slots hold nothing";
  // Watching has to begin before the tap. The reference stays bound to the growing list, so events
  // that come later can be read through it.
  const auto& opened = player.Watch<event::ShowWorldSubScene>();
  player.Tap({188, 690});
  EXPECT_EQ(SubSceneName(), "mercenary_choose_sub_scene");
  const auto picker = opened.back().sub_scene.As<screen::MercenaryChooseSubScene>();
  // An instance id of 0 says that the slot was empty and nobody is to be replaced; the position
  // counts from 1 like the slots.
  EXPECT_EQ(picker.src_instance_id, 0);
  EXPECT_EQ(picker.src_position, 2);
  EXPECT_EQ(picker.formation_id, 1);
  Confirm();
  ASSERT_EQ(SubSceneName(), "formation_sub_scene") << "the confirm closes the picker";
  const std::vector<int> members = Members(1);
  ASSERT_EQ(members.size(), 2U);
  // The pick joins behind the one member there was, so it is at index 1 and in slot 2, the slot
  // that was tapped.
  EXPECT_EQ(editor().card_at(2).mercenary_id(), members[1]);
  EXPECT_EQ(editor().cur_mercenary_pos(), 2);

  // With two members in, slot 3 is the next empty one. This visit ends without a pick, to show
  // that the back button leads to the editor as the confirm does.
  player.Tap({320, 690});
  EXPECT_EQ(SubSceneName(), "mercenary_choose_sub_scene");
  player.Tap("back_btn");
  ASSERT_EQ(SubSceneName(), "formation_sub_scene");

  player.Tap({320, 171});
  // Compared with the text looked up by its key, so that new wording in the language files does
  // not break the test.
  EXPECT_EQ(player.Find<engine::Text>("scrollview/desc1").string(),
            player.services().i18n.Get("formation_explain_panel_desc1"));
  EXPECT_EQ(player.Find<engine::Text>("scrollview/dodge/type_name").string(),
            player.services().i18n.Get("formation_explain_panel_dodge"));
  player.Tap("close_btn");
  EXPECT_FALSE(player.FindShown("scrollview/desc1"));
}

TEST_F(FormationTest, ADragTakesTheMemberOutAndPutsItInWhereItIsDropped) {
  // Seven members in eight places fill the first row and slots 6 and 7 of the second, so the drag
  // below goes from one row to the other with a member still behind the target.
  Prepare(8, 8, 7);
  const std::vector<int> before = Members(1);
  const auto& adjusted = player.Watch<event::UpdateExploringMerceanryPosition>();
  OpenEditor();
  player.Tap("arrange_mercenary_pos_btn");
  ASSERT_TRUE(editor().arranging());

  LiftAndDrop(Slot(2, true), Slot(6, true));
  // The member of slot 2 is taken out, those of slots 3 to 6 each move up by one, and it goes in
  // at slot 6. The order 1 2 3 4 5 6 7 becomes 1 3 4 5 6 2 7, and slots 1 and 7 keep their
  // members.
  const std::vector<int> moved = {before[0], before[2], before[3], before[4], before[5], before[1], before[6]};
  EXPECT_THAT(editor().working_order(), ElementsAreArray(moved)) << "no swap: the cards between close up";
  EXPECT_EQ(editor().card_at(6).mercenary_id(), before[1]);
  EXPECT_EQ(editor().cur_mercenary_pos(), 6);
  EXPECT_EQ(Members(1), before) << "nothing is sent by a drop";

  // In arrange mode the back button drops the working order and returns to normal mode; the editor
  // stays open.
  player.Tap("back_btn");
  EXPECT_FALSE(editor().arranging());
  EXPECT_THAT(editor().working_order(), ElementsAreArray(before));
  EXPECT_EQ(editor().card_at(2).mercenary_id(), before[1]);

  // Unchanged, leaving arrange mode sends nothing.
  player.Tap("arrange_mercenary_pos_btn");
  player.Tap("arrange_mercenary_pos_btn");
  EXPECT_THAT(adjusted, IsEmpty());

  // The same drag again, ended this time by the arrange button, which sends the order that the
  // back button threw away.
  player.Tap("arrange_mercenary_pos_btn");
  LiftAndDrop(Slot(2, true), Slot(6, true));
  player.Tap("arrange_mercenary_pos_btn");
  EXPECT_EQ(Members(1), moved);
  // One update for the whole visit, although five slots changed hands. The unchanged visit and the
  // abandoned one added none.
  ASSERT_EQ(adjusted.size(), 1U);
  EXPECT_EQ(adjusted.back().mode, MERCENARY_TO_FORMATION::moving);
}

TEST_F(FormationTest, OnlyAHoldOfAFifthOfASecondLiftsAndADropOutsideTheMembersKeepsTheGap) {
  Prepare(8, 8, 7);
  const std::vector<int> before = Members(1);
  OpenEditor();
  player.Tap("arrange_mercenary_pos_btn");

  // 0.1 s stays below the lifting time and 0.35 s passes it. Both leave the touched slot chosen
  // and the order as it was, the first as a tap, the second as a drop in the card's own place.
  player.Hold(Slot(3, true), 0.1);
  EXPECT_EQ(editor().cur_mercenary_pos(), 3);
  player.Hold(Slot(4, true), 0.35);
  EXPECT_EQ(editor().cur_mercenary_pos(), 4) << "lifted and let go in place";
  EXPECT_THAT(editor().working_order(), ElementsAreArray(before));

  // The last member past the others, and below the rows.
  LiftAndDrop(Slot(7, true), Slot(9, true));
  // Slot 7 stands at 196, 831. The drop before this one ended at 444, 831, two columns past the
  // last member, and this one ends 231 points straight below. In both the gap stays at place 7,
  // the end of the members.
  LiftAndDrop(Slot(7, true), {196, 600});
  EXPECT_THAT(editor().working_order(), ElementsAreArray(before));
  EXPECT_EQ(editor().card_at(7).mercenary_id(), before[6]);
  EXPECT_EQ(editor().cur_mercenary_pos(), 7);
}

TEST_F(FormationTest, RestTakesTheChosenMemberOutOnceForTwoQuickPresses) {
  Prepare(5, 5, 5);
  const std::vector<int> before = Members(1);
  OpenEditor();
  player.Tap("arrange_mercenary_pos_btn");
  player.Tap(Slot(3, true));
  // Forgets what was sent while opening and choosing, so that the count below covers the two
  // presses alone.
  player.wire().ForgetTraffic();
  player.Tap("rest_btn");
  // The second press comes while the first still holds the lock. Four members are left by then, so
  // the rule of at least one member would not stop it; the single request shows the lock at work.
  world.Run(0.3);
  player.Tap("rest_btn");
  EXPECT_EQ(player.wire().Seen<pb::RestMercenary>().size(), 1U);
  EXPECT_EQ(Members(1), (std::vector{before[0], before[1], before[3], before[4]}));
  EXPECT_THAT(editor().working_order(), ElementsAreArray(Members(1)));
  // The chosen position stays at 3, and the member who moved up from slot 4 is now the chosen one.
  EXPECT_EQ(editor().cur_mercenary_pos(), 3);
  EXPECT_EQ(editor().cur_mercenary_id(), before[3]);
  EXPECT_EQ(editor().card_at(5).mercenary_id(), 0) << "the last slot is empty again";

  // The lock follows the server's clock, which the replies set in whole seconds.
  world.Run(1.5);
  player.Tap(Slot(4, true));
  player.Tap("rest_btn");
  EXPECT_EQ(Members(1).size(), 3U);
  EXPECT_EQ(editor().cur_mercenary_pos(), 3) << "the last of four leaves the third chosen";
  EXPECT_TRUE(editor().arranging());
}

TEST_F(FormationTest, AStillFingerOpensTheMembersPageAndTheLastMemberMayNotRest) {
  Prepare(5, 2, 1);
  const std::vector<int> before = Members(1);
  OpenEditor();
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  // In normal mode the details page needs a longer hold than a lift does in arrange mode: 0.4 s
  // opens nothing and 0.6 s does, so the limit lies between the two.
  player.Hold(Slot(1), 0.4);
  EXPECT_THAT(opened, IsEmpty());
  player.Hold(Slot(1), 0.6);
  ASSERT_EQ(opened.size(), 1);
  const auto page = opened.front().panel.As<screen::MercenaryDetailPanel>();
  EXPECT_EQ(page.mode, client_constants::MERCENARY_DETAIL_MODE::formation);
  EXPECT_EQ(page.id, before[0]);
  EXPECT_EQ(page.formation_id, 1);
  player.Tap("back_btn");
  ASSERT_EQ(SubSceneName(), "formation_sub_scene");

  // A formation keeps at least one member: the server says no, and the slot keeps it.
  player.Tap("arrange_mercenary_pos_btn");
  player.Tap(Slot(1, true));
  // Empties the prompts gathered so far, so that the exact match below sees the refusal alone.
  player.TakePrompts();
  // The server's whole state is kept as text. Comparing it afterwards shows that the refused
  // request changed nothing there, not even outside the formation.
  const std::string state = ServerState();
  player.Tap("rest_btn");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("must_have_a_mercenary_in_formation"));
  EXPECT_EQ(ServerState(), state);
  EXPECT_EQ(Members(1), before);
  // The panel too must keep the card: a refused rest may not leave an empty slot on the screen.
  EXPECT_EQ(editor().card_at(1).mercenary_id(), before[0]);
  EXPECT_TRUE(editor().arranging());
}

TEST_F(FormationTest, ThePickerFillsTheGridsEmptyPlacesWithSocketsThatTakeNoTouch) {
  Prepare(5, 7, 1);
  OpenEditor();
  player.Tap({188, 690});
  ASSERT_EQ(SubSceneName(), "mercenary_choose_sub_scene");
  // The one member already in the formation is not offered.
  const size_t candidates = troop().GetMercenaryList().size() - 1;
  ASSERT_GT(candidates, 5U) << "a row and a part of one";
  std::vector<std::pair<int, int>> cards;
  std::vector<std::pair<int, int>> sockets;
  player.Find("scroll_view").ForEachNode([&](engine::Node& node) {
    if (!node.IsShown() || (node.name() != "frame" && node.name() != "socket")) return;
    // Rounded to whole points, since the pairs are compared exactly and layout arithmetic may
    // leave tiny fractions.
    const Vec2 centre = node.WorldBounds().center();
    (node.name() == "frame" ? cards : sockets).emplace_back(std::lround(centre.x), std::lround(centre.y));
  });
  ASSERT_EQ(cards.size(), candidates);
  // Five rows of five places from the first card's, each held by a card or a socket, never by both.
  std::vector<std::pair<int, int>> places;
  for (int place = 1; place <= 25; ++place) {
    // The picker's grid has the editor's spacing but starts at 938 instead of 685. Place 1 is at
    // 72, 938 and place 25, tapped at the end as a socket, at 568, 442.
    const Vec2 centre = Slot(place) + Vec2{0, 938 - 685};
    places.emplace_back(std::lround(centre.x), std::lround(centre.y));
  }
  std::vector<std::pair<int, int>> held = cards;
  held.insert(held.end(), sockets.begin(), sockets.end());
  // Sorted on both sides because nodes come in drawing order. The lists then differ if a place is
  // missing, held twice or off the grid.
  std::ranges::sort(held);
  std::ranges::sort(places);
  EXPECT_EQ(held, places);

  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  player.Tap(Slot(25) + Vec2{0, 938 - 685});
  EXPECT_THAT(opened, IsEmpty()) << "a socket is no card";
}

TEST_F(FormationTest, ReplaceSwapsTheChosenMemberForThePickInItsSlot) {
  Prepare(5, 5, 3);
  const std::vector<int> before = Members(1);
  OpenEditor();
  player.Tap("arrange_mercenary_pos_btn");
  // Replace works on the chosen slot, so slot 2 is chosen first. The picker is then asked with
  // that member's id, where an empty slot gives 0.
  player.Tap(Slot(2, true));
  const auto& opened = player.Watch<event::ShowWorldSubScene>();
  player.Tap("replace_btn");
  ASSERT_FALSE(opened.empty());
  const auto picker = opened.back().sub_scene.As<screen::MercenaryChooseSubScene>();
  EXPECT_EQ(picker.src_instance_id, before[1]);
  EXPECT_EQ(picker.src_position, 2);

  Confirm();
  ASSERT_EQ(SubSceneName(), "formation_sub_scene");
  const std::vector<int> after = Members(1);
  ASSERT_EQ(after.size(), 3U);
  EXPECT_EQ(after[0], before[0]);
  // Who comes in depends on the picker's order, so the test asks only for somebody else in the
  // same slot, with both neighbours untouched.
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_TRUE(editor().arranging()) << "the visit to the picker keeps arrange mode";
  EXPECT_EQ(editor().card_at(2).mercenary_id(), after[1]);
  EXPECT_THAT(editor().working_order(), ElementsAreArray(after));
  EXPECT_EQ(editor().cur_mercenary_pos(), 2);
}

TEST_F(FormationTest, OnlyAQuickSidewaysDragSwitchesAndTheOneOnScreenBecomesCurrent) {
  Prepare(5, 2, 2);
  OpenEditor();
  // The formation's name comes and goes on showing, with no slide.
  engine::Node& tip = player.Find("formation_tip");
  // At 0.6 s the name stands at full opacity; a second later it has faded out.
  world.Run(0.6);
  EXPECT_EQ(tip.opacity(), 255);
  world.Run(1);
  EXPECT_EQ(tip.opacity(), 0);
  // `formation` is the one expected on the screen after the drag. Cases depend on the ones before
  // them, so moving or removing one changes what the later ones should expect.
  struct Case {
    Vec2 drag;
    double seconds;
    int formation;
  };
  // Each from where the last one left off.
  const Case cases[] = {
      {{-40, 35}, 0.1, 2},  // steep enough
      {{-40, 45}, 0.1, 2},  // more up than aside: it only scrolls
      {{-40, 0}, 0.3, 2},   // 40 aside only after 0.2 s
      {{40, 0}, 0.1, 1},    // back
      {{40, 0}, 0.1, 4},    // round from the first to the last
      {{-40, 0}, 0.1, 1},   // and on from the last to the first
      {{-40, 0}, 0.1, 2},
  };
  for (const Case& swipe : cases) {
    player.Drag({320, 500}, Vec2{320, 500} + swipe.drag, swipe.seconds);
    // Gives the switch time to finish before the panel is asked for its formation.
    world.Run(0.4);
    EXPECT_EQ(editor().formation_id(), swipe.formation) << swipe.drag.x << ", " << swipe.drag.y;
    // The troop keeps the formation on the screen apart from the current one. The first follows
    // each swipe, while the second stays 1 until the editor is left.
    EXPECT_EQ(troop().GetClientFormationId(), swipe.formation);
    for (int pip = 1; pip <= 4; ++pip) {
      // The pip of the formation on the screen is fully opaque, the other three are at 30 percent:
      // 0.3 times 255 is 76.5.
      EXPECT_EQ(player.Find("formation" + std::to_string(pip)).opacity(), pip == swipe.formation ? 255 : 76.5F)
          << "pip " << pip << " on formation " << swipe.formation;
    }
  }
  // The arrows beside the pips bob against each other, at most 5 points from where they stand.
  const engine::Node& left = player.Find("arrow1");
  const engine::Node& right = player.Find("arrow2");
  std::set<float> swings;
  for (int frame = 0; frame < 30; ++frame) {
    world.Step();
    // The arrows rest at 228 and 412, both 92 from the middle at 320. When the left one is 3 to
    // the right, the right one has to be 3 to the left.
    const float swing = left.position().x - 228;
    EXPECT_LE(std::abs(swing), 5);
    EXPECT_NEAR(right.position().x - 412, -swing, 1e-3);
    // Whole points within 5 either way allow at most 11 different values. More than three of them
    // in 30 frames shows a real movement, not a flicker between two places.
    swings.insert(std::round(swing));
  }
  EXPECT_GT(swings.size(), 3U);
  EXPECT_EQ(troop().GetCurFormationId(), 1) << "only leaving makes it current";
  player.Tap("back_btn");
  EXPECT_EQ(SubSceneName(), "mercenary_sub_scene");
  EXPECT_EQ(troop().GetCurFormationId(), 2);
}

TEST_F(FormationTest, TheSwipeHearsTouchesOnlyWhileTheEditorShowsInNormalMode) {
  // Twenty-two places take five rows, which gives the grid something to scroll.
  Prepare(22, 3, 2);
  OpenEditor();
  engine::Input& input = player.engine().input();
  const auto& grid = player.Find<engine::ScrollView>("scroll_view");
  // Drags on from `from` by `dy` in five frames and tells whether the grid shifted; 50 makes 10
  // points a frame. The finger must already be down, and a second call has to start where the
  // first one ended.
  const auto moved = [&](Vec2 from, float dy) {
    const float before = grid.inner_position().y;
    for (int step = 1; step <= 5; ++step) {
      input.MoveTouch(kFinger, from + Vec2{0, dy * static_cast<float>(step) / 5});
      world.Step();
    }
    return grid.inner_position().y != before;
  };
  // A finger on the grid drags the rows in normal mode (on a member, which a let-go only chooses).
  const Vec2 member = Slot(1);
  input.BeginTouch(kFinger, member);
  world.Step();
  // At an end of its travel the grid can move one way only, so either direction will do. The
  // second try starts 50 higher, where the first left the finger.
  EXPECT_TRUE(moved(member, 50) || moved(member + Vec2{0, 50}, -100));
  input.EndTouch(kFinger, member);
  world.Settle();

  // Once arrange mode starts under that finger, the swipe hears no more of it.
  input.BeginTouch(kFinger, member);
  world.Step();
  // Tapped while the first finger is still down, since the test is about a touch that began in
  // normal mode and outlives it.
  player.Tap("arrange_mercenary_pos_btn");
  ASSERT_TRUE(player.FindShown("arrange_node"));
  // Here both directions must leave the grid still, so they are two checks and not one joined by
  // "or" as above.
  EXPECT_FALSE(moved(member, 50));
  EXPECT_FALSE(moved(member + Vec2{0, 50}, -100));
  input.EndTouch(kFinger, member);
  world.Settle();
  player.Tap("arrange_mercenary_pos_btn");
  ASSERT_FALSE(player.FindShown("arrange_node"));

  // Back from the picker, in normal mode, it switches formations again.
  player.Tap({320, 690});
  ASSERT_EQ(SubSceneName(), "mercenary_choose_sub_scene");
  player.Tap("back_btn");
  ASSERT_EQ(SubSceneName(), "formation_sub_scene");
  // Forty to the left in 0.1 s counts as a swipe, so formation 2 shows that touches are heard
  // again after the picker.
  player.Drag(member, member + Vec2{-40, 0}, 0.1);
  world.Run(0.4);
  EXPECT_EQ(editor().formation_id(), 2);
}

TEST_F(FormationTest, ACurrentFormationThatIsNoneOfTheFourBecomesTheFirst) {
  Prepare(5, 2, 2);
  for (const int current : {0, -3, 99}) {
    // Starts from the last snapshot the server sent and changes one field, so the rest of it still
    // fits the player.
    pb::QueryTroopInfoRet snapshot = player.wire().Seen<pb::QueryTroopInfoRet>().back();
    snapshot.set_cur_formation_id(current);
    player.wire().Forge(snapshot);
    world.Settle();
    EXPECT_EQ(troop().GetCurFormationId(), 1) << current;
    OpenEditor();
    // A swipe to the right goes one back. Ending at 4 shows that the editor itself had opened on
    // formation 1, not just that the troop reports 1.
    player.Drag({320, 500}, {360, 500}, 0.1);
    world.Run(0.4);
    EXPECT_EQ(editor().formation_id(), 4) << "round from the first to the last";
    // Leaving makes formation 4 current. That does not disturb the next round, whose forged
    // snapshot sets the current formation again.
    player.Tap("back_btn");
  }
}

// Growth in a formation that is not the current one: the troop's cache holds the last formation computed, and the
// editor must not show it.
TEST_F(FormationTest, GrowthInAFormationThatIsNotCurrentShowsAtOnce) {
  Prepare(5, 0, 1);
  const rules::MercenaryRow* kind = nullptr;
  // Looks for a mercenary whose artifact changes the speed, so that opening it shows in a number
  // on the screen. Leaders are passed over, as the test hires this one itself.
  for (const rules::MercenaryRow& row : tables().mercenary_config) {
    if (row.have_artifact && row.artifact_speed != 0 &&
        std::ranges::count(rules::kLeaderTemplateIds, row.ID) == 0) {
      kind = &row;
      break;
    }
  }
  ASSERT_NE(kind, nullptr);
  player.SetUp([&](server::Context& context) { server::AddMercenary(context, kind->ID); });
  player.Send(pb::GameConfig{});
  world.Settle();
  int grown = 0;
  // The hire is known by its template alone, while the formation calls need its instance id, so
  // the id is looked up here.
  for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
    if (mercenary->template_id == kind->ID) grown = id;
  }
  ASSERT_NE(grown, 0);
  player.SetUp([&](server::Context& context) {
    // Weapon level and price are met on the server beforehand, so that the request to open the
    // artifact is granted.
    server::OwnMercenary(context, grown).set_weapon_lv(rules::CAN_OPEN_ARTIFACT_WEAPON_LV);
    for (const rules::Cost& cost : rules::OPEN_ARTIFACT_CONSUME_RESOURCE)
      server::Deposit(context, cost.type, cost.amount);
  });
  troop().InsertMercenaryToFormation(2, grown);
  world.Settle();

  OpenEditor();
  player.Drag({320, 500}, {280, 500}, 0.1);
  world.Run(0.4);
  ASSERT_EQ(editor().formation_id(), 2);
  // Read before the artifact opens. The sum at the end is exact: a cached value of another
  // formation would miss it, and so would a bonus counted twice.
  const std::string speed = Value("speed");
  pb::OpenMercenaryArtifact open;
  open.set_mercenary_id(grown);
  player.Send(open);
  world.Settle();
  ASSERT_TRUE(troop().GetMercenaryInfo(grown)->is_open_artifact);
  EXPECT_NE(Value("speed"), speed);
  EXPECT_EQ(std::stoi(Value("speed")), std::stoi(speed) + kind->artifact_speed);
}

TEST_F(FormationTest, HoldingACooperativeSkillListsItsMembersForTheFormationOnScreen) {
  const rules::CooperativeSkillRow& skill = *tables().cooperative_skill_config.Find(100011);
  // One of the skill's mercenaries is hired and the others are not, which gives the list both
  // kinds of status to show.
  const int placed = skill.mercenary_ids.begin()->first;
  Prepare(5, 0, 1);
  player.SetUp([&](server::Context& context) { server::AddMercenary(context, placed); });
  player.Send(pb::GameConfig{});
  world.Settle();
  // The first member is in already, so the new hire lands in slot 2, the one tapped below.
  Fill(1, 2);
  const rules::MercenaryRow& row = *tables().mercenary_config.Find(placed);
  ASSERT_TRUE(row.ex_skill1 == skill.ID || row.ex_skill2 == skill.ID);

  OpenEditor();
  player.Tap(Slot(2));
  // The skill may be the mercenary's first or second extra one, and their icons stand at 128 and
  // 200. The table decides which is tapped.
  player.Tap({row.ex_skill1 == skill.ID ? 128.0F : 200.0F, 872});
  engine::Input& input = player.engine().input();
  // The list stays open only while the finger is down, so everything up to EndTouch is read during
  // the press.
  input.BeginTouch(kFinger, {466, 874});
  world.Settle();
  const std::vector<std::string> statuses = ShownTexts("is_in_formation_text");
  ASSERT_EQ(statuses.size(), 3U);
  const I18n& i18n = player.services().i18n;
  EXPECT_EQ(statuses[0], i18n.Get("coop_mercenarys_all_in_formation"));
  EXPECT_EQ(statuses[1], i18n.Get("coop_mercenarys_not_recruit"));
  EXPECT_THAT(ShownTexts("num"), ElementsAre("1"));
  engine::Node* box = nullptr;
  player.scene_manager().RunningScene()->ForEachNode([&](engine::Node& node) {
    // Many screens may call a node "bg", so the layout file it came from is checked as well.
    if (node.name() == "bg" && node.IsShown() && node.SourceFile().find("coop_skill") != std::string::npos)
      box = &node;
  });
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->position(), (engine::Vec2{10, 800})) << "the summary shows it at its default place";
  EXPECT_EQ(box->WorldBounds().x, 10);
  input.EndTouch(kFinger, {466, 874});
  world.Settle();
  EXPECT_THAT(ShownTexts("is_in_formation_text"), IsEmpty());
}

// Every mercenary of every cooperative skill, in every language: its name and count stay within the name's box,
// a line breaks only where the name's own script allows, and never inside the count or between it and its sign.
TEST_F(FormationTest, ACooperativeSkillsNamesFitTheirBoxesWithTheirCountsWhole) {
  for (const char* lang : {"tw", "en", "th"}) {
    // A reader of its own for each language, as the language is given when the player is added.
    rig::Player& reader = world.AddPlayer({.lang = lang});
    rig::EnterWorld(reader);
    engine::Fonts& fonts = reader.engine().fonts();
    int names = 0;
    for (const rules::CooperativeSkillRow& skill : reader.services().config_manager().cooperative_skill_config) {
      reader.services().graphic.DispatchEvent(
          event::ShowWorldSubPanel{screen::CoopSkillMercenaryListPanel{.skill_id = skill.ID}});
      reader.world().Settle();
      reader.scene_manager().RunningScene()->ForEachNode([&](engine::Node& node) {
        const auto* name = dynamic_cast<const engine::Text*>(&node);
        if (name == nullptr || node.name() != "name" || !node.IsShown() ||
            node.SourceFile().find("coop_skill") == std::string::npos)
          return;
        ++names;
        const std::string& shown = name->string();
        // The last x is the sign before the count, even when the name has one of its own: in "Max
        // x2" it is at index 4, not 2.
        const size_t sign = shown.rfind('x');
        ASSERT_NE(sign, std::string::npos) << shown;
        std::set<size_t> breaks = {0, sign};
        size_t at = 0;
        // Adds up the word lengths to get the offsets where a line may start: words of 3 and 4
        // bytes allow 3 and 7. Nothing behind the sign is added, so a break inside the count is
        // caught.
        for (const std::string_view word : fonts.Words(shown.substr(0, sign))) breaks.insert(at += word.size());
        const std::string where = std::string(lang) + " " + shown;
        EXPECT_FALSE(name->overflows()) << where;
        // Half a point is allowed for rounding in the measured width.
        EXPECT_LE(name->text_size().width, name->size().width + 0.5F) << where;
        for (const size_t start : name->line_starts())
          EXPECT_TRUE(breaks.contains(start)) << where << " at " << start;
      });
      reader.services().graphic.DispatchEvent(
          event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
      reader.world().Settle();
    }
    // The checks above run once per name found. If the filter matched nothing they would all pass
    // unseen, so a minimum is asked for.
    EXPECT_GT(names, 12) << lang;
  }
}

}  // namespace
}  // namespace game
