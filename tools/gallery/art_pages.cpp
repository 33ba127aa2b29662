#include "engine/skeleton/skeleton.h"
#include "engine/widget/text.h"
#include "gallery/gallery.h"
#include "util/client_constants.h"

namespace gallery {
namespace {

// A page that shows a backdrop skeleton in the middle of an animation, with the tab bar over it.
Page Backdrop(std::string page, const std::string& name, float scale, const std::string& animation, int frames = 20,
              bool greets = false) {
  return {std::move(page),
          [=](rig::Player& player) {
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
            const auto backdrop = add(name, scale, 320, 0);
            backdrop->SetAnimation(0, animation, true);
            for (int tab = 1; tab <= 6; ++tab) {
              const auto skeleton = add("tab", 1, 107.0F * static_cast<float>(tab) - 54, 50);
              skeleton->SetSkin("tab" + std::to_string(tab));
              skeleton->SetAnimation(0, tab == 1 ? "enter" : tab == 4 ? "lock" : "normal", false);
            }
            for (int frame = 0; frame < frames; ++frame) player.world().Step();
            if (greets) {
              // The camp writes its greeting into the bubble, where the bubble stands.
              auto& voice = backdrop->Add<engine::Text>(
                  "hello", engine::TextStyle{.font = game::client_constants::FONT_FACE::cn, .size = 40});
              voice.SetTextColor(engine::kBlack);
              const engine::SlotTransform bubble = backdrop->GetSlotTransform("DialogBox");
              voice.SetPosition(bubble.position + engine::Vec2(0, 50));
              voice.SetScale(bubble.scale);
              voice.SetOpacity(bubble.opacity);
            }
          },
          {}};
}

}  // namespace

void AddArtPages(Pages& pages) {
  pages.push_back(Backdrop("camp_day", "main_page", 2, "Idle_Day_Boy"));
  pages.push_back(Backdrop("camp_night", "main_page", 2, "Idle_NIght_Girl"));
  // Far enough into the idle that the leader greets.
  pages.push_back(Backdrop("camp_greeting", "main_page", 2, "Idle_Day_Girl", 96, true));
}

}  // namespace gallery
