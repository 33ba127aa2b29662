#pragma once

#include <memory>
#include <vector>

#include "lib/row_ring.h"
#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/mercenary_sort_panel.h"
#include "ui/mercenary/mercenary_template_panel.h"
#include "ui/panel.h"

namespace game {

// The picker: a sorted grid of the mercenaries that may fill a formation's slot, or be either side of a
// transmigration. A pick goes to the compare box, which does the rest; back leaves without one.
class MercenaryChoosePanel : public Panel {
 public:
  using Mode = client_constants::MERCENARY_CHOOSE_SHOW_MODE;
  using SortType = client_constants::SORT_TYPE;
  // Eight rows of cards in a content as tall as its rows or the view.
  static constexpr RowRing::Rule kRing = CardGrid::Ring(8);
  using Panel::Panel;

  void Init() override;
  void Show(const screen::MercenaryChooseSubScene& arguments);

  const MercenaryList& mercenary_list() const { return *mercenary_list_; }

 private:
  using Card = MercenaryTemplatePanel;

  void CopyMercenaryList();
  std::shared_ptr<engine::Node> MakeRow(int slot);
  void LoadRow(int slot, int row);
  void ShowSortResult(SortType sort_type);
  void Pick(const Card& card);
  // Kept for the whole run, also across logins.
  SortType sort_type() const;

  screen::MercenaryChooseSubScene arguments_;
  int formation_id_ = 1;
  std::shared_ptr<MercenaryList> mercenary_list_ = std::make_shared<MercenaryList>();
  std::vector<Card::Cards> rows_;
  std::unique_ptr<RowRing> ring_;
  GridSockets sockets_;
};

}  // namespace game
