#pragma once

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "lib/row_ring.h"
#include "ui/mercenary/mercenary_template_panel.h"
#include "ui/panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rules {
struct MercenaryRow;
}

namespace game {

// Every kind of mercenary that can join, five to a row, highest quality first: those ever owned in full colour with
// their soul crystals, the others greyed. A filter narrows the grid to one quality, and a line counts how many of
// the shown kinds have been collected. A card opens the kind's page, from which it can be recalled. Eight rows of
// cards are recycled however long the library.
class MercenaryLibraryPanel : public Panel {
 public:
  // Qualities 1 to 6, and all.
  static constexpr int kAll = 7;
  // Eight rows of cards; the content is 30 taller than its rows or the view. A row goes back up only once the
  // head lies more than half a row below its mark.
  static constexpr RowRing::Rule kRing =
      CardGrid::Ring(client_constants::MERCENARY_MAX_PANEL_ROW, 30, /*back_inclusive=*/false);
  using Panel::Panel;

  void Init() override;
  // Back to all, from the top.
  void Show();

  int filter() const { return filter_; }
  int collected(int filter) const { return collected_.at(filter); }

 private:
  struct Card {
    std::shared_ptr<engine::Node> node;
    engine::Image* frame = nullptr;
    engine::Image* role_img = nullptr;
    engine::Node* soul_bg = nullptr;
    engine::Text* soul_num = nullptr;
    int template_id = 0;
  };
  using List = std::vector<const rules::MercenaryRow*>;

  void FilterMercenary();
  void ChooseFilter(int filter);
  void PaintFilterButtons();
  void ResetScrollViewAndContent();
  std::shared_ptr<engine::Node> MakeRow(int slot);
  void ShowSingleRowMercenary(int slot, int row);
  void ShowCard(Card& card, const rules::MercenaryRow& row);
  const List& list() const { return lists_.at(filter_); }

  // Index q holds quality q; 0 is unused.
  std::array<List, kAll + 1> lists_;
  std::array<int, kAll + 1> collected_{};
  bool built_ = false;
  int filter_ = kAll;
  // A deque, so that the cards stay where the touch handlers found them as rows are added.
  std::deque<std::array<Card, 5>> rows_;
  std::unique_ptr<RowRing> ring_;
};

}  // namespace game
