#include "gallery/gallery.h"
#include "rig/screens.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"

namespace gallery {
namespace {

// The first lesson, tapped on to the given frame and then left to settle.
Page FirstLesson(std::string name, int frame) {
  return {std::move(name), [frame](rig::Player& player) {
            rig::EnterWorld(player, true);
            auto& world = static_cast<game::WorldScene&>(*player.scene_manager().RunningScene());
            auto* lessons = dynamic_cast<game::NoviceSubScene*>(world.novice());
            if (lessons == nullptr) return;
            for (int taps = 0; lessons->IsVisible() && lessons->cur_step_index() - 1 < frame && taps < 40; ++taps) {
              player.world().Run(0.8);
              if (lessons->cur_step_index() - 1 < frame) player.Tap({320, 700});
            }
            player.world().Run(0.6);
          }};
}

}  // namespace

void AddNovicePages(Pages& pages) {
  pages.push_back(FirstLesson("novice_speech", 3));
  pages.push_back(FirstLesson("novice_pointer", 22));
  pages.push_back(FirstLesson("novice_strip", 36));
  pages.push_back(FirstLesson("novice_event", 47));
}

}  // namespace gallery
