#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "rig/world.h"

namespace gallery {

// One picture of the gallery: a screen, named after its layout, and the way to it.
struct Page {
  std::string name;
  // Gets a client that has just started.
  std::function<void(rig::Player&)> open;
  // Its language is the gallery's to set.
  rig::PlayerOptions player;
};

using Pages = std::vector<Page>;

// The list of all pages. Each feature adds its own from a file beside this one.
Pages AllPages();
void AddArtPages(Pages& pages);
void AddBattlePages(Pages& pages);
void AddCommonPages(Pages& pages);
void AddDestinyPages(Pages& pages);
void AddExplorePages(Pages& pages);
void AddKitPages(Pages& pages);
void AddMiningPages(Pages& pages);
void AddMercenaryPages(Pages& pages);
void AddPvpPages(Pages& pages);
void AddRecruitPages(Pages& pages);
void AddSocialPages(Pages& pages);
void AddNovicePages(Pages& pages);
void AddWorldPages(Pages& pages);
void AddMarketPages(Pages& pages);
void AddWidgetPages(Pages& pages);

// A page that opens one panel over a new player's home camp.
Page OverHome(std::string name, game::ScreenRequest panel);

inline constexpr const char* kLanguages[] = {"tw", "en", "th"};

struct Shot {
  engine::Bitmap picture;
  // Errors on the way, missing texts and glyphs, and texts that overflow their box or the screen.
  std::vector<std::string> faults;
};

Shot Shoot(const Page& page, const std::string& lang);

}  // namespace gallery
