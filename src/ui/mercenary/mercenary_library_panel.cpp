/*
 * Shows the library's mercenary kinds as a grid of recycled card rows that can be narrowed to one
 * quality. The first Show sorts the table into one list per quality plus one for all, and counts
 * the collected kinds; later showings reuse both, and an event keeps the counts current. The
 * chosen filter selects the list and the count in use, so it must be set before the ring is reset,
 * which binds rows of cards through ShowSingleRowMercenary. Cards read their soul count from the
 * troop whenever they are bound.
 */
#include "ui/mercenary/mercenary_library_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/mercenary/mercenary_template_panel.h"

namespace game {
namespace {

constexpr engine::Color kCollected = engine::Color::Rgb(0xFFFFFF);
// Tints for the whole card: white leaves its pictures as they are, grey darkens them.
constexpr engine::Color kMissing = engine::Color::Rgb(0x9A9A9A);
constexpr char kChosenButton[] = "button/buttonbg_3.png";
constexpr char kOtherButton[] = "button/buttonbg_1.png";

// Filter 3 gives "filter_box/box/quality3_btn"; the button for all is number 7.
std::string FilterButton(int filter) { return "filter_box/box/quality" + std::to_string(filter) + "_btn"; }

}  // namespace

void MercenaryLibraryPanel::Init() {
  LoadLayout("ui/mercenary_library_panel.xml");
  SetText("title/name", i18n().Get("mercenary_main_title_desc"));
  SetText("filter_btn/txt", i18n().Get("mercenary_library_panel_filter_btn_txt_text"));
  SetText("filter_box/box/title/name", i18n().Get("mercenary_library_panel_filter_msgbox_title"));
  for (int filter = 1; filter <= kAll; ++filter) {
    SetText(FilterButton(filter), filter == kAll ? i18n().Get("mercenary_library_panel_quality7_btn")
                                                 : i18n().Get("mercenary_quality" + std::to_string(filter)));
    // The number is captured by value, as the loop variable is gone by the time of a click.
    OnClick(FilterButton(filter), [this, filter] { ChooseFilter(filter); });
  }
  Find("scroll_view/card_template").SetVisible(false);
  Find("filter_box").SetVisible(false);
  OnClick("filter_btn", [this] { Find("filter_box").SetVisible(true); });
  OnClick("filter_box/box/close_btn", [this] { Find("filter_box").SetVisible(false); });
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });

  // ShowSingleRowMercenary finds cards by slot, so the rows appended by MakeRow have to start from
  // an empty list.
  rows_.clear();
  ring_ = std::make_unique<RowRing>(
      Find<engine::ScrollView>("scroll_view"), kRing, [this](int slot) { return MakeRow(slot); },
      [this](int slot, int row) { ShowSingleRowMercenary(slot, row); });

  // Both act whether or not the screen shows, so that the counts follow the roster without a rebuild.
  graphic().RegisterEvent([this](const event::LibraryRecruitSuccess&) {
    // Binds the cards again so that new soul counts appear. Before the first showing the lists are
    // empty and there is nothing to refill.
    if (built_) ring_->Refill(static_cast<int>((list().size() + CardGrid::kPerRow - 1) / CardGrid::kPerRow));
  });
  graphic().RegisterEvent([this](const event::LibraryNewMercenary& arrival) {
    // Kinds outside the library, such as the leaders, are collected nowhere; before the first showing the lists
    // are built from the roster, which already counts this one.
    const rules::MercenaryRow* row = arrival.template_info;
    // Quality also serves as an index, and kAll is the slot for the total, so a row with that
    // quality would be counted there twice.
    if (!built_ || row == nullptr || !row->library_mark || row->quality < 1 || row->quality >= kAll) return;
    // Only the numbers change here; the label that shows them is written at the next reset of the
    // grid.
    ++collected_[row->quality];
    ++collected_[kAll];
  });
}

// Appends to the lists and counts, so a second run would double them. Callers check built_ first.
// The lists keep the order of the table.
void MercenaryLibraryPanel::FilterMercenary() {
  const Troop& troop = *mirrors().troop;
  for (const rules::MercenaryRow* row : tables().mercenary_library_config) {
    if (row->quality < 1 || row->quality >= kAll) continue;
    lists_[row->quality].push_back(row);
    lists_[kAll].push_back(row);
    // Tests whether a count exists, not its value: a kind with 0 souls is still collected.
    if (!troop.GetMercenaryLibraryCount(row->ID)) continue;
    ++collected_[row->quality];
    ++collected_[kAll];
  }
  built_ = true;
}

void MercenaryLibraryPanel::Show() {
  // The filter comes before the rest because the buttons, the list and the labels all depend on
  // it.
  filter_ = kAll;
  PaintFilterButtons();
  if (!built_) FilterMercenary();
  ResetScrollViewAndContent();
  Panel::Show();
}

void MercenaryLibraryPanel::ChooseFilter(int filter) {
  Find("filter_box").SetVisible(false);
  filter_ = filter;
  PaintFilterButtons();
  ResetScrollViewAndContent();
}

void MercenaryLibraryPanel::PaintFilterButtons() {
  for (int filter = 1; filter <= kAll; ++filter) {
    const char* picture = filter == filter_ ? kChosenButton : kOtherButton;
    // The three button states share one picture, so a press does not change the look of the chosen
    // filter.
    Find<engine::Button>(FilterButton(filter)).SetPictures(picture, picture, picture);
  }
}

void MercenaryLibraryPanel::ResetScrollViewAndContent() {
  const int count = static_cast<int>(list().size());
  // Rounds up to whole rows: at five to a row, 10 kinds take 2 rows, 11 take 3 and an empty list
  // takes none.
  ring_->Reset((count + CardGrid::kPerRow - 1) / CardGrid::kPerRow);
  SetText("filter_btn/desc", filter_ == kAll ? i18n().Get("mercenary_all")
                                             : i18n().Get("mercenary_quality" + std::to_string(filter_)));
  // Collected kinds over all kinds under this filter, for example "12/40".
  SetText("count_bg/num", std::to_string(collected_[filter_]) + "/" + std::to_string(count));
  SetText("quality_desc", i18n().Get("mercenary_library_quality" + std::to_string(filter_)));
}

// The slot number is not needed, because rows are appended in the order the ring asks for them.
std::shared_ptr<engine::Node> MercenaryLibraryPanel::MakeRow(int /*slot*/) {
  auto row = engine::Make<engine::Node>(engine());
  const engine::Node& card_template = Find("scroll_view/card_template");
  std::array<Card, CardGrid::kPerRow>& cards = rows_.emplace_back();
  for (int column = 0; column < CardGrid::kPerRow; ++column) {
    Card& card = cards[column];
    card.node = engine::Clone(card_template);
    card.node->SetPosition({CardGrid::kBeginX + CardGrid::kPitch * static_cast<float>(column), 0});
    card.frame = &card.node->Find<engine::Image>("frame");
    card.role_img = &card.node->Find<engine::Image>("role_img");
    card.role_img->SetScale(2);
    card.soul_bg = &card.node->Find("soul_bg");
    card.soul_num = &card.node->Find<engine::Text>("soul_num");
    card.frame->OnTouch([this, &card](const engine::Touch& touch) {
      // The id is read at the moment of the touch, so a recycled card opens the kind it shows now.
      // Zero marks an empty card, and a cancelled touch opens nothing.
      if (touch.phase != engine::TouchPhase::kEnded || card.template_id == 0) return;
      audio().PlayEffect("click");
      OpenPanel(screen::MercenaryDetailPanel{client_constants::MERCENARY_DETAIL_MODE::library, card.template_id});
    });
    row->AddChild(card.node);
  }
  return row;
}

void MercenaryLibraryPanel::ShowSingleRowMercenary(int slot, int row) {
  for (int column = 0; column < CardGrid::kPerRow; ++column) {
    Card& card = rows_.at(slot)[column];
    // Row 2, column 3 is entry 2 * 5 + 3 = 13. If the list has 12 entries, that card is blanked.
    const size_t index = static_cast<size_t>(row) * CardGrid::kPerRow + column;
    if (index < list().size()) {
      ShowCard(card, *list()[index]);
    } else {
      // Clearing the id stops touches from opening the old kind and makes ShowCard set the
      // pictures again when the card is next used.
      card.template_id = 0;
      card.node->SetVisible(false);
    }
  }
}

void MercenaryLibraryPanel::ShowCard(Card& card, const rules::MercenaryRow& row) {
  // Pictures depend only on the kind, so they are set again only when it changes. The soul count
  // below can change for the same kind and is read each time.
  if (card.template_id != row.ID) {
    card.frame->SetPicture(client_constants::MERCENARY_BG_SPRITE::At(row.quality));
    card.role_img->SetPicture(panel_util::PortraitOf(row));
    card.template_id = row.ID;
  }
  const std::optional<int> souls = mirrors().troop->GetMercenaryLibraryCount(row.ID);
  // The count and its background are hidden for a kind that was never collected, while a count of
  // 0 is shown.
  card.soul_bg->SetVisible(souls.has_value());
  card.soul_num->SetVisible(souls.has_value());
  if (souls) card.soul_num->SetString(std::to_string(*souls));
  card.node->SetColor(souls ? kCollected : kMissing);
  // The card may have been blanked at the end of a shorter list, so it is made visible again.
  card.node->SetVisible(true);
}

}  // namespace game
