/*
 * Orders a list of mercenaries by a chosen key and offers the choice of key in a small window.
 * Show takes the current order, the shared list and a callback; a button press goes through
 * Choose, which sorts that list in place, reports the choice and closes. SortList and Before do
 * the ordering and can be used without the window, as the roster panel does with SortList.
 */
#include "ui/mercenary/mercenary_sort_panel.h"

#include <algorithm>

#include "engine/widget/button.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using SortType = client_constants::SORT_TYPE;

struct Choice {
  SortType type;
  const char* button;
  const char* key;
};
constexpr Choice kChoices[] = {
    {SortType::bp, "bp_btn", "sort_panel_sort_btn_bp"},
    {SortType::wakeup, "wakeup_btn", "sort_panel_sort_btn_wakeup"},
    {SortType::quality, "quality_btn", "sort_panel_sort_btn_quality"},
    {SortType::level, "level_btn", "sort_panel_sort_btn_level"},
    {SortType::time, "time_btn", "sort_panel_sort_btn_time"},
};

// The chosen order's button wears the pressed picture throughout.
constexpr char kChosen[] = "button/buttonbg_3.png";
constexpr char kPlain[] = "button/buttonbg_1.png";

// Falls back on the mercenary's own template id when its table row is not loaded.
int TemplateOf(const MercenaryInfo& mercenary) {
  return mercenary.template_info ? mercenary.template_info->ID : mercenary.template_id;
}

}  // namespace

// Larger keys come first and ties go to the smaller template id: battle points 500 stand before
// 300, and two at 500 with templates 7 and 4 put 4 first. Equal in both, neither comes before the
// other, as a sort requires.
bool MercenarySortPanel::Before(SortType sort_type, const MercenaryInfo& first, const MercenaryInfo& second) {
  const auto by = [&](auto key) {
    const auto a = key(first);
    const auto b = key(second);
    if (a != b) return a > b;
    return TemplateOf(first) < TemplateOf(second);
  };
  switch (sort_type) {
    case SortType::bp: return by([](const MercenaryInfo& m) { return m.battle_point; });
    case SortType::wakeup: return by([](const MercenaryInfo& m) { return m.wakeup; });
    case SortType::level: return by([](const MercenaryInfo& m) { return m.level; });
    case SortType::time: return by([](const MercenaryInfo& m) { return m.join_time; });
    case SortType::quality:
      if (&first == &second) return false;
      // Only the quality order puts the leader at the top whatever the quality; the other orders
      // rank the leader like the rest.
      if (first.is_leader != second.is_leader) return first.is_leader;
      return by([](const MercenaryInfo& m) { return m.template_info ? m.template_info->quality : 0; });
    // No order of their own: they keep the list as it is.
    case SortType::skill:
    case SortType::instance_id: return false;
  }
  return false;
}

void MercenarySortPanel::Init() {
  LoadLayout("ui/sort_panel.xml");
  SetText("title/name", i18n().Get("sort_panel_title"));
  for (const Choice& choice : kChoices) {
    auto& button = Find<engine::Button>(choice.button);
    buttons_[choice.type] = &button;
    button.SetTag(rules::NumberOf(choice.type));
    button.title().SetString(i18n().Get(choice.key));
    OnClick(button, [this, type = choice.type] { Choose(type); });
  }
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::MercenarySortPanel>());
}

// A null list keeps the one already held, and with none held only the order is remembered.
void MercenarySortPanel::Sort(SortType sort_type, const std::shared_ptr<MercenaryList>& list) {
  current_sort_type_ = sort_type;
  if (list) mercenary_list_ = list;
  if (mercenary_list_) SortList(sort_type, *mercenary_list_);
}

void MercenarySortPanel::SortList(SortType sort_type, MercenaryList& list) {
  std::ranges::sort(list,
                    [sort_type](const Mercenary& a, const Mercenary& b) { return Before(sort_type, *a, *b); });
}

void MercenarySortPanel::Show(const screen::MercenarySortPanel& arguments) {
  Panel::Show();
  current_sort_type_ = arguments.current_sort_type;
  mercenary_list_ = arguments.list;
  callback_ = arguments.callback;
  // Set again on each Show, since the previous choice may have left another button marked.
  for (const auto& [type, button] : buttons_) {
    const bool chosen = type == current_sort_type_;
    button->SetPictures(chosen ? kChosen : kPlain, kChosen, kChosen);
  }
}

void MercenarySortPanel::Choose(SortType sort_type) {
  // Sorted before the callback, because the receiver redraws from the same shared list.
  Sort(sort_type);
  if (callback_) callback_(sort_type);
  Close();
}

}  // namespace game
