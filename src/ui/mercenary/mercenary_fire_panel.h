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

namespace game {

// Dismissal: the mercenaries that stand in no formation and may leave, as a grid of cards in the order of the sort
// box. A touch picks a card or lets it go again, numbering the picks in their order, up to 99; a finger held on a
// card opens its page. The settlement box sums what the picks bring before they are sent off together. Six rows of
// cards are recycled however long the list, and the 99 number marks are made once.
class MercenaryFirePanel : public Panel {
 public:
  using SortType = client_constants::SORT_TYPE;
  // Six rows of cards; the content is 30 taller than its rows or the view.
  static constexpr RowRing::Rule kRing = CardGrid::Ring(6, 30);
  using Panel::Panel;

  void Init() override;
  // The list anew from the roster, in the last order, from the top with nothing picked.
  void Show();
  void Update(double elapsed) override;

  const MercenaryList& mercenary_list() const { return *mercenary_list_; }
  const std::vector<int>& tobe_fired_id_list() const { return tobe_fired_id_list_; }

 private:
  using Card = MercenaryTemplatePanel;
  struct Settlement {
    int64_t soul_chips = 0;
    int64_t exp = 0;
  };

  void FitSkillDescription();
  void BackupCanFireMercenaryList();
  std::shared_ptr<engine::Node> MakeRow(int slot);
  void ShowSingleRowMercenary(int slot, int row);
  void RefreshFiredPanel(SortType sort_type);
  void ResetToBeFiredIdList();
  void OnCardTouch(Card& card, const engine::Touch& touch);
  void ChooseMercenary();
  // The position in the picks, counted from 0.
  std::optional<size_t> AlreadyInTobeFiredList(int instance_id) const;
  void NumberMarker(size_t position);
  Settlement UpdateFireIncome() const;
  void ShowSettlement();
  void OpenDetail();
  SortType sort_type() const;

  std::shared_ptr<MercenaryList> mercenary_list_ = std::make_shared<MercenaryList>();
  std::vector<Card::Cards> rows_;
  std::unique_ptr<RowRing> ring_;
  GridSockets sockets_;
  std::unique_ptr<MercenaryPreviewPanel> preview_;
  std::vector<int> tobe_fired_id_list_;
  // Marker k shows the number k + 1, where the card of the pick at that position stood when it was picked.
  std::vector<std::shared_ptr<engine::Node>> markers_;
  // The card under the finger: its mercenary, and where it stands in the grid's content.
  int touched_id_ = 0;
  engine::Vec2 touched_at_{0, 0};
  LongPress long_press_{[this] { OpenDetail(); }};
};

}  // namespace game
