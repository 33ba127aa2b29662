#include "rig/mine.h"

#include "bench/bench.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "rig/screens.h"
#include "rig/world.h"
#include "scene/mining_sub_scene.h"
#include "server/state/adventure.pb.h"

namespace bench {
namespace {

// A player whose mine knows about so many cells above the entrance, in rows so wide, zoomed out as far as it goes,
// with a finger down that drags it from side to side. Both mines fill the screen, so that only what lies beyond it
// differs.
class DraggedMine {
 public:
  DraggedMine(rig::World& world, int cells, int width) : player_(world.AddPlayer()) {
    rig::EnterWorld(player_);
    std::vector<rules::Block> blocks;
    for (int i = 0; i < cells; ++i) {
      const int x = i % width - width / 2;
      const int y = i / width + 7;
      blocks.push_back({{x, y}, 2 + i % 24});
    }
    player_.SetUp([&](server::Context& context) {
      *context.Edit<state::Mine>().mutable_blocks() += rules::WriteBlockText(blocks);
    });
    rig::EnterMine(player_);
    for (int i = 0; i < 10; ++i) player_.engine().input().TurnWheel({320, 600}, -1);
    player_.engine().input().BeginTouch(kFinger, {320, 600});
  }

  int SpriteCount() { return rig::ShownMine(player_).SpriteCount(); }

  void Frame() {
    // Back and forth along a line, so that the view never runs out of mine.
    step_ = (step_ + 1) % 40;
    const float x = 270 + static_cast<float>(step_ < 20 ? step_ : 40 - step_) * 5;
    player_.engine().input().MoveTouch(kFinger, {x, 600});
    player_.Step(rig::World::kFrame);
    player_.engine().Draw(true);
  }

 private:
  static constexpr int kFinger = 99;
  rig::Player& player_;
  int step_ = 0;
};

}  // namespace

void MineFrame() {
  rig::World world;
  DraggedMine small(world, 1'008, 28);
  DraggedMine large(world, 20'000, 200);
  Report("mine_frame_ratio", FrameRatio([&] { small.Frame(); }));
  Report("mine_growth", Ratio(
                            100, [&] { large.Frame(); }, [&] { small.Frame(); }));
  Report("mine_large_sprites", large.SpriteCount());
}

}  // namespace bench
