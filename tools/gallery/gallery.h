#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "rig/world.h"

namespace gallery {

// Takes a picture of what the client shows now, named after its page and this moment.
using Snap = std::function<void(const std::string& moment)>;

// One picture of the gallery: a screen, named after its layout, and the way to it. Or a run of pictures
// on one way, one at each moment that `film` snaps.
struct Page {
  std::string name;
  // Gets a client that has just started.
  std::function<void(rig::Player&)> open;
  // Its language is the gallery's to set.
  rig::PlayerOptions player;
  // In place of `open`.
  std::function<void(rig::Player&, const Snap&)> film;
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
  // The page's, and for a run of pictures, the moment's after it.
  std::string name;
  engine::Bitmap picture;
  // Errors on the way, missing texts and glyphs, texts that overflow their box or the screen, texts of one card
  // that lie over each other or under a picture drawn after them, and a lesson's caption or arrow over a label.
  std::vector<std::string> faults;
};

// One shot of a page, or one for each moment of a run.
std::vector<Shot> Shoot(const Page& page, const std::string& lang);

// A client that has just started in `world` as the page wants it, in the language; the page's way is not yet taken.
rig::Player& AddPlayer(rig::World& world, const Page& page, const std::string& lang);

}  // namespace gallery
