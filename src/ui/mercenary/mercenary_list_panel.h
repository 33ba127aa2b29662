#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lib/press.h"
#include "lib/row_ring.h"
#include "ui/mercenary/mercenary_preview_panel.h"
#include "ui/mercenary/mercenary_sort_panel.h"
#include "ui/mercenary/mercenary_template_panel.h"
#include "ui/panel.h"

namespace engine {
class Skeleton;
}

namespace game {

// The whole roster as a grid of cards, five to a row, in the order of the sort box, under the preview of the card
// chosen. A touch chooses a card, holding it opens the mercenary's page. However long the roster, six rows of cards
// are recycled as the grid scrolls.
class MercenaryListPanel : public Panel {
 public:
  using SortType = client_constants::SORT_TYPE;
  // Six rows of cards; the content is 20 taller than its rows or the view.
  static constexpr RowRing::Rule kRing = CardGrid::Ring(6, 20);
  using Panel::Panel;

  void Init() override;
  // Copies and sorts the roster anew, from the top, with the first card chosen.
  void Show();
  void Update(double elapsed) override;

  // Kept for the whole run, also across logins.
  SortType sort_type() const;
  const MercenaryList& mercenary_list() const { return *mercenary_list_; }
  int cur_mercenary_id() const { return cur_mercenary_id_; }

 private:
  using Card = MercenaryTemplatePanel;

  void RegisterWidgetEvent();
  void RegisterEvent();
  std::shared_ptr<engine::Node> MakeRow(int slot);
  void LoadRow(int slot, int row);
  // The grid from the top, in that order.
  void RefreshList(SortType sort_type);
  void Choose(Card* card);
  void ShowSelection();
  void OnCardTouch(Card& card, const engine::Touch& touch);
  // Where a card stands in the grid's content.
  static engine::Vec2 ContentPosition(const Card& card);

  std::shared_ptr<MercenaryList> mercenary_list_ = std::make_shared<MercenaryList>();
  std::vector<Card::Cards> rows_;
  std::unique_ptr<RowRing> ring_;
  GridSockets sockets_;
  std::unique_ptr<MercenaryPreviewPanel> preview_;
  Card* cur_card_ = nullptr;
  Card* last_card_ = nullptr;
  int cur_mercenary_id_ = 0;
  LongPress long_press_{[this] { OpenDetail(); }};
  std::shared_ptr<engine::Skeleton> choose_bg_;
  std::shared_ptr<engine::Skeleton> unchoose_bg_;
  // The cards that follow the two animations until they end.
  Card* choosing_ = nullptr;
  Card* unchoosing_ = nullptr;

  void OpenDetail();
};

}  // namespace game
