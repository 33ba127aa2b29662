#include <algorithm>
#include <fstream>

#include "bench/bench.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rig/world.h"
#include "scene/world/world_scene.h"

// One player logs in, visits every tab and logs out, over and over. What stays behind a round, a
// screen that is never freed or a listener that is never dropped, makes the memory climb.
namespace bench {
namespace {

constexpr int kEarlyRound = 10;
constexpr int kLateRound = 60;
// Each tab of the world panel, in order: where the lessons press it, and the sub-scene behind it. The bar is one
// touch area, which reads the tab from the point.
struct TabStop {
  engine::Vec2 touch;
  const char* sub_scene;
};
constexpr TabStop kTabs[] = {{{55, 53}, "main_sub_scene"},     {{151, 53}, "exploring_sub_scene"},
                             {{265, 53}, "mining_sub_scene"},  {{372, 53}, "pvp_sub_scene"},
                             {{480, 39}, "recruit_sub_scene"}, {{586, 53}, "mercenary_sub_scene"}};

// The resident memory of this process, in kB.
double ResidentMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
  }
  return 0;
}

std::string ShownSubScene(rig::Player& player) {
  const auto* world = dynamic_cast<game::WorldScene*>(player.scene_manager().RunningScene());
  const game::SubScene* shown = world ? world->sub_scenes().GetCurSubScene() : nullptr;
  return shown ? shown->GetName() : "";
}

void VisitTabs(rig::Player& player) {
  // The first one last, so that the round ends at the camp.
  for (size_t step = 1; step <= std::size(kTabs); ++step) {
    const TabStop& tab = kTabs[step % std::size(kTabs)];
    player.Tap(tab.touch);
    player.world().RunUntil([&] { return ShownSubScene(player) == tab.sub_scene; });
    player.world().Settle();
    player.engine().Draw(true);
  }
}

void LogOut(rig::Player& player) {
  player.Tap("menu_btn");
  player.Tap("logout_btn");
  player.AwaitScene("login");
  player.world().Settle();
  player.engine().Draw(true);
}

void LogIn(rig::Player& player) {
  player.Tap("guest_btn");
  player.world().RunUntil([&] { return player.FindShown("enter_btn") != nullptr; });
  player.Tap("enter_btn");
  player.AwaitScene("world");
  player.world().Settle();
  if (player.FindShown("mask") != nullptr) player.engine().input().PressBack();
  player.engine().Draw(true);
}

}  // namespace

void Soak() {
  rig::World world;
  rig::Player& player = world.AddPlayer();
  rig::EnterWorld(player);
  using rules::PERMANENT_MARK;
  for (const PERMANENT_MARK mark : {PERMANENT_MARK::mining, PERMANENT_MARK::quary, PERMANENT_MARK::arena,
                                    PERMANENT_MARK::recruit, PERMANENT_MARK::mercenary}) {
    rig::UnlockFeature(player, mark);
  }

  const int late_round = Runs(kLateRound);
  const int early_round = std::max(1, late_round * kEarlyRound / kLateRound);
  double early = 0;
  for (int round = 1; round <= late_round; ++round) {
    if (round > 1) LogIn(player);
    VisitTabs(player);
    LogOut(player);
    // What the rig keeps of the traffic and the console is the rig's, not the game's.
    player.wire().ForgetTraffic();
    player.ForgetConsole();
    if (round == early_round) early = ResidentMemory();
  }
  Report("soak_growth", ResidentMemory() / early);
}

}  // namespace bench
