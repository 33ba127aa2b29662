#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/input/input.h"
#include "gallery/gallery.h"
#include "logic/user.h"
#include "protocol/adventure.pb.h"
#include "protocol/game_config.pb.h"
#include "protocol/user.pb.h"
#include "rig/battles.h"
#include "rig/destiny.h"
#include "rig/exploring.h"
#include "rig/mine.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "rules/constants.h"
#include "rules/tables/adventure.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"
#include "server/adventure/mazes.h"
#include "server/bag.h"
#include "server/rewards.h"
#include "server/troop/roster.h"

namespace gallery {
namespace {

using game::client_constants::NOVICE_TRIGGER_TYPE;
using rules::PERMANENT_MARK;
// The gallery starts a lesson itself, whatever its moment.
constexpr auto kAnyMoment = NOVICE_TRIGGER_TYPE::solve_event;

// The leader's first destiny weapon, won and worn as the destiny lesson leaves it: the forge lesson forges from it.
void WearFirstDestinyWeapon(rig::Player& player) { rig::SetDestinyWeapons(player, {.owned = {6}, .worn = 6}); }
// The leader's first destiny weapon, not yet worn.
void OwnFirstDestinyWeapon(rig::Player& player) { rig::SetDestinyWeapons(player, {.owned = {6}}); }

// The maze event after which each lesson begins in play. Lessons 16 and 17 follow no event.
constexpr std::pair<int, int> kLessonEvents[] = {
    {2, 1000001},  {3, 1000002},  {4, 1000005},  {5, 1000010},  {6, 1000013},  {7, 1000015},
    {8, 1000018},  {9, 1000008},  {10, 1000020}, {11, 1000003}, {12, 1000025}, {13, 1000030},
    {14, 1000031}, {15, 1000045}, {18, 1000006}, {19, 1000021}, {20, 1000035},
};

// A tab keeps its padlock look from the camp's creation until it is first selected. In play, the lesson that
// follows the maze that opens a tab leads the player through it, so a later lesson finds it selected once; the
// tab that opens with the lesson's own maze still shows its padlock. The set-up selects those tabs as play
// would have, and comes back to the camp.
void SelectTabsOfEarlierLessons(rig::Player& player, int lesson) {
  const auto* const event = std::ranges::find(kLessonEvents, lesson, &std::pair<int, int>::first);
  if (event == std::end(kLessonEvents)) return;
  int maze = 0;
  for (const auto& row : player.services().config_manager().adventure_maze_config)
    if (row.event_id == event->second) maze = row.ID;
  if (maze == 0) return;
  constexpr std::pair<PERMANENT_MARK, engine::Vec2> kTabs[] = {{PERMANENT_MARK::mining, {267, 53}},
                                                               {PERMANENT_MARK::arena, {374, 53}},
                                                               {PERMANENT_MARK::recruit, {481, 53}},
                                                               {PERMANENT_MARK::mercenary, {588, 53}}};
  bool selected = false;
  for (const auto& [mark, at] : kTabs) {
    const std::optional<int> opens = rules::OPEN_PERMANENT_MARK_MAZE(mark);
    if (!opens || *opens >= maze || !player.mirrors().user->GetPermanentMark(mark)) continue;
    player.Tap(at);
    player.world().Settle();
    selected = true;
  }
  if (selected) {
    player.Tap({53, 53});
    player.world().Settle();
  }
}

game::NoviceSubScene* LessonsOf(rig::Player& player) {
  auto& world = dynamic_cast<game::WorldScene&>(*player.scene_manager().RunningScene());
  return dynamic_cast<game::NoviceSubScene*>(world.novice());
}

// Taps the lesson that shows on to the given frame, and lets that frame settle.
void TapTo(rig::Player& player, game::NoviceSubScene& lessons, int frame) {
  for (int taps = 0; lessons.IsVisible() && lessons.cur_step_index() - 1 < frame && taps < 120; ++taps) {
    player.world().Run(0.8);
    if (lessons.cur_step_index() - 1 < frame) player.Tap({320, 700});
  }
  player.world().Run(0.6);
}

// The first lesson, as a new leader sees it.
Page FirstLesson(std::string name, int frame) {
  return {std::move(name), [frame](rig::Player& player) {
            rig::EnterWorld(player, true);
            if (game::NoviceSubScene* lessons = LessonsOf(player)) TapTo(player, *lessons, frame);
          }};
}

// A lesson that follows a maze event, begun on the exploring screen of a player for whom every
// feature is open and who has a few mercenaries to spare, so that its presses reach real screens.
// Where the lesson's words speak of the won event, the event is first won. `prepare` gives the player what the
// lesson's moment brings.
Page AfterEvent(std::string name, int event_id, int frame, bool win_first = false,
                const std::function<void(rig::Player&)>& prepare = nullptr) {
  return {std::move(name), [event_id, frame, win_first, prepare](rig::Player& player) {
            rig::EnterWorld(player);
            rig::OpenEveryFeature(player, 3);
            if (prepare) prepare(player);
            rig::OpenExploring(player);
            if (win_first) {
              rig::AwaitEvent(player);
              rig::FightEvent(player);
            }
            game::NoviceSubScene* lessons = LessonsOf(player);
            if (lessons == nullptr || !lessons->Trigger(NOVICE_TRIGGER_TYPE::solve_event, event_id)) return;
            lessons->Show();
            TapTo(player, *lessons, frame);
          }};
}

// A later lesson, started as if its moment had come, with the features that it visits open, and
// tapped on to the given frame. Its presses go to the real screens. `where` leads to the screen on
// which the lesson begins, when that is not the home camp.
Page Lesson(int lesson, int frame, const std::vector<PERMANENT_MARK>& marks,
            const std::function<void(rig::Player&)>& where = nullptr) {
  return {fmt::format("novice_lesson{}_frame{}", lesson, frame), [=](rig::Player& player) {
            rig::EnterWorld(player);
            for (const PERMANENT_MARK mark : marks) rig::UnlockFeature(player, mark);
            player.world().Settle();
            SelectTabsOfEarlierLessons(player, lesson);
            if (where) where(player);
            player.world().Run(0.5);
            game::NoviceSubScene* lessons = LessonsOf(player);
            if (lessons == nullptr) return;
            const std::string file = "util/novice_data.json";
            game::NoviceScript script =
                game::ParseNoviceScript(file, player.engine().files().Require(file), player.services().i18n,
                                        player.scene_manager().screens());
            std::map<int, game::NoviceSubScene::Condition> conditions;
            conditions.emplace(lesson, game::NoviceSubScene::Condition{kAnyMoment, [](int) { return true; }});
            lessons->UseScript(std::move(script), std::move(conditions));
            if (!lessons->Trigger(kAnyMoment, lesson)) return;
            lessons->Show();
            TapTo(player, *lessons, frame);
          }};
}

// The frames of the lesson that open a hole onto the screen below.
std::set<int> FramesWithAHole(const std::vector<game::NoviceFrame>& frames) {
  std::set<int> holes;
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    const game::NoviceMask& mask = frames[frame].mask_info;
    if (mask.HasHole() && mask.width > 0 && mask.height > 0) holes.insert(static_cast<int>(frame) + 1);
  }
  return holes;
}

// Every frame of a lesson that has a hole, each once its hole has come to rest, on the real screens that the
// lesson's own presses open. The lesson begins as its moment leaves the player: on the exploring screen of a
// won maze event, with every feature open and what the lesson uses at hand.
Page HoleFrames(int lesson) {
  Page page{fmt::format("novice_holes_lesson{}", lesson), nullptr};
  page.film = [lesson](rig::Player& player, const Snap& snap) {
    rig::EnterWorld(player, lesson == 1);
    game::NoviceSubScene* lessons = LessonsOf(player);
    if (lessons == nullptr) return;
    const std::string file = "util/novice_data.json";
    game::NoviceScript script = game::ParseNoviceScript(file, player.engine().files().Require(file),
                                                        player.services().i18n, player.scene_manager().screens());
    const std::set<int> holes = FramesWithAHole(script.at(lesson));
    const std::vector<game::NoviceFrame> frames = script.at(lesson);
    if (lesson != 1) {
      rig::LeaveLessonsOut(player);
      rig::OpenEveryFeature(player, 3);
      // The slots before the one that the formation lessons fill.
      if (lesson == 18) rig::FillFormation(player, 2);
      if (lesson == 5) rig::FillFormation(player, 3);
      if (lesson == 6) OwnFirstDestinyWeapon(player);
      if (lesson == 8) WearFirstDestinyWeapon(player);
      // Lesson 20 follows the win over the seventh area's boss, whose map it points into.
      if (lesson == 20) rig::ReachMaze(player, 100035);
      if (lesson == 12) rig::SetTempleOffers(player, {23000001, 19000007, 15000009, 16000010, 13000007});
      if (lesson == 9 || lesson == 14) {
        player.SetUp([lesson](server::Context& context) {
          constexpr int kMerchantBell = 5000003;
          if (lesson == 9) server::AddItems(context, kMerchantBell, 1);
          if (lesson == 14)
            server::Grant(context, rules::REWARD_SOURCE::game_master,
                          {server::MakeReward(rules::RESOURCE_TYPE::ultimate_tool, 4)});
        });
        player.Send(pb::QueryUserBaseInfo{});
      }
      SelectTabsOfEarlierLessons(player, lesson);
      if (lesson == 17) {
        rig::EnterMine(player);
      } else {
        rig::OpenExploring(player);
        // The exploring screen as a won event leaves it.
        if (lesson != 16) {
          rig::AwaitEvent(player);
          rig::FightEvent(player);
        }
      }
      player.world().Settle();
      std::map<int, game::NoviceSubScene::Condition> conditions;
      conditions.emplace(lesson, game::NoviceSubScene::Condition{kAnyMoment, [](int) { return true; }});
      lessons->UseScript(std::move(script), std::move(conditions));
      if (!lessons->Trigger(kAnyMoment, lesson)) return;
      lessons->Show();
    }
    // Frame by frame. An auto frame moves on in the very update that ends its fade, so the hole is never drawn at
    // rest within it: the last step before that end is cut short, to a moment before it, where the hole has come
    // to within a hair of its place, and the frame is taken there.
    constexpr double kJustBefore = 1e-4;
    int frame = 0;
    double began = 0;
    double waited = 0;
    double step = rig::World::kFrame;
    std::set<int> snapped;
    for (int steps = 0; lessons->IsVisible() && lessons->cur_group() == lesson && steps < 60 * 600; ++steps) {
      player.world().Step(step);
      if (!lessons->IsVisible()) break;
      const int now = lessons->cur_step_index() - 1;
      if (now != frame) {
        frame = now;
        began = player.world().now();
        waited = 0;
      }
      const double shown = player.world().now() - began;
      const double fade = frames.at(frame - 1).mask_info.transition_time;
      const bool wanted = holes.contains(frame) && !snapped.contains(frame);
      if (wanted && shown + 2 * kJustBefore >= fade) {
        snap(fmt::format("frame{:02}", frame));
        snapped.insert(frame);
      }
      step = rig::World::kFrame;
      if (wanted && fade - shown > 2 * kJustBefore && fade - shown <= rig::World::kFrame)
        step = fade - shown - kJustBefore;
      // A waiting frame moves on at a tap, once its words are in.
      // Not by `Tap`, which lets the world settle: a press frame would pass unseen.
      if ((waited += rig::World::kFrame) > 0.8) {
        constexpr int kFinger = 5;
        player.engine().input().BeginTouch(kFinger, {320, 700});
        player.world().Step();
        player.engine().input().EndTouch(kFinger, {320, 700});
        waited = 0;
      }
    }
  };
  return page;
}

}  // namespace

void AddNovicePages(Pages& pages) {
  // Lesson 17 is talk alone, without a hole.
  for (int lesson = 1; lesson <= 20; ++lesson) {
    if (lesson != 17) pages.push_back(HoleFrames(lesson));
  }
  pages.push_back(FirstLesson("novice_speech", 3));
  pages.push_back(FirstLesson("novice_pointer", 22));
  pages.push_back(FirstLesson("novice_strip", 36));
  pages.push_back(FirstLesson("novice_event", 47));
  pages.push_back(AfterEvent("novice_next_maze_map", 1000001, 10, true));
  pages.push_back(AfterEvent("novice_next_maze_top_bar", 1000001, 25, true));
  pages.push_back(AfterEvent("novice_levelling_row", 1000002, 17, true));
  pages.push_back(AfterEvent("novice_levelling_again", 1000002, 23, true));
  pages.push_back(AfterEvent("novice_formation_hub", 1000005, 12));
  pages.push_back(AfterEvent("novice_formation_newcomer", 1000005, 36));
  pages.push_back(AfterEvent("novice_formation_third", 1000006, 4));
  pages.push_back(AfterEvent("novice_chests_pile", 1000008, 8));
  pages.push_back(AfterEvent("novice_chests_haul", 1000008, 16));
  pages.push_back(AfterEvent("novice_chests_bag", 1000008, 27));
  pages.push_back(AfterEvent("novice_chests_close", 1000008, 31));
  pages.push_back(AfterEvent("novice_chests_preview", 1000008, 43));
  pages.push_back(AfterEvent("novice_recruit_tab", 1000010, 13));
  pages.push_back(AfterEvent("novice_recruit_doors", 1000010, 20));
  pages.push_back(AfterEvent("novice_recruit_confirm", 1000010, 30));
  pages.push_back(AfterEvent("novice_recruit_again", 1000010, 41));
  pages.push_back(AfterEvent("novice_recruit_leave", 1000010, 50));
  pages.push_back(AfterEvent("novice_destiny_button", 1000013, 18, false, OwnFirstDestinyWeapon));
  pages.push_back(AfterEvent("novice_destiny_skill", 1000013, 23, false, OwnFirstDestinyWeapon));
  pages.push_back(AfterEvent("novice_arena_entry", 1000015, 10));
  pages.push_back(AfterEvent("novice_arena_rivals", 1000015, 13));
  pages.push_back(AfterEvent("novice_arena_diamonds", 1000015, 25));
  pages.push_back(AfterEvent("novice_arena_shop", 1000015, 36));
  const std::vector<PERMANENT_MARK> forges = {PERMANENT_MARK::mining, PERMANENT_MARK::mercenary,
                                              PERMANENT_MARK::forge};
  pages.push_back(Lesson(8, 15, forges, WearFirstDestinyWeapon));
  pages.push_back(Lesson(8, 26, forges, WearFirstDestinyWeapon));
  pages.push_back(Lesson(10, 16, {PERMANENT_MARK::mercenary, PERMANENT_MARK::wakeup}));
  pages.push_back(Lesson(10, 23, {PERMANENT_MARK::mercenary, PERMANENT_MARK::wakeup}));
  pages.push_back(Lesson(10, 30, {PERMANENT_MARK::mercenary, PERMANENT_MARK::wakeup}));
  pages.push_back(Lesson(6, 21, {}, OwnFirstDestinyWeapon));
  pages.push_back(Lesson(6, 25, {}, OwnFirstDestinyWeapon));
  pages.push_back(Lesson(8, 48, forges, WearFirstDestinyWeapon));
  pages.push_back(Lesson(8, 53, forges, WearFirstDestinyWeapon));
  pages.push_back(Lesson(8, 59, forges, WearFirstDestinyWeapon));
  pages.push_back(Lesson(8, 64, forges, WearFirstDestinyWeapon));
  pages.push_back(Lesson(8, 77, forges, WearFirstDestinyWeapon));
  pages.push_back(Lesson(8, 83, forges, WearFirstDestinyWeapon));
  const auto temple_offers = [](rig::Player& player) {
    rig::SetTempleOffers(player, {23000001, 19000007, 15000009, 16000010, 13000007});
  };
  pages.push_back(Lesson(12, 10, {PERMANENT_MARK::recruit, PERMANENT_MARK::temple}));
  pages.push_back(Lesson(12, 12, {PERMANENT_MARK::recruit, PERMANENT_MARK::temple}));
  pages.push_back(Lesson(12, 15, {PERMANENT_MARK::recruit, PERMANENT_MARK::temple}, temple_offers));
  pages.push_back(Lesson(12, 17, {PERMANENT_MARK::recruit, PERMANENT_MARK::temple}, temple_offers));
  pages.push_back(Lesson(13, 18, {PERMANENT_MARK::arena, PERMANENT_MARK::ladder}));
  pages.push_back(Lesson(13, 21, {PERMANENT_MARK::arena, PERMANENT_MARK::ladder}));
  pages.push_back(Lesson(13, 27, {PERMANENT_MARK::arena, PERMANENT_MARK::ladder}));
  pages.push_back(Lesson(13, 33, {PERMANENT_MARK::arena, PERMANENT_MARK::ladder}));
  pages.push_back(Lesson(13, 37, {PERMANENT_MARK::arena, PERMANENT_MARK::ladder}));
  // The tools that the lesson uses four times.
  const auto pickaxe_kits = [](rig::Player& player) {
    player.SetUp([](server::Context& context) {
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {server::MakeReward(rules::RESOURCE_TYPE::ultimate_tool, 4)});
    });
    player.Send(pb::QueryUserBaseInfo{});
  };
  pages.push_back(Lesson(14, 17, {PERMANENT_MARK::mining, PERMANENT_MARK::quary}, pickaxe_kits));
  pages.push_back(Lesson(14, 35, {PERMANENT_MARK::mining, PERMANENT_MARK::quary}, pickaxe_kits));
  pages.push_back(Lesson(14, 44, {PERMANENT_MARK::mining, PERMANENT_MARK::quary}, pickaxe_kits));
  pages.push_back(Lesson(14, 52, {PERMANENT_MARK::mining, PERMANENT_MARK::quary}, pickaxe_kits));
  pages.push_back(Lesson(14, 58, {PERMANENT_MARK::mining, PERMANENT_MARK::quary}, pickaxe_kits));
  // On the seventh area's map, once its boss is beaten: the win opens the Normal tab that the lesson presses.
  const auto normal_open = [](rig::Player& player) {
    rig::ReachMaze(player, 100035);
    rig::OpenExploring(player);
    rig::AwaitEvent(player);
    rig::FightEvent(player);
  };
  pages.push_back(Lesson(20, 8, {}, normal_open));
  pages.push_back(Lesson(20, 30, {PERMANENT_MARK::mercenary}, normal_open));
  pages.push_back(Lesson(20, 41, {PERMANENT_MARK::mercenary}, normal_open));
  pages.push_back(Lesson(15, 13, {PERMANENT_MARK::merchant}));
  pages.push_back(Lesson(15, 21, {PERMANENT_MARK::merchant}));
  pages.push_back(Lesson(16, 4, {PERMANENT_MARK::alloc_exp}, rig::OpenExploring));
  pages.push_back(Lesson(17, 11, {}, rig::EnterMine));
  // Hands to spare, whose cards the lesson asks the player to pick.
  const auto hands_to_spare = [](rig::Player& player) { rig::OpenEveryFeature(player, 3); };
  pages.push_back(Lesson(19, 10, {PERMANENT_MARK::mercenary, PERMANENT_MARK::fire}, hands_to_spare));
  pages.push_back(Lesson(19, 15, {PERMANENT_MARK::mercenary, PERMANENT_MARK::fire}, hands_to_spare));
}

}  // namespace gallery
