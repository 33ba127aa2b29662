#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/row_ring.h"
#include "ui/panel.h"
#include "util/client_constants.h"

namespace engine {
class Image;
class ScrollView;
class Text;
struct Touch;
}  // namespace engine

namespace game {

struct MercenaryInfo;

// Where the roster and the picker lay out their cards: a recycled row of five, from a first card's centre 70
// below the view's top.
struct CardGrid {
  static constexpr int kPerRow = 5;
  static constexpr float kPitch = 124;
  static constexpr float kBeginX = 72;
  static constexpr float kFirstDrop = 70;

  // The ring of recycled rows that such a grid scrolls: a content as tall as its rows or the view, and then
  // `extra_height` more; a row moves once the head has gone half a row past its mark, and back once it lies half
  // a row below it (or, when `back_inclusive` is false, further).
  static constexpr RowRing::Rule Ring(int max_rows, float extra_height = 0, bool back_inclusive = true) {
    RowRing::Rule rule = RowRing::EvenRows(max_rows, kPitch, 0, kFirstDrop, back_inclusive);
    rule.extra_height = extra_height;
    return rule;
  }
};

// Empty sockets in a card grid's places that no card fills, down to the bottom of its content, so that a short list
// stands in a grid rather than above a bare board. They are faint frames and take no touch; they lie beneath
// everything else in the grid.
class GridSockets {
 public:
  // After the grid's ring was reset for `filled` cards.
  void Lay(engine::ScrollView& view, size_t filled);
  // Forgets the sockets of a view that is made again.
  void Clear() { sockets_.clear(); }

 private:
  std::vector<std::shared_ptr<engine::Image>> sockets_;
};

// The card that stands for one mercenary in the grids: its portrait on the frame of its quality and one line of
// text. In the formation style it may also stand for an empty slot, or for the first locked one with the maze that
// opens it; in the list style it marks the members of the formation on view. It draws only: its grid handles the
// touches.
class MercenaryTemplatePanel : public Panel {
 public:
  using Source = client_constants::MERCENARY_TEMPLATE_PANEL_SOURCE;
  using Cards = std::vector<std::unique_ptr<MercenaryTemplatePanel>>;

  // Over a copy of the screen's template node.
  MercenaryTemplatePanel(const ScreenContext& context, std::shared_ptr<engine::Node> node, Source source);

  // Copies of the template under the parent, in rows of five from the first place, 124 apart, each tagged with its
  // number from 1. One card stands at the first place itself, and is not tagged.
  static Cards Create(const ScreenContext& context, Source source, engine::Node& parent,
                      const engine::Node& template_node, int count, float first_x, float first_y);

  // One recycled row of a card grid under `row`: a row of copies of the template, each tagged with its place in the
  // grid from 1 as the ring's slot gives it, whose frames hand their touches to `on_touch`.
  static Cards CreateRow(const ScreenContext& context, Source source, engine::Node& row,
                         const engine::Node& template_node, int slot,
                         const std::function<void(MercenaryTemplatePanel&, const engine::Touch&)>& on_touch);

  // Shows the members of the list from place `first` on in the cards, each with the status of the sort; the cards
  // past the list's end are cleared and hidden.
  static void LoadRun(const Cards& cards, const std::vector<std::shared_ptr<MercenaryInfo>>& list, size_t first,
                      client_constants::SORT_TYPE sort_type);

  void Init() override;
  // Nothing changes without a mercenary; the portrait loads only for another one than shown.
  void Load(const MercenaryInfo* mercenary);
  // `flag` is kept for the grid; nothing here depends on it.
  void Clear(bool flag = false);
  // The first locked slot of a formation, or without a maze's name a hidden card.
  void UnLockPosition(bool flag, const std::optional<std::string>& maze_name);
  // The text line for that order. Nothing for an empty card.
  void ShowStatus(client_constants::SORT_TYPE sort_type);

  int mercenary_id() const { return mercenary_id_; }
  bool is_formation() const { return source_ == Source::formation; }
  engine::Node& node() const { return root(); }

 private:
  void SetFrame(const std::string& picture);

  Source source_;
  int mercenary_id_ = 0;
  bool flag_ = false;
  engine::Image* frame_ = nullptr;
  engine::Image* role_img_ = nullptr;
  engine::Text* text_ = nullptr;
  // Of the list style.
  engine::Node* icon_ = nullptr;
  engine::Node* position_bg_ = nullptr;
  // Of the formation style.
  engine::Node* empty_ = nullptr;
  engine::Text* desc_ = nullptr;
  engine::Text* maze_ = nullptr;
};

}  // namespace game
