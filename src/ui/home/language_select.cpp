#include "ui/home/language_select.h"

#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"

namespace game {

void LanguageSelect::Init() {
  LoadLayout("ui/language_list_panel.xml");
  const System& system = services().system;
  if (!system.isTailand()) AddItem(LANG_TW, "繁體中文");
  if (system.isTailand() || system.isDev()) {
    AddItem(LANG_EN, "English");
    AddItem(LANG_TH, "ภาษาไทย");
  }
  Find<engine::ListView>("list_view").ArrangeItems();
  confirmation_.Init();
  root().AddChild(confirmation_.GetRootNode(), 1'000'000);
  OnClick("close_btn", [this] { Close(); });
}

void LanguageSelect::AddItem(std::string_view code, const char* shown) {
  const auto item = engine::Clone(Find("template"));
  item->SetName(std::string(code));
  item->SetVisible(true);
  item->Find<engine::Text>("desc").SetString(shown);
  item->Find("icon").SetVisible(code == services().system.LANG());
  item->OnRelease([this, code] {
    confirmation_.Show({i18n().Get("setting_panel_language_text"), i18n().Get("confirm_switch_language_desc"),
                        i18n().Get("common_confirm"), i18n().Get("common_cancel"),
                        [this, code] { services().system.switchLanguage(code); }, [] {}});
  });
  Find("list_view").AddChild(item);
}

}  // namespace game
