/*
 * Builds the list of mercenaries that may be picked and shows it through a small set of recycled
 * card rows. Show copies the candidates, sorts them and resets the ring, which asks LoadRow to
 * fill a slot with a run of the list. The sort box shares the same list object and reports back
 * the chosen order, while a finished touch on a card leads through Pick to the compare box. The
 * sort order lives in the process services, so reopening the panel keeps it.
 */
#include "ui/mercenary/mercenary_choose_panel.h"

#include "engine/widget/scroll_view.h"
#include "logic/troop.h"
#include "rules/tables/mercenaries.h"

namespace game {
namespace {

const char* TitleOf(client_constants::MERCENARY_CHOOSE_SHOW_MODE mode) {
  using enum client_constants::MERCENARY_CHOOSE_SHOW_MODE;
  switch (mode) {
    case formation: return "mercenary_formation_do_switch";
    case material: return "mercenary_trans_material";
    case acceptor: return "mercenary_trans_acceptor";
  }
  return "";
}

}  // namespace

client_constants::SORT_TYPE MercenaryChoosePanel::sort_type() const {
  return services().process.mercenary_choose_sort;
}

void MercenaryChoosePanel::Init() {
  LoadLayout("ui/mercenary_choose_panel.xml");
  SetText("sort_btn/txt", i18n().Get("mercenary_sort_type_change_txt"));
  SetText("cur_mer_bg/cur", i18n().Get("mercenary_choose_panel_cur_mer_bg_cur"));
  Find("scroll_view/mercenary_template").SetVisible(false);
  // Cleared before the new ring is made, because MakeRow appends to rows_ and LoadRow looks cards
  // up there by slot.
  rows_.clear();
  sockets_.Clear();
  ring_ = std::make_unique<RowRing>(
      Find<engine::ScrollView>("scroll_view"), kRing, [this](int slot) { return MakeRow(slot); },
      [this](int slot, int row) { LoadRow(slot, row); });

  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  OnClick("sort_btn", [this] {
    // The list is handed over as a shared pointer, so it stays alive with the box. The lifetime
    // check drops an answer that comes after this panel is gone.
    OpenPanel(screen::MercenarySortPanel{sort_type(), mercenary_list_, [this, alive = lifetime()](SortType chosen) {
                                           if (!alive.expired()) ShowSortResult(chosen);
                                         }});
  });
}

// LoadRow finds these cards at rows_.at(slot), which holds as long as slots are made in rising
// order from 0.
std::shared_ptr<engine::Node> MercenaryChoosePanel::MakeRow(int slot) {
  auto row = engine::Make<engine::Node>(engine());
  rows_.push_back(Card::CreateRow(context(), Card::Source::choose_to_battle, *row,
                                  Find("scroll_view/mercenary_template/mercenary_template"), slot,
                                  [this](Card& card, const engine::Touch& touch) {
                                    if (touch.phase == engine::TouchPhase::kEnded) Pick(card);
                                  }));
  return row;
}

void MercenaryChoosePanel::LoadRow(int slot, int row) {
  // The start is the list index of the row's first card: row 0 starts at 0, row 2 at twice
  // CardGrid::kPerRow.
  Card::LoadRun(rows_.at(slot), *mercenary_list_, static_cast<size_t>(row) * CardGrid::kPerRow, sort_type());
}

void MercenaryChoosePanel::Show(const screen::MercenaryChooseSubScene& arguments) {
  Panel::Show();
  // The arguments and the formation id are stored before the copy, which reads both to choose the
  // candidates.
  arguments_ = arguments;
  formation_id_ = arguments.formation_id.value_or(1);
  CopyMercenaryList();
  MercenarySortPanel::SortList(sort_type(), *mercenary_list_);
  ShowSortResult(sort_type());
  SetText("title_bg/name", i18n().Get(TitleOf(arguments.mode)));
  const bool formation = arguments.mode == Mode::formation;
  Find("cur_mer_bg").SetVisible(formation);
  if (!formation) return;
  const Mercenary replaced = mirrors().troop->GetMercenaryInfo(arguments.src_instance_id);
  SetText("cur_mer_bg/value",
          replaced && replaced->template_info ? replaced->template_info->name : i18n().Get("mercenary_empty"));
}

void MercenaryChoosePanel::CopyMercenaryList() {
  mercenary_list_->clear();
  for (const auto& [id, mercenary] : mirrors().troop->GetMercenaryList()) {
    // For a formation, whoever already stands in it is left out. For a transmigration the leader
    // is left out, but the mercenary on the other side stays in the list and Pick turns it down.
    const bool candidate = arguments_.mode == Mode::formation
                               ? !Troop::MercenaryIsInFormation(*mercenary, formation_id_)
                               : !mercenary->is_leader;
    if (candidate) mercenary_list_->push_back(mercenary);
  }
}

// Stores the order and redraws, but does not sort: the list must already be in that order when
// this is called.
void MercenaryChoosePanel::ShowSortResult(SortType sort_type) {
  services().process.mercenary_choose_sort = sort_type;
  // Rounded up so that a part-filled last row counts. If a row held 4 cards, 9 mercenaries would
  // give (9 + 3) / 4 = 3 rows; an empty list gives 0.
  ring_->Reset(static_cast<int>((mercenary_list_->size() + CardGrid::kPerRow - 1) / CardGrid::kPerRow));
  sockets_.Lay(Find<engine::ScrollView>("scroll_view"), mercenary_list_->size());
  SetText("sort_btn/desc", i18n().Get("mercenary_sort_type" + std::to_string(rules::NumberOf(sort_type))));
}

void MercenaryChoosePanel::Pick(const Card& card) {
  // Looked up again at the moment of the touch, so a card whose mercenary has left the troop does
  // nothing.
  const Mercenary picked = mirrors().troop->GetMercenaryInfo(card.mercenary_id());
  if (!picked || !card.IsVisible()) return;
  if (arguments_.mode != Mode::formation) {
    if (picked->is_leader) return Prompt("leader_cant_trans");
    if (picked->instance_id == arguments_.src_instance_id) return Prompt("mercenary_material_acceptor_are_same");
  }
  OpenPanel(screen::MercenaryComparePanel{arguments_.mode, arguments_.src_instance_id, arguments_.src_position,
                                          picked->instance_id, formation_id_});
}

}  // namespace game
