#include <fmt/format.h>

#include <set>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "fixture/game_test.h"
#include "logic/adventure.h"
#include "logic/mining.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/mining.pb.h"
#include "protocol/troop.pb.h"
#include "rig/exploring.h"
#include "rig/journey.h"
#include "rig/mine.h"
#include "rig/recruiting.h"
#include "rig/screens.h"
#include "rules/block_codec.h"
#include "rules/config_manager.h"
#include "scene/exploring_sub_scene.h"
#include "scene/mining_sub_scene.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"
#include "server/core/context.h"
#include "server/state/adventure.pb.h"
#include "server/state/player.pb.h"
#include "server/state/shops.pb.h"

namespace game {
namespace {

using rules::PERMANENT_MARK;
using testing::ElementsAreArray;

constexpr engine::Vec2 kMercenaryTab{586, 53};
constexpr engine::Vec2 kMiningTab{265, 53};
constexpr engine::Vec2 kLevellingButton{543, 193};
constexpr engine::Vec2 kAnywhere{320, 700};
// The maze whose win starts the last lesson.
constexpr int kLastMaze = 100045;
// The lessons that the mazes start, in the order in which a new player meets them: the defeat in the first
// area comes at its boss. The golem's lesson comes whenever the mine first shows one.
constexpr int kByMazes[] = {1, 2, 3, 11, 16, 4, 18, 9, 5, 6, 7, 8, 10, 19, 12, 13, 14, 20, 15};
constexpr int kGolemLesson = 17;
// The area whose event starts the lesson of the difficulties, which presses the second of them.
constexpr int kDifficultiesArea = 7;

// What the server keeps of a player, as far as the lessons change it.
struct Kept {
  std::map<int, pb::MercenaryInfo> roster;
  std::vector<int> members;
  int cur_maze_id = 0;
  bool first_maze_won = false;
  int boxes = 0;
  std::set<int> items;
  int worn_weapon = 0;
  int weapon_level = 0;
  int arena_rivals = 0;
  int dig_count = 0;
  int emptied_cells = 0;
  int projects = 0;
  int64_t tools = 0;
  bool temple_offers = false;
  bool merchant_orders = false;
  bool ladder_offered = false;
  uint32_t marks = 0;
};

class PlayThrough : public fixture::GameTest {
 protected:
  WorldScene& Scene() { return dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()); }
  NoviceSubScene& Lessons() { return dynamic_cast<NoviceSubScene&>(*Scene().novice()); }
  bool LessonShows() { return Lessons().IsVisible(); }
  Adventure& adventure() { return *player.mirrors().adventure; }
  Troop& troop() { return *player.mirrors().troop; }
  bool OnExploring() {
    return dynamic_cast<const ExploringSubScene*>(Scene().sub_scenes().GetCurSubScene()) != nullptr &&
           player.FindShown("explore/clip_layer") != nullptr;
  }

  Kept Server() {
    Kept kept;
    player.SetUp([&](server::Context& context) {
      const auto& roster = context.Get<state::Troop>();
      for (const pb::MercenaryInfo& mercenary : roster.mercenaries())
        kept.roster[mercenary.instance_id()] = mercenary;
      const int formation = roster.cur_formation_id();
      if (formation >= 1 && formation <= roster.formations_size()) {
        const auto& members = roster.formations(formation - 1).members();
        kept.members.assign(members.begin(), members.end());
      }
      const auto& mazes = context.Get<state::Mazes>();
      kept.cur_maze_id = mazes.cur_maze_id();
      if (const auto first = mazes.held().find(100001); first != mazes.held().end())
        kept.first_maze_won = first->second.event_is_finish();
      if (const auto cur = mazes.held().find(mazes.cur_maze_id()); cur != mazes.held().end())
        kept.boxes = cur->second.box_num();
      for (const pb::ItemInfo& item : context.Get<state::Bag>().items()) kept.items.insert(item.item_id());
      const auto& weapons = context.Get<state::DestinyWeapons>();
      kept.worn_weapon = weapons.worn();
      kept.weapon_level = weapons.level();
      kept.arena_rivals = context.Get<state::ArenaRound>().rivals_size();
      const auto& miner = context.Get<state::Miner>();
      kept.dig_count = miner.dig_count();
      kept.projects = miner.projects_size();
      const auto& wallet = context.Get<state::Wallet>().amounts();
      const auto amount = [&](rules::RESOURCE_TYPE type) {
        const auto found = wallet.find(rules::NumberOf(type));
        return found == wallet.end() ? int64_t{0} : found->second;
      };
      kept.tools = amount(rules::RESOURCE_TYPE::ultimate_tool);
      for (const rules::Block& block : rules::ReadBlockText(context.Get<state::Mine>().blocks()))
        kept.emptied_cells += block.kind == rules::NumberOf(rules::BLOCK_TYPE::empty) ? 1 : 0;
      kept.temple_offers = context.Get<state::Temple>().offers_size() > 0;
      kept.merchant_orders = context.Get<state::Merchant>().orders_size() > 0;
      kept.ladder_offered = !context.Get<state::Climber>().offered().empty();
      kept.marks = context.Get<state::Marks>().permanent();
    });
    return kept;
  }

  // Taps the lessons that show through, as one who reads them would, and checks what each did.
  void PlayShownLessons() {
    while (LessonShows()) {
      const int lesson = *Lessons().cur_group();
      SCOPED_TRACE(fmt::format("lesson {}", lesson));
      played.push_back(lesson);
      const Kept before = Server();
      Expect(lesson, before);
      for (int taps = 0; LessonShows() && Lessons().cur_group() == lesson; ++taps) {
        ASSERT_LT(taps, 300) << "the lesson did not end";
        world.Run(0.5);
        if (LessonShows() && Lessons().cur_group() == lesson) player.Tap(kAnywhere);
      }
      // A lesson that another replaced has done what it could.
      if (LessonShows()) continue;
      world.Settle();
      // The first lesson ends by taking the first battle on.
      if (lesson == 1) rig::SitThroughBattle(player);
      Check(lesson, before, Server());
      player.TakePrompts();
      FinishWhatTheLessonLeft(lesson);
    }
  }

  // Some lessons stop one tap short of what they show, and leave that tap to the player.
  void FinishWhatTheLessonLeft(int lesson) {
    if (lesson == 5) {
      // The fourth member waits in the compare box.
      player.Tap("preview_node/forge_btn");
      world.Settle();
      EXPECT_EQ(Server().members.size(), 4);
    }
    BackToExploring();
  }

  // By the adventure tab, from under whatever box a lesson or the player left open.
  void BackToExploring() {
    for (int tries = 0; tries < 6 && !OnExploring() && !LessonShows(); ++tries) {
      player.Tap(rig::kAdventureTab);
      world.Settle();
      if (!OnExploring()) {
        player.engine().input().PressBack();
        world.Settle();
      }
    }
  }

  // What a lesson needs at its start.
  void Expect(int lesson, const Kept& kept) {
    User& user = *player.mirrors().user;
    switch (lesson) {
      case 3:
      case 11:
      case 16: EXPECT_TRUE(user.GetPermanentMark(PERMANENT_MARK::alloc_exp)); break;
      case 4: EXPECT_EQ(kept.members.size(), 1); break;
      case 18: EXPECT_EQ(kept.members.size(), 2); break;
      case 9: EXPECT_GT(kept.boxes, 0) << "boxes to open"; break;
      case 6: EXPECT_NE(kept.worn_weapon, 6); break;
      case 8: EXPECT_TRUE(user.GetPermanentMark(PERMANENT_MARK::mining)); break;
      default: break;
    }
  }

  static uint32_t Bit(PERMANENT_MARK mark) { return 1U << (rules::NumberOf(mark) - 1); }
  static const pb::MercenaryInfo& Member(const Kept& kept, size_t at) {
    return kept.roster.at(kept.members.at(at));
  }

  void Check(int lesson, const Kept& before, const Kept& after) {
    switch (lesson) {
      case 1: EXPECT_TRUE(after.first_maze_won) << "the first battle"; break;
      case 2: EXPECT_EQ(after.cur_maze_id, 100002); break;
      case 3: EXPECT_EQ(Member(after, 0).level(), Member(before, 0).level() + 5); break;
      case 11: EXPECT_EQ(Member(after, 0).level(), Member(before, 0).level() + 1); break;
      case 4:
        ASSERT_EQ(after.members.size(), 2);
        EXPECT_EQ(Member(after, 1).level(), after.roster.at(after.members[1]).level());
        EXPECT_EQ(Member(after, 1).level(), before.roster.at(after.members[1]).level() + 1);
        break;
      case 18: EXPECT_EQ(after.members.size(), 3); break;
      case 9:
        EXPECT_EQ(after.boxes, 0) << "the boxes opened";
        EXPECT_EQ(std::ranges::count_if(before.items, [&](int item) { return !after.items.contains(item); }), 1)
            << "one thing of the bag used";
        break;
      case 5:
        EXPECT_EQ(after.roster.size(), before.roster.size() + 2) << "one recruit from each door";
        // The player's channel is a Thai one, which counts how far new players come.
        EXPECT_THAT(player.phone().side().reports(), testing::Contains("reportAppFlyer 5minutes "));
        break;
      case 6: EXPECT_EQ(after.worn_weapon, 6); break;
      case 7: EXPECT_GT(after.arena_rivals, 0); break;
      case 8: {
        EXPECT_EQ(after.dig_count, before.dig_count - 2) << "two blocks dug";
        EXPECT_EQ(after.emptied_cells, before.emptied_cells + 2) << "and collected";
        EXPECT_EQ(after.weapon_level, before.weapon_level + 1) << "the leader's forge";
        int forged = 0;
        for (const auto& [id, mercenary] : after.roster) {
          if (!mercenary.is_leader() && mercenary.weapon_lv() == before.roster.at(id).weapon_lv() + 1) ++forged;
        }
        EXPECT_EQ(forged, 1) << "the second card's forge";
        break;
      }
      case 10:
        EXPECT_NE(player.FindShown("box/wakeup_tab"), nullptr) << "the wake-up box left open";
        EXPECT_THAT(player.phone().side().reports(), testing::Contains("reportAppFlyer 30minutes "));
        break;
      case 12: EXPECT_TRUE(after.temple_offers); break;
      case 13: EXPECT_TRUE(after.ladder_offered); break;
      case 14:
        EXPECT_EQ(after.tools, before.tools - 4);
        EXPECT_EQ(after.projects, before.projects + 1);
        break;
      case 20: {
        const rules::AdventureMazeRow* first =
            player.services()
                .config_manager()
                .area_info_config.At(kDifficultiesArea)
                .FindMaze(rules::AREA_DIFFICULTY_LEVEL::normal, rules::MAZE_TYPE::exp);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(before.cur_maze_id, first->ID);
        EXPECT_EQ(after.cur_maze_id, first->ID) << "the first maze of the pressed difficulty entered";
        break;
      }
      case 15: EXPECT_TRUE(after.merchant_orders); break;
      case 19: EXPECT_NE(player.FindShown("recovery_price_bg"), nullptr) << "the dismissal screen left open"; break;
      // The client alone marks these two: the server's marks stay clear, and each lesson may come again after a
      // login.
      case 16:
        EXPECT_EQ(Member(after, 0).level(), Member(before, 0).level() + 1);
        EXPECT_FALSE(after.marks & Bit(PERMANENT_MARK::first_battle_failure));
        break;
      case 17: EXPECT_FALSE(after.marks & Bit(PERMANENT_MARK::first_discover_golem)); break;
      default: break;
    }
  }

  // The reward boxes and the reveal of a newcomer, which come one after the other, up to the lesson
  // that closing them may start.
  void TakeRewards() {
    for (int box = 0; box < 8 && !LessonShows(); ++box) {
      if (player.FindShown("dim_layer") != nullptr) {
        rig::WatchReveal(player);
      } else if (player.FindShown("confirm_btn") != nullptr) {
        player.Tap("confirm_btn");
        world.Run(0.5);
      } else {
        break;
      }
    }
  }

  // Waits out the maze's event and takes it on by the event button, as the player does between lessons.
  void TakeOnEvent() {
    world.Skip(adventure().cur_maze_template_info()->event_time + 1);
    world.Settle();
    player.Tap(rig::kEventButton);
    world.RunUntil([&] { return player.FindShown("confirm_btn") != nullptr; });
    player.Tap("confirm_btn");
    rig::SitThroughBattle(player);
    TakeRewards();
  }

  // The event button leads on once the event is solved; into a new area, through the box that weighs
  // the troop's battle points against the area's.
  void EnterNextMaze() {
    player.Tap(rig::kEventButton);
    world.Settle();
    if (player.FindShown("box/confirm1_btn") != nullptr) {
      player.Tap("box/confirm1_btn");
      world.Settle();
    } else if (player.FindShown("box/confirm2/confirm2_btn") != nullptr) {
      player.Tap("box/confirm2/confirm2_btn");
      world.Settle();
    }
  }

  // What a player does between fights, by taps: opens the boxes, fills the formation, and spends the
  // experience on its members.
  void Strengthen() {
    User& user = *player.mirrors().user;
    BackToExploring();
    if (user.IsFeatureUnlock(PERMANENT_MARK::explore_box, true) && adventure().GetCurMazeInfo()->box_num > 0) {
      player.Tap(rig::kOpenBoxes);
      world.Settle();
      TakeRewards();
    }
    if (user.IsFeatureUnlock(PERMANENT_MARK::mercenary, true)) {
      while (troop().GetExploringMercenaryNum() < troop().GetFormationCapacity() &&
             troop().GetExploringMercenaryNum() < static_cast<int>(troop().GetMercenaryList().size())) {
        const int members = troop().GetExploringMercenaryNum();
        PlaceByTaps(members + 1);
        if (troop().GetExploringMercenaryNum() == members) break;
      }
      BackToExploring();
    }
    if (user.IsFeatureUnlock(PERMANENT_MARK::alloc_exp, true)) {
      player.Tap(kLevellingButton);
      world.Settle();
      LevelEveryRow();
      player.Tap("back_btn");
      world.Settle();
    }
    player.TakePrompts();
  }

  // Through the mercenary tab and the formation to the slot, and the first of those who may fill it.
  void PlaceByTaps(int slot) {
    constexpr float kFirstX = 72;
    constexpr float kFirstY = 690;
    constexpr float kPitch = 124;
    constexpr int kPerRow = 5;
    player.Tap(kMercenaryTab);
    world.Settle();
    player.Tap("formation");
    world.Settle();
    const int row = (slot - 1) / kPerRow;
    player.Tap(
        {kFirstX + kPitch * static_cast<float>((slot - 1) % kPerRow), kFirstY - kPitch * static_cast<float>(row)});
    world.Settle();
    player.Tap({73, 940});
    world.Settle();
    player.Tap({584, 446});
    world.Settle();
  }

  // Taps each row's levelling button of the levelling screen while it raises a level.
  void LevelEveryRow() {
    // A row that the list has scrolled under the tab bar, or off the screen, is out of a finger's reach.
    constexpr float kAboveTheTabBar = 100;
    std::vector<engine::Vec2> buttons;
    player.engine().stage().running_scene()->ForEachNode([&](engine::Node& node) {
      const engine::Vec2 centre = node.WorldBounds().center();
      if (node.name() == "levelup_btn1" && node.IsShown() && centre.y > kAboveTheTabBar) buttons.push_back(centre);
    });
    for (const engine::Vec2 button : buttons) {
      for (int taps = 0; taps < 400; ++taps) {
        const size_t before = player.wire().Seen<pb::AllocMercenaryExpRet>().size();
        player.Tap(button);
        world.Settle();
        const auto replies = player.wire().Seen<pb::AllocMercenaryExpRet>();
        if (replies.size() == before || replies.back().result() != "success") break;
      }
    }
  }

  bool PlayOn(int last_maze);
  void JourneyOn(int last_maze);
  bool DigToAGolem();

  // Drags the mine until the cell stands well inside the screen, clear of the bars.
  void BringIntoView(rules::Cell cell) {
    const engine::Vec2 middle{320, 568};
    for (int drags = 0; drags < 12; ++drags) {
      const engine::Vec2 at = rig::ShownMine(player).CellToScreen(cell);
      if (at.x > 60 && at.x < 580 && at.y > 260 && at.y < 900) return;
      const engine::Vec2 by{std::clamp(middle.x - at.x, -250.0F, 250.0F),
                            std::clamp(middle.y - at.y, -250.0F, 250.0F)};
      player.Drag(middle - by * 0.5F, middle + by * 0.5F, 0.3);
    }
  }

  rig::Player& player = world.AddPlayer();
  std::vector<int> played;
};

// Digs on from the tunnel's end, by taps on the map, until a golem shows. Whether one did.
bool PlayThrough::DigToAGolem() {
  Mining& mining = *player.mirrors().mining;
  BackToExploring();
  player.Tap(kMiningTab);
  world.Settle();
  constexpr int kMostDigs = 200;
  for (int dug = 0; dug < kMostDigs && std::ranges::count(played, 17) == 0; ++dug) {
    PlayShownLessons();
    if (std::ranges::count(played, 17) > 0) break;
    if (mining.dig_count() == 0) world.Skip(mining.max_recover_time() + 1);
    bool sent = false;
    for (const rules::Cell cell : rig::DiggableDeepestFirst(mining)) {
      BringIntoView(cell);
      const size_t digs = player.wire().Seen<pb::DigBlockRet>().size();
      player.Tap(rig::ShownMine(player).CellToScreen(cell));
      world.Settle();
      // A long dig asks first.
      if (player.FindShown("confirm_btn") != nullptr) {
        player.Tap("confirm_btn");
        world.Settle();
      }
      if ((sent = player.wire().Seen<pb::DigBlockRet>().size() > digs)) {
        world.RunUntil([&] { return mining.GetDigTime().left <= 0; }, 3600);
        if (LessonShows()) break;
        BringIntoView(cell);
        player.Tap(rig::ShownMine(player).CellToScreen(cell));
        world.Settle();
        break;
      }
      player.TakePrompts();
    }
    player.TakePrompts();
    if (!sent && !LessonShows()) return false;
  }
  PlayShownLessons();
  return std::ranges::count(played, 17) > 0;
}

// Plays lessons, mazes and whatever the player does between them by taps, up to the maze given, or as far
// as the player's own taps carry it. Whether it got there.
bool PlayThrough::PlayOn(int last_maze) {
  constexpr int kMostTries = 48;
  for (int tries = 0; tries < kMostTries;) {
    PlayShownLessons();
    if (HasFatalFailure()) return false;
    TakeRewards();
    if (LessonShows()) continue;
    BackToExploring();
    EXPECT_TRUE(OnExploring());
    if (!OnExploring()) return false;
    const int maze = adventure().cur_maze_id();
    if (!adventure().IsMazeClear(maze)) {
      TakeOnEvent();
      if (!adventure().IsMazeClear(maze) && !LessonShows()) {
        ++tries;
        world.Skip(3600);
        Strengthen();
      }
      continue;
    }
    if (maze == last_maze) return true;
    EnterNextMaze();
    if (adventure().cur_maze_id() == maze) {
      // Short of the next maze's battle points, one explores on and grows.
      ++tries;
      world.Skip(4 * 3600);
      Strengthen();
    } else {
      tries = 0;
    }
    player.TakePrompts();
  }
  return false;
}

// Past where the player's own taps carry it, the player grows as anyone who never pays would, by the scripted
// player's turns, up to the maze given; each lesson that a win starts is still played by its taps.
void PlayThrough::JourneyOn(int last_maze) {
  rig::Journey journey(player);
  constexpr double kMostDays = 4;
  BackToExploring();
  for (PlayShownLessons(); !adventure().IsMazeClear(last_maze); PlayShownLessons()) {
    if (HasFatalFailure()) return;
    ASSERT_LT(journey.Now().day, kMostDays) << "still in " << adventure().cur_maze_id();
    journey.Step();
  }
}

// The lesson that the seventh area's boss starts says that harder roads are open now, and that the Normal tab it
// points at is open; the tab must not show its lock, and the areas already crossed must hold what it promised, or
// the player meets "still locked" on the way back.
TEST_F(PlayThrough, TheDifficultiesLessonPromisesOnlyOpenTabs) {
  rig::EnterWorld(player);
  rig::OpenEveryFeature(player, 0);
  rig::ReachMaze(player, 100035);
  BackToExploring();
  rig::AwaitEvent(player);
  rig::FightEvent(player);
  ASSERT_TRUE(LessonShows());
  ASSERT_EQ(Lessons().cur_group(), 20);
  EXPECT_EQ(player.FindShown("difficulty_panel/normal_btn/lock"), nullptr);
  EXPECT_NE(player.FindShown("difficulty_panel/normal_btn/star"), nullptr);
  player.TakePrompts();
  rig::SitThroughLesson(player);
  EXPECT_THAT(player.TakePrompts(), testing::Not(testing::Contains("adventure_area_is_locked")));
  const rules::AdventureMazeRow* first = player.services()
                                             .config_manager()
                                             .area_info_config.At(kDifficultiesArea)
                                             .FindMaze(rules::AREA_DIFFICULTY_LEVEL::normal, rules::MAZE_TYPE::exp);
  EXPECT_EQ(adventure().cur_maze_id(), first->ID) << "the lesson's press on the maze icon entered a normal maze";
  for (int area = 1; area <= kDifficultiesArea; ++area) {
    EXPECT_TRUE(adventure().IsDifficultyUnlocked(area, rules::AREA_DIFFICULTY_LEVEL::normal)) << "area " << area;
  }
  EXPECT_FALSE(adventure().IsDifficultyUnlocked(kDifficultiesArea + 1, rules::AREA_DIFFICULTY_LEVEL::normal));
}

TEST_F(PlayThrough, ANewPlayerMeetsEveryLessonByTaps) {
  rig::EnterWorld(player, true);
  const bool by_own_taps = PlayOn(kLastMaze);
  if (HasFatalFailure()) return;
  if (!by_own_taps) {
    // The golem's lesson is met on the way, by taps on the mine, before the scripted player's digs find one.
    EXPECT_TRUE(DigToAGolem());
    JourneyOn(kLastMaze);
  }
  if (std::ranges::count(played, kGolemLesson) == 0) {
    EXPECT_TRUE(DigToAGolem());
  }

  std::vector<int> by_mazes;
  std::ranges::copy_if(played, std::back_inserter(by_mazes), [](int lesson) { return lesson != kGolemLesson; });
  EXPECT_THAT(by_mazes, ElementsAreArray(kByMazes)) << "each once, in the order of their mazes";
  EXPECT_EQ(std::ranges::count(played, kGolemLesson), 1);
  std::set<int> every(played.begin(), played.end());
  EXPECT_EQ(every.size(), 20) << "every lesson";
}

}  // namespace
}  // namespace game
