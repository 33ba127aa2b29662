#include "server/troop/roster.h"

#include "bench/bench.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "logic/troop.h"
#include "protocol/game_config.pb.h"
#include "rig/screens.h"
#include "rig/world.h"
#include "rules/config_manager.h"
#include "ui/common/mercenary_screens.h"

namespace bench {
namespace {

// A player with so many mercenaries on the roster's grid, flung up and down again and again: a short quick drag,
// then the glide that follows it. The two rosters differ only in what lies beyond the view.
class FlungRoster {
 public:
  FlungRoster(rig::World& world, int hires) : player_(world.AddPlayer()) {
    rig::EnterWorld(player_);
    player_.SetUp([&](server::Context& context) {
      const auto& library = player_.services().config_manager().mercenary_library_config;
      for (int i = 0; i < hires; ++i) server::AddMercenary(context, library[i % library.size()]->ID);
    });
    player_.Send(pb::GameConfig{});
    world.Settle();
    player_.services().graphic.DispatchEvent(game::event::ShowWorldSubScene{game::screen::MercenaryListSubScene{}});
    world.Settle();
  }

  int MercenaryCount() { return player_.mirrors().troop->GetCurMercenaryNum(); }

  void Frame() {
    auto& input = player_.engine().input();
    step_ = (step_ + 1) % kCycle;
    if (step_ == 0) up_ = !up_;
    const float y = kFrom + static_cast<float>(std::min(step_, kDragFrames)) * (up_ ? kStride : -kStride);
    if (step_ == 0) input.BeginTouch(kFinger, {320, kFrom});
    if (step_ <= kDragFrames) input.MoveTouch(kFinger, {320, y});
    if (step_ == kDragFrames) input.EndTouch(kFinger, {320, y});
    player_.Step(rig::World::kFrame);
    player_.engine().Draw(true);
  }

 private:
  static constexpr int kFinger = 99;
  static constexpr int kCycle = 40;
  static constexpr int kDragFrames = 4;
  static constexpr float kFrom = 486;
  static constexpr float kStride = 100;
  rig::Player& player_;
  int step_ = kCycle - 1;
  bool up_ = false;
};

}  // namespace

void RosterFrame() {
  rig::World world;
  FlungRoster small(world, 29);
  FlungRoster large(world, 499);
  Report("roster_growth", Ratio(
                              100, [&] { large.Frame(); }, [&] { small.Frame(); }));
  Report("roster_large_mercenaries", large.MercenaryCount());
}

}  // namespace bench
