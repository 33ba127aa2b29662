/*
 * Copies the roster out of the troop mirror, sorts it and shows it in a scrolling grid whose rows
 * of cards are reused, with one card chosen and previewed. Show fills the shared list and hands
 * over to RefreshList, which resets the ring, lays the sockets and chooses the first card. A touch
 * goes through OnCardTouch and Choose to ShowSelection, which updates the preview and starts the
 * two background animations that Update follows. Because cards are reused, the chosen mercenary is
 * kept by id next to the card pointer. Init has to run before Show.
 */
#include "ui/mercenary/mercenary_list_panel.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/scroll_view.h"
#include "logic/destiny_weapon.h"
#include "logic/troop.h"
#include "ui/common/mercenary_screens.h"

namespace game {

client_constants::SORT_TYPE MercenaryListPanel::sort_type() const { return services().process.mercenary_list_sort; }

void MercenaryListPanel::Init() {
  LoadLayout("ui/mercenary_list_panel.xml");
  SetText("sort_btn/txt", i18n().Get("mercenary_list_panel_sort_btn_txt_text"));
  SetText("desc", i18n().Get("mercenary_list_num"));
  Find("scroll_view/mercenary_template").SetVisible(false);

  preview_ = std::make_unique<MercenaryPreviewPanel>(context(), Find("preview_node"));
  preview_->Init(MercenaryPreviewPanel::Mode::list_and_formation);

  auto& view = Find<engine::ScrollView>("scroll_view");
  // The callback captures the address of the member, so comparing it with &choose_bg_ tells which
  // of the two animations ended and which card Update must stop scaling.
  for (auto* skeleton : {&choose_bg_, &unchoose_bg_}) {
    *skeleton = services().skeleton_manager.GetNode("choose_bg", 1, true);
    (*skeleton)->SetVisible(false);
    view.AddChild(*skeleton, -1);
    (*skeleton)->OnEnd([this, skeleton](const engine::AnimationEvent&) {
      (skeleton == &choose_bg_ ? choosing_ : unchoosing_) = nullptr;
      (*skeleton)->SetVisible(false);
    });
  }
  // Emptied before the ring is made, because MakeRow appends to rows_ while LoadRow looks rows up
  // by slot: the row of slot 0 has to stand at index 0.
  rows_.clear();
  sockets_.Clear();
  ring_ = std::make_unique<RowRing>(
      view, kRing, [this](int slot) { return MakeRow(slot); }, [this](int slot, int row) { LoadRow(slot, row); });
  RegisterWidgetEvent();
  RegisterEvent();
}

std::shared_ptr<engine::Node> MercenaryListPanel::MakeRow(int slot) {
  auto row = engine::Make<engine::Node>(engine());
  rows_.push_back(Card::CreateRow(context(), Card::Source::list, *row,
                                  Find("scroll_view/mercenary_template/mercenary_template"), slot,
                                  [this](Card& card, const engine::Touch& touch) { OnCardTouch(card, touch); }));
  return row;
}

void MercenaryListPanel::LoadRow(int slot, int row) {
  // Update may have left a card scaled in mid-animation; a reused row starts at its normal size.
  for (const auto& card : rows_.at(slot)) card->node().SetScale(1);
  // With five cards to a row, row 2 starts at list index 2 * 5 = 10.
  Card::LoadRun(rows_.at(slot), *mercenary_list_, static_cast<size_t>(row) * CardGrid::kPerRow, sort_type());
  // A recycled card that was chosen no longer stands for the mercenary chosen.
  if (cur_card_ != nullptr) cur_card_->node().SetZ(cur_card_->mercenary_id() == cur_mercenary_id_ ? 1 : 0);
}

void MercenaryListPanel::Show() {
  choose_bg_->SetVisible(false);
  unchoose_bg_->SetVisible(false);
  choosing_ = unchoosing_ = nullptr;
  // Refilled in place, not replaced, so a sort panel that was given the shared pointer keeps
  // working on the same list.
  mercenary_list_->clear();
  for (const auto& [id, mercenary] : mirrors().troop->GetMercenaryList()) mercenary_list_->push_back(mercenary);
  MercenarySortPanel::SortList(sort_type(), *mercenary_list_);
  RefreshList(sort_type());
  const Troop& troop = *mirrors().troop;
  SetText("mercenary_num",
          std::to_string(troop.GetCurMercenaryNum()) + "/" + std::to_string(troop.GetCampCapacity()));
  Panel::Show();
}

void MercenaryListPanel::RefreshList(SortType sort_type) {
  services().process.mercenary_list_sort = sort_type;
  // Rounds up so that a part-filled last row counts: 11 mercenaries give (11 + 4) / 5 = 3 rows,
  // and an empty roster gives 4 / 5 = 0.
  const int row_count = static_cast<int>((mercenary_list_->size() + CardGrid::kPerRow - 1) / CardGrid::kPerRow);
  ring_->Reset(row_count);
  sockets_.Lay(Find<engine::ScrollView>("scroll_view"), mercenary_list_->size());
  // Taken after the reset, since Choose reads the mercenary id from the card. Setting last_card_
  // to the same card keeps ShowSelection from playing the unchosen animation.
  Card* first = rows_.empty() ? nullptr : rows_.front().front().get();
  last_card_ = first;
  Choose(first);
  SetText("sort_btn/desc", i18n().Get("mercenary_sort_type" + std::to_string(rules::NumberOf(sort_type))));
}

void MercenaryListPanel::Choose(Card* card) {
  cur_card_ = card;
  cur_mercenary_id_ = card != nullptr ? card->mercenary_id() : 0;
  ShowSelection();
  // Moved on only after ShowSelection, which needs the old value to know which card to release.
  last_card_ = card;
}

void MercenaryListPanel::ShowSelection() {
  preview_->Show(cur_mercenary_id_);
  if (last_card_ != nullptr && last_card_ != cur_card_) {
    last_card_->node().SetZ(0);
    unchoose_bg_->SetPosition(ContentPosition(*last_card_));
    unchoose_bg_->SetVisible(true);
    unchoose_bg_->SetAnimation(0, "unchosen", false);
    unchoosing_ = last_card_;
  }
  if (cur_card_ == nullptr) return;
  cur_card_->node().SetZ(1);
  choose_bg_->SetPosition(ContentPosition(*cur_card_));
  choose_bg_->SetVisible(true);
  choose_bg_->SetAnimation(0, "choose", false);
  choosing_ = cur_card_;
}

// A card's position is relative to its row, so the row's own position is added: a row at (0, 300)
// and a card at (120, 0) give (120, 300).
engine::Vec2 MercenaryListPanel::ContentPosition(const Card& card) {
  return card.node().parent()->position() + card.node().position();
}

void MercenaryListPanel::OnCardTouch(Card& card, const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::kBegan) {
    // An empty card leaves the choice as it was, and returning here means long_press_ is not told
    // that the touch began.
    if (card.mercenary_id() == 0 || !card.IsVisible()) return;
    last_card_ = cur_card_;
    Choose(&card);
  }
  long_press_.Track(touch);
}

void MercenaryListPanel::OpenDetail() {
  if (cur_mercenary_id_ == 0) return;
  OpenPanel(screen::MercenaryDetailPanel{client_constants::MERCENARY_DETAIL_MODE::list, cur_mercenary_id_});
}

// Copies the scale of each animation's herobg slot to its card, so the two change size together
// until OnEnd clears the card pointer.
void MercenaryListPanel::Update(double elapsed) {
  long_press_.Update(elapsed);
  for (const auto& [skeleton, card] : {std::pair(choose_bg_.get(), choosing_), {unchoose_bg_.get(), unchoosing_}}) {
    if (card != nullptr) card->node().SetScale(skeleton->GetSlotTransform("herobg").scale);
  }
}

void MercenaryListPanel::RegisterWidgetEvent() {
  OnClick("sort_btn", [this] {
    graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
    // The sort panel has already sorted the shared list when it calls back, so only the grid is
    // refreshed. The lifetime token is checked because this panel may be gone by then.
    OpenPanel(screen::MercenarySortPanel{sort_type(), mercenary_list_, [this, alive = lifetime()](SortType chosen) {
                                           if (!alive.expired()) RefreshList(chosen);
                                         }});
  });
  OnClick("back_btn", [this] {
    graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
    OpenSubScene(screen::MercenarySubScene{});
  });
}

void MercenaryListPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::FireMercenary&) {
    // Show also makes the panel visible, so a hidden panel must not react; it copies the roster
    // again when it is next shown.
    if (IsVisible()) Show();
  });
  const auto refresh_card = [this](int instance_id) {
    if (!IsVisible() || cur_card_ == nullptr) return;
    if (instance_id != cur_mercenary_id_) {
      if (const Mercenary own = mirrors().troop->GetMercenaryInfo(cur_card_->mercenary_id()))
        cur_card_->Load(own.get());
    }
    cur_card_->ShowStatus(sort_type());
  };
  graphic().RegisterEvent(
      [refresh_card](const event::UpdateMercenaryInfo& update) { refresh_card(update.instance_id); });
  graphic().RegisterEvent([refresh_card](const event::OpenArtifact& update) { refresh_card(update.instance_id); });
  graphic().RegisterEvent([refresh_card](const event::BreakWakeup& update) { refresh_card(update.instance_id); });
  // After Choose, last_card_ equals cur_card_, so ShowSelection here reloads the preview and
  // replays the choose animation without releasing a card.
  const auto refresh_leader = [this] {
    if (!IsVisible() || cur_card_ == nullptr) return;
    cur_card_->ShowStatus(sort_type());
    ShowSelection();
  };
  graphic().RegisterEvent([refresh_leader](const event::UpdateLeaderWeapon&) { refresh_leader(); });
  graphic().RegisterEvent([refresh_leader](const event::UpgradeLeaderWeaponLv&) { refresh_leader(); });
}

}  // namespace game
