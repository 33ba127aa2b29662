#include "gallery/gallery.h"

#include "engine/widget/text.h"

namespace gallery {
namespace {

// Whatever is clipped is meant to be seen in part.
bool IsClipped(const engine::Node& node) {
  return node.parent() && (node.parent()->clips() || IsClipped(*node.parent()));
}

void CheckText(const engine::Text& text, std::vector<std::string>& faults) {
  if (!text.IsShown() || text.opacity() <= 0 || text.string().empty()) return;
  const std::string which = text.SourceFile() + ": \"" + text.name() + "\" (" + text.string() + ")";
  if (text.missing_glyphs() > 0) faults.push_back(which + " lacks a glyph");
  // The tutorial's pointer words stand in the box that their lesson gives, and run past its height where a language
  // takes more lines; they must still stay on the screen.
  const bool box_of_the_lesson = text.name() == "text1" && text.SourceFile().empty();
  if (text.overflows() && !box_of_the_lesson) faults.push_back(which + " overflows its box");

  const engine::Rect screen = engine::Rect::Of(text.engine().view().design_size());
  const engine::Rect ink = text.ToWorld().Apply(text.TextRect());
  if (!IsClipped(text) && ink.Overlaps(screen) && (ink.x < -1 || ink.right() > screen.right() + 1)) {
    faults.push_back(which + " runs off the screen");
  }
}

}  // namespace

Pages AllPages() {
  Pages pages;
  AddArtPages(pages);
  AddCommonPages(pages);
  AddKitPages(pages);
  AddMercenaryPages(pages);
  AddDestinyPages(pages);
  AddWorldPages(pages);
  AddExplorePages(pages);
  AddBattlePages(pages);
  AddMiningPages(pages);
  AddMarketPages(pages);
  AddPvpPages(pages);
  AddRecruitPages(pages);
  AddWidgetPages(pages);
  AddSocialPages(pages);
  AddNovicePages(pages);
  return pages;
}

std::vector<Shot> Shoot(const Page& page, const std::string& lang) {
  rig::World world;
  rig::PlayerOptions options = page.player;
  options.lang = lang;
  rig::Player& player = world.AddPlayer(options);
  std::vector<Shot> shots;
  const auto snap = [&](const std::string& name) {
    Shot& shot = shots.emplace_back(Shot{name, player.engine().Capture(), world.TakeErrors()});
    if (engine::Node* scene = player.engine().stage().running_scene()) {
      scene->ForEachNode([&](engine::Node& node) {
        if (const auto* text = dynamic_cast<const engine::Text*>(&node)) CheckText(*text, shot.faults);
      });
    }
  };
  if (page.film) {
    player.engine().errors().Guard(
        [&] { page.film(player, [&](const std::string& moment) { snap(page.name + "_" + moment); }); });
    // What went wrong after the last picture, or before the first.
    if (shots.empty()) snap(page.name);
    for (std::string& error : world.TakeErrors()) shots.back().faults.push_back(std::move(error));
    return shots;
  }
  player.engine().errors().Guard([&] { page.open(player); });
  snap(page.name);
  return shots;
}

}  // namespace gallery
