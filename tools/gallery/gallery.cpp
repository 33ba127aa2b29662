#include "gallery/gallery.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"

namespace gallery {
namespace {

// Below these, letters blur into what lies beneath them at a glance.
constexpr double kLeastContrast = 2.2;
constexpr double kLeastOutlinedContrast = 1.45;

// Whatever is clipped is meant to be seen in part.
bool IsClipped(const engine::Node& node) {
  return node.parent() && (node.parent()->clips() || IsClipped(*node.parent()));
}

// The tutorial's pointer words, which stand in the box that their lesson gives.
bool IsLessonCaption(const engine::Text& text) { return text.name() == "text1" && text.SourceFile().empty(); }

void CheckText(const engine::Text& text, std::vector<std::string>& faults) {
  if (!text.IsShown() || text.opacity() <= 0 || text.string().empty()) return;
  const std::string which = text.SourceFile() + ": \"" + text.name() + "\" (" + text.string() + ")";
  if (text.missing_glyphs() > 0) faults.push_back(which + " lacks a glyph");
  // The tutorial's pointer words stand in the box that their lesson gives, and run past its height where a language
  // takes more lines; they must still stay on the screen.
  const bool box_of_the_lesson = IsLessonCaption(text);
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

// A button lies within its panel's frame, its rim included; past it, by more than a rounding, it looks stuck on.
constexpr float kLeastButtonReach = 0.5F;

bool IsPanelFrame(const engine::Node& node) {
  const auto* image = dynamic_cast<const engine::Image*>(&node);
  return image != nullptr && image->IsShown() && image->picture().starts_with("kit/panel");
}

// The panel that a button belongs to: the nearest framed panel among its ancestors, or one drawn beneath the button
// or an ancestor of it, under its middle. A box laid over the screen later is no panel of the screen's buttons.
const engine::Node* PanelOf(const engine::Button& button) {
  const engine::Vec2 middle = button.WorldBounds().center();
  for (const engine::Node* node = &button; node->parent() != nullptr; node = node->parent()) {
    if (node != &button && IsPanelFrame(*node)) return node;
    const engine::Node* beneath = nullptr;
    for (const auto& sibling : node->parent()->children()) {
      if (sibling.get() == node) break;
      if (IsPanelFrame(*sibling) && sibling->WorldBounds().Contains(middle)) beneath = sibling.get();
    }
    if (beneath != nullptr) return beneath;
  }
  return nullptr;
}

// A button that hangs out of its panel's frame, over the screen beside it.
void CheckButtonInPanel(const engine::Button& button, std::vector<std::string>& faults) {
  if (!button.IsShown() || button.opacity() <= 0 || IsClipped(button)) return;
  const engine::Node* panel = PanelOf(button);
  if (panel == nullptr) return;
  const engine::Rect frame = panel->WorldBounds();
  const engine::Rect bounds = button.WorldBounds();
  const float reach = std::max(
      {frame.x - bounds.x, bounds.right() - frame.right(), frame.y - bounds.y, bounds.top() - frame.top()});
  if (reach > kLeastButtonReach) {
    faults.push_back(fmt::format("{}: button \"{}\" hangs {:.0f} points out of its panel", button.SourceFile(),
                                 button.name(), reach));
  }
}

// A list whose rows go on below its foot, with nothing there to say so: a row cut after its title reads as a
// heading with nothing under it. Whatever scrolls down carries the mark of more.
void CheckMoreMark(const engine::ScrollView& view, std::vector<std::string>& faults) {
  if (!view.IsShown() || view.opacity() <= 0 || view.axis() != engine::ScrollAxis::kVertical ||
      view.has_more_mark())
    return;
  const float below = -view.inner_position().y;
  // A rounding, or a row's rim, is no more.
  if (below > 8) {
    faults.push_back(fmt::format("{}: list \"{}\" goes on {:.0f} points below its foot with no mark of more",
                                 view.SourceFile(), view.name(), below));
  }
}

// How light a colour looks, 0 for black to 1 for white, with the screen's gamma undone.
double Luminance(engine::Color color) {
  const auto linear = [](uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

// The ratio of the lighter to the darker, from 1 (the same) to 21 (black on white).
double Contrast(engine::Color one, engine::Color other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colour a text's letters are painted in: its own, tinted by its node and by every ancestor's.
engine::Color Painted(const engine::Text& text) {
  engine::Color tint = text.color();
  for (const engine::Node* node = text.parent(); node != nullptr; node = node->parent())
    tint = tint * node->color();
  return text.text_color() * tint;
}

// Whether `node` or one of its shown descendants paints over the point: a picture, or a widget's ground such as a
// dimming veil.
bool PaintsOver(const engine::Node& node, engine::Vec2 point) {
  if (!node.IsShown() || node.opacity() <= 0) return false;
  const auto* widget = dynamic_cast<const engine::Widget*>(&node);
  const bool paints =
      dynamic_cast<const engine::Image*>(&node) != nullptr || (widget && widget->background().a > 0);
  if (paints && node.WorldBounds().Contains(point)) return true;
  return std::ranges::any_of(node.children(), [&](const auto& child) { return PaintsOver(*child, point); });
}

// Whether something drawn after the text, of its own parent's or of an ancestor's, lies over its middle: a box laid
// over a screen, its veil, the tutorial's speech. What a player cannot see is not read. `except`, when given, is
// left out, with all it holds.
bool UnderLaterNode(const engine::Text& text, engine::Vec2 middle, const engine::Node* except = nullptr) {
  for (const engine::Node* node = &text; node->parent() != nullptr; node = node->parent()) {
    bool after = false;
    for (const auto& sibling : node->parent()->children()) {
      if (sibling.get() == node) {
        after = true;
        continue;
      }
      if (after && sibling.get() != except && PaintsOver(*sibling, middle)) return true;
    }
  }
  return false;
}

// What shows of a text: its ink, within every clipping ancestor.
engine::Rect VisibleInk(const engine::Text& text) {
  engine::Rect ink = text.ToWorld().Apply(text.TextRect());
  for (const engine::Node* node = text.parent(); node != nullptr; node = node->parent()) {
    if (node->clips()) ink = ink.Intersection(node->WorldBounds());
  }
  return ink;
}

// The lesson's caption over a label of the screen beneath: the dimmed label still shows through the words, and
// neither can be read. A label that a box of the screen covers is not seen, and is not counted; one in a list
// counts where it shows.
void CheckCaption(const std::vector<const engine::Text*>& texts, std::vector<std::string>& faults) {
  const auto caption = std::ranges::find_if(texts, [](const engine::Text* text) { return IsLessonCaption(*text); });
  if (caption == texts.end()) return;
  const engine::Node* overlay = (*caption)->parent();
  const engine::Rect words = (*caption)->ToWorld().Apply((*caption)->TextRect());
  for (const engine::Text* text : texts) {
    if (text->parent() == overlay) continue;
    const engine::Rect ink = VisibleInk(*text);
    if (ink.width <= 0 || ink.height <= 0 || !ink.Overlaps(words) ||
        UnderLaterNode(*text, ink.Intersection(words).center(), overlay))
      continue;
    const engine::Rect shared = ink.Intersection(words);
    if (shared.width > 4 && shared.height > std::min(ink.height, words.height) / 3) {
      faults.push_back(
          fmt::format("the lesson's caption ({}) lies over {}: \"{}\" ({}), y {:.0f} to {:.0f} against "
                      "{:.0f} to {:.0f}",
                      (*caption)->string(), text->SourceFile(), text->name(), text->string(), words.y, words.top(),
                      ink.y, ink.top()));
    }
  }
}

// The lesson's pointing arrow and the hole that it points into, as the overlay names them.
struct Pointer {
  const engine::Skeleton* arrow = nullptr;
  std::optional<engine::Rect> hole;
};

std::optional<Pointer> FindPointer(engine::Node& scene) {
  Pointer pointer;
  scene.ForEachNode([&](engine::Node& node) {
    if (!node.IsShown()) return;
    if (node.name() == "lesson_pointer") pointer.arrow = dynamic_cast<const engine::Skeleton*>(&node);
    if (node.name() == "lesson_hole" && !node.WorldBounds().empty()) pointer.hole = node.WorldBounds();
  });
  if (pointer.arrow == nullptr) return std::nullopt;
  return pointer;
}

// How far the arrow's ink may stay from the hole that it points into, over the whole of its swing: about its own
// length, so that it plainly points at the hole and not at something beyond it.
constexpr float kFarthestPointer = 60;
// A picture of the pointer drawn fainter than this, such as its glow, tints what lies beneath and hides nothing.
constexpr float kHidingOpacity = 0.75F;

// Labels that a lesson's arrow lies over where both the arrow's place and the label's are given, by picture; an
// empty picture stands for every one.
struct Known {
  std::string_view shot;
  std::string_view file;
  std::string_view name;
};
constexpr Known kKnownUnderArrows[] = {
    // The maze numbers stand under the nodes of the area map, and the arrows at the event button, the loot button
    // and the Hard tab point past them; both places are given.
    {"novice_event", "ui/explore_panel.xml", "maze_num"},
    {"novice_holes_lesson1_frame47", "ui/explore_panel.xml", "maze_num"},
    {"novice_holes_lesson2_frame15", "ui/explore_panel.xml", "maze_num"},
    {"novice_holes_lesson9_frame37", "ui/explore_panel.xml", "maze_num"},
    {"novice_holes_lesson20_frame08", "ui/explore_panel.xml", "maze_num"},
    {"novice_lesson20_frame8", "ui/explore_panel.xml", "maze_num"},
    // The tip line runs across the screen just above the tab bar, and scrolls: an arrow whose place above the
    // bar and whose tab are both given crosses it on its way down to the tab.
    {"", "ui/world_panel.xml", "desc"},
    // A roster card's figure stands on its top edge. The arrow at the first card lies across the second card's top
    // from x 151 to 211 of its 142 to 250, and the arrow at the wakeup button across the first card's from x 74
    // on; across the cards' feet stand the words of the forge and wakeup lessons. The cards', the arrows' and the
    // words' places are given, and no place on a card is clear of them all.
    {"novice_holes_lesson8_frame42", "ui/mercenary_list_panel.xml", "level_and_bp"},
    {"novice_holes_lesson10_frame18", "ui/mercenary_list_panel.xml", "level_and_bp"},
    {"novice_holes_lesson10_frame20", "ui/mercenary_list_panel.xml", "level_and_bp"},
    // The area button fills a given hole, and two given arrows cross its words: one comes down over their middle
    // onto the bag button, and the other's tail rests on their top as it points up at the first maze.
    {"novice_holes_lesson9_frame22", "ui/explore_panel.xml", "area_text"},
    {"novice_holes_lesson20_frame12", "ui/explore_panel.xml", "area_text"},
};

bool IsKnownUnderArrow(std::string_view shot, const engine::Text& text) {
  return std::ranges::any_of(kKnownUnderArrows, [&](const Known& known) {
    return (known.shot.empty() || known.shot == shot) && known.file == text.SourceFile() &&
           known.name == text.name();
  });
}

// How far apart two rectangles lie; 0 when they touch or overlap.
float Gap(const engine::Rect& one, const engine::Rect& other) {
  const float across = std::max({0.0F, other.x - one.right(), one.x - other.right()});
  const float down = std::max({0.0F, other.y - one.top(), one.y - other.top()});
  return std::hypot(across, down);
}

std::string Where(const engine::Rect& rect) {
  return fmt::format("x {:.0f} to {:.0f}, y {:.0f} to {:.0f}", rect.x, rect.right(), rect.y, rect.top());
}

// The lesson's arrow away from the hole that it points into, or over a label of the screen beneath anywhere on
// its swing, which its stroke hides as it passes. The labels of what it points at lie in the hole, and the arrow
// may touch them, but not hide a quarter of one. A label that a box of the screen covers is not seen, and is not
// counted.
void CheckPointer(std::string_view shot, const Pointer& pointer, const std::vector<const engine::Text*>& texts,
                  std::vector<std::string>& faults) {
  const engine::Rect reach = pointer.arrow->InkBounds(kHidingOpacity);
  if (reach.empty()) return;
  if (pointer.hole && Gap(reach, *pointer.hole) > kFarthestPointer) {
    faults.push_back(fmt::format("the lesson's arrow, {}, lies {:.0f} points from its hole, {}", Where(reach),
                                 Gap(reach, *pointer.hole), Where(*pointer.hole)));
  }
  const engine::Node* overlay = pointer.arrow->parent();
  for (const engine::Text* text : texts) {
    if (text->parent() == overlay || IsKnownUnderArrow(shot, *text)) continue;
    const engine::Rect ink = VisibleInk(*text);
    if (ink.empty() || !ink.Overlaps(reach)) continue;
    const engine::Rect covered = pointer.arrow->InkWithin(ink, 1, kHidingOpacity);
    const bool pointed_at = pointer.hole && pointer.hole->Contains(ink.center());
    if (covered.width <= (pointed_at ? ink.width / 4 : 4) || covered.height <= ink.height / 4 ||
        UnderLaterNode(*text, covered.center(), overlay))
      continue;
    faults.push_back(fmt::format("the lesson's arrow lies over {}: \"{}\" ({}), {} of it at {}", text->SourceFile(),
                                 text->name(), text->string(), Where(covered), Where(ink)));
  }
}

// A copy of a text drawn before it, beneath it: by name, or the same words in the same parent.
bool IsShadow(const engine::Text& text) {
  if (text.name().ends_with("_shadow")) return true;
  if (text.parent() == nullptr) return false;
  bool after = false;
  for (const auto& sibling : text.parent()->children()) {
    if (sibling.get() == &text) {
      after = true;
      continue;
    }
    const auto* other = dynamic_cast<const engine::Text*>(sibling.get());
    if (after && other != nullptr && other->IsShown() && other->string() == text.string()) return true;
  }
  return false;
}

// The title of a button that looks off: its outline is dimmed with its letters, so the letters alone must stand
// out.
bool TitlesAnOffButton(const engine::Text& text) {
  const auto* button = dynamic_cast<const engine::Button*>(text.parent());
  return button != nullptr && button->LooksOff();
}

// A text whose letters are hardly lighter or darker than what lies beneath them: cream names on parchment, brown on
// a dark tip. An outline rims the letters and carries them over a ground near their own colour for a while, but
// they are read by their fill. `ground` is the screen drawn without its texts; the letters are compared with the
// middle of what lies under their ink, where it shows.
void CheckContrast(const engine::Text& text, const engine::Bitmap& ground, const engine::View& view,
                   std::vector<std::string>& faults) {
  engine::Rect ink = text.ToWorld().Apply(text.TextRect());
  for (const engine::Node* node = text.parent(); node != nullptr; node = node->parent()) {
    if (node->clips()) ink = ink.Intersection(node->WorldBounds());
  }
  // A line that runs past the screen, as a ticker's does, is read where it shows.
  ink = ink.Intersection(engine::Rect::Of(text.engine().view().design_size()));
  // A shadow is a darker copy set under its text, and is read with it.
  if (IsShadow(text)) return;
  // A text that is fading in or out is caught halfway, its letters as faint as their ground.
  float opacity = 1;
  for (const engine::Node* node = &text; node != nullptr; node = node->parent()) opacity *= node->opacity() / 255;
  if (opacity < 0.98F) return;
  if (ink.width < 4 || ink.height < 4 || UnderLaterNode(text, {ink.x + ink.width / 2, ink.y + ink.height / 2}))
    return;
  const engine::Vec2 top_left = view.ToFrame({ink.x, ink.top()});
  const engine::Vec2 bottom_right = view.ToFrame({ink.right(), ink.y});
  const int left = std::clamp(static_cast<int>(top_left.x), 0, ground.width);
  const int right = std::clamp(static_cast<int>(bottom_right.x), 0, ground.width);
  const int top = std::clamp(static_cast<int>(top_left.y), 0, ground.height);
  const int bottom = std::clamp(static_cast<int>(bottom_right.y), 0, ground.height);
  if (right - left < 4 || bottom - top < 4) return;
  const engine::Color letters = Painted(text);
  std::vector<double> ratios;
  for (int y = top; y < bottom; y += 2) {
    for (int x = left; x < right; x += 2) ratios.push_back(Contrast(letters, ground.At(x, y)));
  }
  std::ranges::nth_element(ratios, ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2));
  const double middle = ratios[ratios.size() / 2];
  const double least =
      text.outline().width >= 2 && !TitlesAnOffButton(text) ? kLeastOutlinedContrast : kLeastContrast;
  if (middle < least) {
    faults.push_back(fmt::format("{}: \"{}\" ({}) hardly stands out from its ground (contrast {:.1f})",
                                 text.SourceFile(), text.name(), text.string(), middle));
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

rig::Player& AddPlayer(rig::World& world, const Page& page, const std::string& lang) {
  rig::PlayerOptions options = page.player;
  options.lang = lang;
  // Unless the page wants a channel of its own, each language is seen on the channel that its players use: Chinese
  // on the Taiwan store's, English and Thai on the Thai store's, the only one that offers them.
  if (options.channel == rig::PlayerOptions{}.channel && lang == "tw") {
    options.channel = "GOOGLEPLAY";
    options.locale = "zh_TW";
  }
  if (lang == "th") options.locale = "th_TH";
  return world.AddPlayer(options);
}

std::vector<Shot> Shoot(const Page& page, const std::string& lang) {
  rig::World world;
  rig::Player& player = AddPlayer(world, page, lang);
  std::vector<Shot> shots;
  // A run of pictures catches veils and boxes halfway in and out, and the tutorial dims all but its hole: both
  // darken the letters with their ground.
  const bool settled = !page.film && !page.name.starts_with("novice");
  const auto snap = [&](const std::string& name) {
    Shot& shot = shots.emplace_back(Shot{name, player.engine().Capture(), world.TakeErrors()});
    if (engine::Node* scene = player.engine().stage().running_scene()) {
      std::vector<const engine::Text*> shown;
      std::vector<engine::Text*> hidden;
      std::vector<const engine::Text*> every;
      scene->ForEachNode([&](engine::Node& node) {
        if (const auto* button = dynamic_cast<const engine::Button*>(&node))
          CheckButtonInPanel(*button, shot.faults);
        if (const auto* view = dynamic_cast<const engine::ScrollView*>(&node)) CheckMoreMark(*view, shot.faults);
        auto* text = dynamic_cast<engine::Text*>(&node);
        if (text == nullptr) return;
        CheckText(*text, shot.faults);
        if (!text->IsShown() || text->opacity() <= 0 || text->string().empty()) return;
        hidden.push_back(text);
        every.push_back(text);
        if (!IsClipped(*text)) {
          shown.push_back(text);
          CheckCovered(*text, shot.faults);
        }
      });
      CheckOverlaps(shown, shot.faults);
      CheckCaption(every, shot.faults);
      if (const std::optional<Pointer> pointer = FindPointer(*scene))
        CheckPointer(name, *pointer, every, shot.faults);
      // The same screen without its texts shows what each one is read against.
      if (!settled) hidden.clear();
      for (engine::Text* text : hidden) text->SetVisible(false);
      const engine::Bitmap ground = player.engine().Capture();
      for (engine::Text* text : hidden) text->SetVisible(true);
      for (const engine::Text* text : hidden) CheckContrast(*text, ground, player.engine().view(), shot.faults);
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
