/*
 * Loads the help layout, fills its texts from the language tables and wires the close button, all
 * in Init.
 */
#include "ui/mercenary/formation_explain_panel.h"

#include "rules/constants.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"

namespace game {

void FormationExplainPanel::Init() {
  LoadLayout("ui/formation_explain_panel.xml");
  SetText("box/title/name", i18n().Get("mercenary_formation_title"));
  SetText("scrollview/desc1", i18n().Get("formation_explain_panel_desc1"));
  SetText("scrollview/desc2", i18n().Get("formation_explain_panel_desc2"));
  // Property names build both the node paths and the text keys, so a new PROPERTY_TYPE value needs
  // its own icon node, its own entry node and two texts.
  for (const rules::PROPERTY_TYPE type : rules::AllOf<rules::PROPERTY_TYPE>()) {
    const std::string property(rules::NameOf(type));
    const std::string name = i18n().Get("formation_explain_panel_" + property);
    SetText("scrollview/" + property + "_icon/desc", name);
    SetText("scrollview/" + property + "/type_name", name);
    SetText("scrollview/" + property + "/desc", i18n().Get("formation_explain_panel_" + property + "_desc"));
  }
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::FormationExplainPanel>());
}

}  // namespace game
