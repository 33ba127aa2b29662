/*
 * Fills a modal list with one cloned row per language on offer and asks before switching. Init
 * chooses the rows from the system flags, and AddItem gives each its own touch area. A tap there
 * goes to Confirm, which passes the row's code on to switchLanguage once the message box is
 * accepted.
 */
#include "ui/home/language_select.h"

#include <cmath>

#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "lib/q_widget.h"

namespace game {

void LanguageSelect::Init() {
  LoadLayout("ui/language_list_panel.xml");
  const System& system = services().system;
  if (!system.isTailand()) AddItem(LANG_TW, "繁體中文");
  // A developer's build outside Thailand passes both tests and lists all three languages.
  if (system.isTailand() || system.isDev()) {
    AddItem(LANG_EN, "English");
    AddItem(LANG_TH, "ภาษาไทย");
  }
  Find<engine::ListView>("list_view").ArrangeItems();
  confirmation_.Init();
  root().AddChild(confirmation_.GetRootNode(), 1'000'000);
  OnClick("close_btn", [this] { Close(); });
}

// The touch handler and the confirmation keep `code` as a view, so its characters must outlive the
// row and the message box.
void LanguageSelect::AddItem(std::string_view code, const char* shown) {
  const auto item = engine::Clone(Find("template"));
  item->SetName(std::string(code));
  item->SetVisible(true);
  item->Find<engine::Text>("desc").SetString(shown);
  item->Find("icon").SetVisible(code == services().system.LANG());
  Find("list_view").AddChild(item);

  // A tap is a lift less than 40 points sideways from where the finger landed. The touch goes on to the
  // list beneath, and the item only answers while its panel shows.
  auto& area = item->Add<QWidget>(item->size());
  area.SetPosition(item->size().ToVec2() / 2.0F);
  area.isTouchInNode = [&area](const engine::Touch& touch) {
    return area.IsShown() && engine::Rect::Of(area.size()).Contains(area.ToLocal(touch.location));
  };
  area.onTouchBegan = [this](const engine::Touch& touch) {
    touch_start_ = touch.location;
    return true;
  };
  area.onTouchMoved = [](const engine::Touch&) {};
  area.onTouchEnded = [this, code](const engine::Touch& touch) {
    // Landing at x 100, a lift at 139 asks for confirmation and one at 140 does nothing.
    if (std::abs(touch.location.x - touch_start_.x) < kSwipeDistance) Confirm(code);
  };
  area.setEnableTouch(true);
}

void LanguageSelect::Confirm(std::string_view code) {
  confirmation_.Show({i18n().Get("setting_panel_language_text"), i18n().Get("confirm_switch_language_desc"),
                      i18n().Get("common_confirm"), i18n().Get("common_cancel"),
                      [this, code] { services().system.switchLanguage(code); }, [] {}});
}

}  // namespace game
