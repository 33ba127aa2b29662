/*
 * Builds gallery pages that lay skeleton animations over the login scene and step the world until
 * the picture stands partway through the movement. The work sits in a closure that runs when a
 * page is opened, so adding the pages loads no skeleton. It captures by copy, because the
 * arguments are gone by then.
 */
#include "engine/skeleton/skeleton.h"
#include "gallery/gallery.h"

namespace gallery {
namespace {

// A page that shows a backdrop skeleton in the middle of an animation, with the tab bar over it.
Page Backdrop(std::string page, const std::string& name, float scale, const std::string& animation,
              int frames = 20) {
  return {std::move(page),
          [=](rig::Player& player) {
            // The running scene is used right after this, so it has to be there first.
            player.AwaitScene("login");
            auto& holder = player.scene_manager().RunningScene()->Add<engine::Node>();
            holder.SetZ(1000);
            const auto add = [&](const std::string& stem, float size, float x, float y) {
              auto skeleton = engine::Make<engine::Skeleton>(player.services().engine, "skeleton/" + stem + ".json",
                                                             "skeleton/" + stem + ".atlas", size);
              skeleton->SetPosition({x, y});
              holder.AddChild(skeleton);
              return skeleton;
            };
            add(name, scale, 320, 0)->SetAnimation(0, animation, true);
            for (int tab = 1; tab <= 6; ++tab) {
              // Centres lie 107 apart: tab 1 stands at x = 53 and tab 6 at 588.
              const auto skeleton = add("tab", 1, 107.0F * static_cast<float>(tab) - 54, 50);
              skeleton->SetSkin("tab" + std::to_string(tab));
              skeleton->SetAnimation(0, tab == 1 ? "enter" : tab == 4 ? "lock" : "normal", false);
            }
            for (int frame = 0; frame < frames; ++frame) player.world().Step();
          },
          {}};
}

}  // namespace

void AddArtPages(Pages& pages) {
  pages.push_back(Backdrop("camp_day", "main_page", 2, "Idle_Day_Boy"));
  pages.push_back(Backdrop("camp_night", "main_page", 2, "Idle_NIght_Girl"));
}

}  // namespace gallery
