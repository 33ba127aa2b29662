#include "bench/bench.h"
#include "engine/engine.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rig/world.h"

namespace bench {

// The exploring screen in full flow: layers scrolling, monsters walking in, struck and knocked off,
// and the screen's panels over them.
void ExploreFrame() {
  rig::World world;
  rig::Player& player = world.AddPlayer();
  rig::EnterWorld(player);
  rig::OpenExploring(player);
  world.Run(8);
  int draw_calls = 0;
  Report("explore_frame_ratio", FrameRatio([&] {
           world.Step();
           draw_calls = player.engine().Draw(true);
         }));
  Report("explore_draw_calls", draw_calls);
}

}  // namespace bench
