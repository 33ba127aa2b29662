/*
 * Drives the boxes that open over the exploring screen, by taps or by dispatched panel events, and
 * checks the nodes, positions, texts and requests that follow. Tests on ExploreTest read the
 * player's tables as they are, while EventWords and GossipWords first write an edited event table
 * into the player's folder and only then enter the world. Many expectations are taken from those
 * tables or from EventPanel::MeasureBubble and so move with them; the literal pixel figures and
 * event ids do not.
 */
#include <fstream>

#include "engine/base/utf8.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "explore_test.h"
#include "rules/config_manager.h"
#include "rules/table_texts.h"
#include "server/rewards.h"
#include "support/folders.h"
#include "ui/common/panel_util.h"
#include "ui/exploring/event_panel.h"
#include "ui/exploring/exploring_screens.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The lengths sit around two steps: where the bubble stops widening and where it grows taller. For
// "tw", 13 characters give a width of 404, 14 give the full 430, and 29 raise the height from 70
// to 150. In each row the real height is the background's plus 32, as in 70 + 32 = 102 and 150 +
// 32 = 182.
TEST(EventBubbles, AreMeasuredByTheLanguagesLineLength) {
  const struct {
    const char* lang{};
    int characters{};
    engine::Size background;
    float real_height{};
  } kCases[] = {
      {"en", 10, {180, 70}, 102},  {"en", 33, {430, 70}, 102},  {"en", 34, {430, 70}, 102},
      {"en", 69, {430, 150}, 182}, {"th", 35, {430, 70}, 102},  {"tw", 13, {404, 70}, 102},
      {"tw", 14, {430, 70}, 102},  {"tw", 29, {430, 150}, 182},
  };
  for (const auto& [lang, characters, background, real_height] : kCases) {
    const EventPanel::BubbleSize size = EventPanel::MeasureBubble(EventPanel::MetricsFor(lang), characters);
    EXPECT_EQ(size.background, background) << lang << " " << characters;
    EXPECT_EQ(size.real_height, real_height) << lang << " " << characters;
    EXPECT_LE(size.label.width, 400) << lang << " " << characters;
  }
}

TEST_F(ExploreTest, TheEventBoxSpeaksInTurnsAndBackLeavesTheEventAlone) {
  rig::AwaitEvent(player);
  player.Tap(rig::kEventButton);
  ASSERT_TRUE(IsShown("dialog"));
  // The row is found through the maze the player stands in, so the title is compared with whatever
  // event that maze has.
  const rules::EventRow& row =
      player.services().config_manager().event_config.At(adventure.cur_maze_template_info()->event_id);
  EXPECT_EQ(Shown<engine::Text>("title/name").string(), row.name);
  // The opponent's line stands above the leader's, as the dialogue runs.
  const float opponent = Shown("dialog/right_dialog").WorldBounds().y;
  // World y grows upward, so the line that stands higher on the screen has the greater y.
  const float leader = Shown("dialog/left_dialog").WorldBounds().y;
  EXPECT_GT(opponent, leader);
  EXPECT_FALSE(IsShown("cost/cost1")) << "the first event costs nothing";

  // Clears what opening the box may have sent, so that the empty list below speaks of the back
  // button alone.
  player.wire().ForgetTraffic();
  player.Tap("back_btn");
  EXPECT_FALSE(IsShown("dialog"));
  EXPECT_THAT(player.wire().requests(), IsEmpty());
  EXPECT_TRUE(IsShown("explore/event_btn"));

  // An event that the tables do not know opens nothing, rather than the last event's words.
  player.services().graphic.DispatchEvent(event::ShowWorldSubPanel{screen::EventPanel{.event_id = 42}});
  EXPECT_FALSE(IsShown("dialog"));
  player.Tap(rig::kEventButton);
  EXPECT_TRUE(IsShown("dialog")) << "no mask is left over the screen";
}

// Every battle of the shipped tables says all its lines in the box as it opens, in each language: none lies
// below the view's foot, to be found only by scrolling.
TEST_F(ExploreTest, EveryBattlesWordsStandWholeInTheBoxAsItOpens) {
  // Each language needs a player of its own, who walks the same way in as the fixture's player:
  // enter the world, leave the lessons out, open exploring, wait for the event.
  for (const char* lang : {"zh", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& reader = world.AddPlayer({.lang = lang});
    rig::EnterWorld(reader);
    rig::LeaveLessonsOut(reader);
    rig::OpenExploring(reader);
    rig::AwaitEvent(reader);
    reader.Tap(rig::kEventButton);
    ASSERT_TRUE(reader.FindShown("dialog"));
    // This is the height of the view's window, not of the content that scrolls in it, so a sum
    // within it needs no scrolling.
    const float view = reader.Find<engine::ScrollView>("dialog").size().height;
    const EventPanel::BubbleMetrics metrics = EventPanel::MetricsFor(reader.services().system.LANG());
    int battles = 0;
    for (const rules::EventRow& row : reader.services().config_manager().event_config) {
      if (row.event_type != rules::ADVENTURE_EVENT_TYPE::battle) continue;
      ++battles;
      float height = 0;
      for (const rules::DialogueLine& line : rules::ParseDialogue(row.desc)) {
        // Characters are counted by splitting the UTF-8 text, as a byte count would overstate
        // Chinese and Thai, whose characters take three bytes each. The sum is of real heights,
        // the space a bubble takes up in the dialogue.
        height +=
            EventPanel::MeasureBubble(metrics, static_cast<int>(engine::utf8::Split(line.text).size())).real_height;
      }
      EXPECT_LE(height, view) << row.ID << " " << row.desc;
    }
    // Keeps the loop from passing on nothing: with no battle rows found, every check inside it
    // would be skipped.
    EXPECT_GT(battles, 100);
  }
}

// Events whose words and kinds no shipped row has: three lines, two of them the leader's; one short
// line; and, for `GossipWords`, the first maze's event made a gossip. The player's own copy of the
// table stands in for the shipped one.
class EventWords : public fixture::GameTest {
 protected:
  // Swaps the first match only and throws when there is none, so a change in the shipped words
  // stops the fixture at once instead of letting the tests run on an unedited table.
  static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::invalid_argument("no " + from);
    return text.replace(at, from.size(), to);
  }
  // The order matters: the table is edited and written before the player enters the world, so that
  // the edited words are the ones in use when the exploring screen opens. The player already
  // exists by then, since its member initializer runs before this body.
  explicit EventWords(bool gossip = false) {
    std::ifstream file(support::BundleFolder() / "res_en/config/event.csv", std::ios::binary);
    std::string table{std::istreambuf_iterator<char>(file), {}};
    // A line's mark names its speaker: "#1#" lines show up as left_dialog, the leader's side, and
    // "#2#" lines as right_dialog. The comma at the end of the searched text closes the CSV field,
    // so the match takes in the dialogue up to its last word.
    table = Replaced(table, "#1#Every legend has to start somewhere.,",
                     "#1#Every legend has to start somewhere.#1#And mine starts in a puddle.,");
    table = Replaced(table, "#2#I stole no wheat. I was born this round.#1#There is flour on your whiskers.,",
                     "#2#Hm.,");
    // This must follow the first replacement, because it searches for the words which that one put
    // in. The field after the words is the event's kind, changed here from 1 to 4.
    if (gossip)
      table = Replaced(table, "somewhere.#1#And mine starts in a puddle.,1,",
                       "somewhere.#1#And mine starts in a puddle.,4,");
    // The leading "words" is the same name that the player is given as its home.
    world.folder().Write("words/updates/config/event.csv", table);
    rig::EnterWorld(player);
    rig::LeaveLessonsOut(player);
    rig::OpenExploring(player);
    // Drops the prompts gathered on the way in, so that a test that expects none sees only its
    // own.
    player.TakePrompts();
  }
  // Opens the box for any event by its id, without the event button or the wait for the maze to
  // offer it. An earlier box is closed by the tests before they call this.
  void Meet(int event_id, rules::ADVENTURE_EVENT_TYPE type = rules::ADVENTURE_EVENT_TYPE::battle) {
    player.services().graphic.DispatchEvent(
        event::ShowWorldSubPanel{screen::EventPanel{.event_type = type, .event_id = event_id}});
    world.Settle();
  }
  // The bubbles shown, as (side, text, y in the dialogue), from the top down.
  std::vector<std::tuple<bool, std::string, float>> Bubbles() {
    std::vector<std::tuple<bool, std::string, float>> bubbles;
    // The bubbles are children of the dialog's first child. Hidden ones are passed over, since a
    // bubble made for a longer dialogue can stay behind unused when a shorter one is shown.
    for (const auto& node : player.Find("dialog").children().front()->children()) {
      if (!node->visible()) continue;
      bubbles.emplace_back(node->name() == "left_dialog", node->Find<engine::Text>("paragraph").string(),
                           node->position().y);
    }
    // Children need not come in reading order, so they are sorted by falling y, which is from the
    // top down.
    std::ranges::sort(bubbles, [](const auto& a, const auto& b) { return std::get<2>(a) > std::get<2>(b); });
    return bubbles;
  }

  // Has to be an initializer here, as the constructor's body already uses the player.
  rig::Player& player = world.AddPlayer({.home = "words"});
};

class GossipWords : public EventWords {
 protected:
  // The choice goes through the base constructor because the table must be changed before that
  // constructor enters the world; a change made in this body would come too late.
  GossipWords() : EventWords(true) {}
};

TEST_F(EventWords, TwoLinesOnOneSideStandInTheirTurnFromTheDialoguesHeight) {
  const auto real = [](const std::string& text) {
    // The byte length serves as the character count here, since the three lines are plain ASCII.
    return EventPanel::MeasureBubble(EventPanel::MetricsFor("en"), static_cast<int>(text.size())).real_height;
  };
  const std::string a = "Blub. This puddle is mine.";
  const std::string b = "Every legend has to start somewhere.";
  const std::string c = "And mine starts in a puddle.";
  rig::AwaitEvent(player);
  player.Tap(rig::kEventButton);
  ASSERT_TRUE(player.FindShown("dialog"));
  // The dialogue is as high as its bubbles plus 80. Each bubble's y is that height less its own
  // and all the earlier bubbles' heights, so the last one ends at 80 whatever the texts measure.
  const float height = real(a) + real(b) + real(c) + 80;
  EXPECT_THAT(Bubbles(),
              ElementsAre(std::tuple(false, a, height - real(a)), std::tuple(true, b, height - real(a) - real(b)),
                          std::tuple(true, c, height - real(a) - real(b) - real(c))));
  EXPECT_EQ(player.Find<engine::ScrollView>("dialog").inner_size().height, height);
  player.Tap("back_btn");

  // One short line stands below the view's top, where the dialogue's own height puts it.
  Meet(1000002);
  // By the same sum a single bubble has y = (real + 80) - real = 80.
  EXPECT_THAT(Bubbles(), ElementsAre(std::tuple(false, "Hm.", 80.0F)));
  // And the three again, on the bubbles the first showing made.
  player.Tap("back_btn");
  Meet(1000001);
  // A count other than three would mean that a bubble hidden for the short line was not brought
  // back, or that one was added beside it.
  EXPECT_EQ(Bubbles().size(), 3);
  EXPECT_EQ(std::get<2>(Bubbles().back()), 80);
}

TEST_F(EventWords, TheBoxShowsWhatATryCostsAndWhereTheLossesAreForgotten) {
  // No cost: the rows go, the heading and the countdown to the reset stay.
  Meet(1000001);
  EXPECT_FALSE(player.FindShown("cost/cost1"));
  EXPECT_FALSE(player.FindShown("cost/cost2"));
  EXPECT_TRUE(player.FindShown("cost/cost_title"));
  world.Run(0.1);
  EXPECT_TRUE(player.FindShown("cost/reset_cd"));
  // Only the colon is checked, because the time left depends on the clock when the test runs.
  EXPECT_THAT(player.Find<engine::Text>("cost/reset_cd").string(), HasSubstr(":"));
  EXPECT_EQ(player.Find<engine::Button>("confirm_btn").picture(), "button/buttonbg_1.png");
  player.Tap("back_btn");

  // A cost names its resource.
  const auto& events = player.services().config_manager().event_config;
  // The event is searched for rather than named, so the test needs only that some battle in the
  // table has a cost.
  const auto paid = std::ranges::find_if(events, [](const rules::EventRow& row) {
    return row.event_type == rules::ADVENTURE_EVENT_TYPE::battle && !row.need_resource_id.empty();
  });
  // The iterator is used right below, and at the end of the table there is no row to read.
  ASSERT_NE(paid, events.end());
  Meet(paid->ID);
  ASSERT_TRUE(player.FindShown("cost/cost1"));
  // The row holds its resources as texts; the first is turned into a number to find the resource's
  // name in its own table.
  EXPECT_EQ(
      player.Find<engine::Text>("cost/cost1/name").string(),
      player.services().config_manager().resource_config.At(rules::NumberOf(paid->need_resource_id.front())).name);
}

TEST_F(GossipWords, AGossipShowsItsWordsButConfirmTakesNothingOn) {
  rig::AwaitEvent(player);
  player.Tap(rig::kEventButton);
  ASSERT_TRUE(player.FindShown("dialog"));
  // From here on the confirm button must leave no trace in three places: no request on the wire,
  // no prompt, and the box still open.
  player.wire().ForgetTraffic();
  player.Tap("confirm_btn");
  world.Settle();
  EXPECT_THAT(player.wire().requests(), IsEmpty());
  EXPECT_TRUE(player.FindShown("dialog"));
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
}

TEST_F(ExploreTest, TheAreaListRevealsOnlyWhatTheTroopMayEnter) {
  player.Tap("area");
  ASSERT_TRUE(IsShown("list"));
  // Finds a visible row by its tag, which is the area's number. The area_id child is asked for
  // too, so that another node that happens to carry the same tag is not taken for a row. A missing
  // row throws with its number, as the callers use the reference at once.
  const auto row = [&](int area) -> engine::Node& {
    engine::Node* found = nullptr;
    Shown("list").ForEachNode([&](engine::Node& node) {
      if (node.tag() == area && node.visible() && node.FindOrNull("area_id")) found = &node;
    });
    if (found == nullptr) throw engine::Error("no row for area " + std::to_string(area));
    return *found;
  };
  EXPECT_EQ(row(1).color(), (engine::Color{255, 189, 189})) << "the current area";
  EXPECT_FALSE(row(1).Find("bp").visible());
  EXPECT_EQ(row(2).color(), (engine::Color{177, 177, 177}));
  // An area not yet open hides its name behind a general text but does show the strength it asks
  // for.
  EXPECT_EQ(row(2).Find<engine::Text>("area_name").string(),
            player.services().i18n.Get("adventure_unknown_area_name"));
  EXPECT_EQ(row(2).Find<engine::Text>("bp/value").string(), "250");
  const int64_t third_limit = player.services().config_manager().area_info_config.At(3).bp_limit;
  // The check for a limit in full says something only when the number is long enough to be
  // shortened.
  ASSERT_GE(third_limit, 1000);
  EXPECT_EQ(row(3).Find<engine::Text>("bp/value").string(), std::to_string(third_limit)) << "the limit in full";
  // One row's height more than the fifty areas, the first row 10 below the top; the list stands a row lower
  // than its top, where the row before the current area's would be, which the first area leaves empty.
  const auto& list = player.Find<engine::ScrollView>("list");
  // In figures: 51 * 114 = 5814 is the whole height, so the first row stands at 5804 and the
  // second at 5690. With the content's top at the view's top the inner y would be the view's
  // height less 5814; it is a further 114 below that.
  EXPECT_EQ(list.inner_size().height, 51 * 114);
  EXPECT_EQ(row(1).position().y, 51 * 114 - 10);
  EXPECT_EQ(row(2).position().y, 51 * 114 - 10 - 114);
  EXPECT_EQ(list.inner_position().y, list.size().height - 51 * 114 - 114);

  player.Tap(row(2).WorldBounds().center());
  EXPECT_TRUE(IsShown("list")) << "a locked area ignores the tap";
  player.Tap(row(1).WorldBounds().center());
  EXPECT_TRUE(IsShown("explore/clip_layer"));
  EXPECT_EQ(Screen().panel().cur_area_id(), 1);

  // This time the list is left by the back button instead of by choosing a row.
  player.Tap("area");
  player.Tap("back_btn");
  EXPECT_TRUE(IsShown("explore/clip_layer")) << "back comes to the screen it was opened from";
}

TEST_F(ExploreTest, TheStrengthBoxOffersTheWayInOnlyToAStrongEnoughTroop) {
  // The first value is the area, as the table lookups below bear out: 2 here and 3 in the second
  // half.
  player.services().graphic.DispatchEvent(event::ShowWorldSubPanel{screen::BpLimitMsgbox{2, 100006}});
  world.Settle();
  EXPECT_FALSE(IsShown("box/confirm1_btn"));
  EXPECT_EQ(Shown<engine::Text>("box/bp_limit").string(), "250");
  const rules::AreaInfoRow& area = player.services().config_manager().area_info_config.At(2);
  EXPECT_EQ(Shown<engine::Text>("box/title/name").string(), area.name) << "the area's name is the title";
  EXPECT_EQ(Shown<engine::Text>("box/area_desc").string(), area.desc);
  EXPECT_EQ(Shown("box/bp_limit_desc").size(), (engine::Size{100, 52}));
  // The button left to a troop that is too weak only closes the box, so nothing may go over the
  // wire.
  player.wire().ForgetTraffic();
  player.Tap("confirm2_btn");
  EXPECT_FALSE(IsShown("box/bp_limit"));
  EXPECT_THAT(player.wire().requests(), IsEmpty());

  player.services().graphic.DispatchEvent(event::ShowWorldSubPanel{screen::BpLimitMsgbox{3, 0}});
  world.Settle();
  const int64_t third_limit = player.services().config_manager().area_info_config.At(3).bp_limit;
  ASSERT_GE(third_limit, 1000);
  EXPECT_EQ(Shown<engine::Text>("box/bp_limit").string(), std::to_string(third_limit)) << "the limit in full";
}

// The box's backdrop is partly clear, by its stated opacity; whatever screen it opens over, none of it shows.
TEST_F(ExploreTest, TheStrengthBoxLooksTheSameOverTheMazeScreenAndTheAreaList) {
  // Runs the same length of time after opening in both cases, so that the two pictures show the
  // box at the same stage.
  const auto open = [&] {
    player.services().graphic.DispatchEvent(event::ShowWorldSubPanel{screen::BpLimitMsgbox{2, 100006}});
    world.Run(1);
    return player.engine().Capture();
  };
  const engine::Bitmap over_the_maze = open();
  // The first box has to go before the area button is tapped, and the second is then opened over
  // the list.
  player.Tap("box/close_btn");
  player.Tap("area");
  ASSERT_TRUE(IsShown("list"));
  const engine::Bitmap over_the_list = open();
  // Above the box, where the two screens differ most.
  int differing = 0;
  // Compares every fourth pixel in both directions over the first quarter of the rows. Each
  // mismatch adds one, and a single one fails the test.
  for (int y = 0; y < over_the_maze.height / 4; y += 4) {
    for (int x = 0; x < over_the_maze.width; x += 4) differing += over_the_maze.At(x, y) != over_the_list.At(x, y);
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(ExploreTest, TheLootPreviewShowsTheBossMercenariesAndHidesWhatAListLacks) {
  player.Tap("loot_btn");
  // Gives the tags of the three hero slots, with 0 for a slot that is not shown, so an empty list
  // reads as three zeros.
  const auto heroes = [&] {
    std::vector<int> shown;
    for (int i = 1; i <= 3; ++i) {
      engine::Node* hero = player.FindShown("box/hero" + std::to_string(i));
      shown.push_back(hero != nullptr ? hero->tag() : 0);
    }
    return shown;
  };
  const auto& loot = player.services().config_manager().area_info_config.At(1).easy_loot;
  // Guards the three indexed reads that follow.
  ASSERT_EQ(loot.size(), 3);
  EXPECT_THAT(heroes(), ElementsAre(loot[0], loot[1], loot[2]));
  EXPECT_LT(Shown("box/hero2").WorldBounds().x, Shown("box/hero1").WorldBounds().x)
      << "the second left of the first";

  // The first preview is still open at this point, so its three heroes must be gone once the other
  // list is shown.
  player.services().graphic.DispatchEvent(
      event::ShowWorldSubPanel{screen::LootPreviewPanel{1, rules::AREA_DIFFICULTY_LEVEL::normal}});
  world.Settle();
  EXPECT_THAT(heroes(), ElementsAre(0, 0, 0)) << "area 1 has no normal loot";
}

// A lost battle doubles the price of the next try, until the next period of the day.
TEST_F(ExploreTest, TheEventBoxDoublesThePriceAfterALossUntilTheReset) {
  const rules::EventRow& row = player.services().config_manager().event_config.At(1000100);
  ASSERT_FALSE(row.need_num.empty());
  // A hundred times the price leaves the troop able to pay for both the plain and the doubled try.
  player.SetUp([&](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::RESOURCE_TYPE::gold_coin, 100 * row.need_num[0])});
  });
  rig::JumpToMaze(player, 100100);
  world.Skip(adventure.cur_maze_template_info()->event_time);
  rig::AwaitEvent(player);
  const auto cost = [&] { return Shown<engine::Text>("cost/cost1/value").string(); };
  // The label reads as the price, a slash and then more text, so only its start is compared. The
  // slash closes the number: without it, a price of 10 would also match 100.
  const auto need = [](int64_t amount) { return panel_util::ConvertUnit(static_cast<double>(amount)) + "/"; };

  player.Tap(rig::kEventButton);
  EXPECT_THAT(cost(), testing::StartsWith(need(row.need_num[0])));
  rig::FightEvent(player);
  // The rest of the test rests on a loss; after a win there would be no doubled price to look for.
  ASSERT_EQ(adventure.GetEventFailTime(row.ID), 1) << "the troop was meant to lose";

  // Goes one past the wait that follows a loss, after which the event is awaited and opened again.
  world.Skip(row.fail_cd + 1);
  rig::AwaitEvent(player);
  player.Tap(rig::kEventButton);
  EXPECT_THAT(cost(), testing::StartsWith(need(2 * row.need_num[0])));
  // The box stays open over the boundary, and the price falls back there.
  const int left = adventure.CheckEventResetMark();
  // Goes one past the time left, so the clock stands beyond the boundary and not on it. The step
  // then lets the open box take in the new time before its price is read.
  world.Skip(left + 1);
  world.Step();
  EXPECT_THAT(cost(), testing::StartsWith(need(row.need_num[0])));
}

}  // namespace
}  // namespace game
