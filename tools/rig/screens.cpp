/*
 * Walks a player through login, leader creation and the lessons to the home camp. The steps build
 * on each other: guest entry leads to leader creation, and that to the world, with a wait for the
 * right scene or widget between them. The lesson helpers work on the running world scene, and most
 * of them throw when another scene is up.
 */
#include "rig/screens.h"

#include <map>

#include "engine/input/input.h"
#include "logic/login.h"
#include "logic/user.h"
#include "rig/world.h"
#include "scene/novice/novice.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"

namespace rig {

// Returns without waiting for the scene that follows, because that is the world for a guest with a
// leader and leader creation for a new one; callers await the one they expect.
void EnterAsGuest(Player& player) {
  player.AwaitScene("login");
  player.Tap("guest_btn");
  player.world().RunUntil([&] { return player.FindShown("enter_btn") != nullptr; });
  player.Tap("enter_btn");
}

void SignInAgain(Player& player) {
  player.mirrors().login->StartLogout();
  EnterAsGuest(player);
  player.AwaitScene("world");
}

void CreateLeaderByTouch(Player& player, const std::string& name) {
  EnterAsGuest(player);
  player.AwaitScene("create_leader");
  player.Type("name_textfield", name);
  player.engine().input().PressKey(engine::EditKey::kReturn);
  player.Tap("confirm_btn");
}

void SkipFirstLesson(Player& player) {
  // The first lesson has tests of its own; elsewhere it would keep every touch from the camp.
  player.world().RunUntil([&] { return player.mirrors().user->IsJustCreateLeader(); });
  // The flag is awaited before it is cleared, or the server's answer could raise it again
  // afterwards.
  player.mirrors().user->SetJustCreateLeader(false);
}

void LeaveLessonsOut(Player& player) {
  auto& world = dynamic_cast<game::WorldScene&>(*player.scene_manager().RunningScene());
  dynamic_cast<game::NoviceSubScene&>(*world.novice()).UseScript({}, {});
}

game::NoviceSubScene& Lessons(Player& player) {
  auto& world = dynamic_cast<game::WorldScene&>(*player.scene_manager().RunningScene());
  return dynamic_cast<game::NoviceSubScene&>(*world.novice());
}

bool StartShippedLesson(Player& player, int lesson) {
  using game::client_constants::NOVICE_TRIGGER_TYPE;
  game::NoviceSubScene& lessons = Lessons(player);
  const std::string file = "util/novice_data.json";
  game::NoviceScript script = game::ParseNoviceScript(file, player.engine().files().Require(file),
                                                      player.services().i18n, player.scene_manager().screens());
  std::map<int, game::NoviceSubScene::Condition> conditions;
  // This map replaces the old conditions, so for lesson 7 it holds just 7, with a test that is
  // true at once.
  conditions.emplace(lesson,
                     game::NoviceSubScene::Condition{NOVICE_TRIGGER_TYPE::solve_event, [](int) { return true; }});
  lessons.UseScript(std::move(script), std::move(conditions));
  if (!lessons.Trigger(NOVICE_TRIGGER_TYPE::solve_event, lesson)) return false;
  lessons.Show();
  return true;
}

void SitThroughLesson(Player& player) {
  auto* world = dynamic_cast<game::WorldScene*>(player.scene_manager().RunningScene());
  game::Novice* lessons = world ? world->novice() : nullptr;
  // The lessons are looked up once, so the world scene must stay up until they end. Each round
  // gives the lesson half a second before the tap, and one still visible after 200 rounds throws.
  for (int taps = 0; lessons != nullptr && lessons->IsVisible(); ++taps) {
    if (taps == 200) throw engine::Error("the lesson did not end");
    player.world().Run(0.5);
    if (lessons->IsVisible()) player.Tap({320, 700});
  }
}

void EnterWorld(Player& player, bool with_first_lesson) {
  CreateLeaderByTouch(player, player.options().account);
  // Has to come before the wait for the world, while the first lesson can still be held off.
  if (!with_first_lesson) SkipFirstLesson(player);
  player.AwaitScene("world");
  player.world().Settle();
  if (player.FindShown("mask") != nullptr) player.engine().input().PressBack();
}

}  // namespace rig
