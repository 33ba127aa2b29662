#include "gallery/gallery.h"

#include "engine/widget/image.h"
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

// Two texts of one card, row or box that are drawn over each other. A box that a layout lays over its own screen
// covers what is beneath, so only texts of the same parent are compared. A line is taller than its glyphs, so
// rows of text may touch; they overlap when a third of the lower one's height is shared.
void CheckOverlaps(const std::vector<const engine::Text*>& texts, std::vector<std::string>& faults) {
  const auto ink = [](const engine::Text& text) { return text.ToWorld().Apply(text.TextRect()); };
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const engine::Text& one = *texts[i];
      const engine::Text& other = *texts[j];
      // A text's shadow is a copy of it.
      if (one.parent() != other.parent() || one.string() == other.string()) continue;
      const engine::Rect a = ink(one);
      const engine::Rect b = ink(other);
      if (!a.Overlaps(b)) continue;
      const engine::Rect shared = a.Intersection(b);
      if (shared.width > 4 && shared.height > std::min(a.height, b.height) / 3) {
        faults.push_back(one.SourceFile() + ": \"" + one.name() + "\" (" + one.string() + ") lies over \"" +
                         other.name() + "\" (" + other.string() + ")");
      }
    }
  }
}

// A picture of the same card, row or box that is drawn after a text, over it: even a sliver of a line that runs
// under a box shows.
void CheckCovered(const engine::Text& text, std::vector<std::string>& faults) {
  const engine::Node* parent = text.parent();
  if (parent == nullptr) return;
  const engine::Rect ink = text.ToWorld().Apply(text.TextRect());
  bool after = false;
  for (const auto& sibling : parent->children()) {
    if (sibling.get() == &text) {
      after = true;
      continue;
    }
    const auto* picture = dynamic_cast<const engine::Image*>(sibling.get());
    // A turned picture's bounds say little of where it is painted.
    if (!after || picture == nullptr || !picture->IsShown() || picture->opacity() <= 0 || picture->rotation() != 0)
      continue;
    const engine::Rect bounds = picture->WorldBounds();
    if (!bounds.Overlaps(ink)) continue;
    const engine::Rect shared = bounds.Intersection(ink);
    if (shared.width > 1 && shared.height > ink.height / 3) {
      faults.push_back(text.SourceFile() + ": \"" + text.name() + "\" (" + text.string() + ") is covered by \"" +
                       picture->name() + "\"");
    }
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
      std::vector<const engine::Text*> shown;
      scene->ForEachNode([&](engine::Node& node) {
        const auto* text = dynamic_cast<const engine::Text*>(&node);
        if (text == nullptr) return;
        CheckText(*text, shot.faults);
        if (text->IsShown() && text->opacity() > 0 && !text->string().empty() && !IsClipped(*text)) {
          shown.push_back(text);
          CheckCovered(*text, shot.faults);
        }
      });
      CheckOverlaps(shown, shot.faults);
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
