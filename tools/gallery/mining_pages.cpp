#include "gallery/gallery.h"
#include "rig/mine.h"
#include "rig/screens.h"

namespace gallery {

void AddMiningPages(Pages& pages) {
  pages.push_back({"mining_main_panel", [](rig::Player& player) {
                     rig::EnterWorld(player);
                     rig::EnterMine(player);
                     // The first vein, dug and waiting to be collected.
                     player.Tap({155, 400});
                     player.world().Run(2);
                   }});
}

}  // namespace gallery
