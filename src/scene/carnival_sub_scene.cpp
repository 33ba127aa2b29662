/*
 * Shows and hides the carnival panel together with the root; `Init` must run first, since both use
 * the panel it makes.
 */
#include "scene/carnival_sub_scene.h"

#include "ui/carnival/carnival_panel.h"

namespace game {

void CarnivalSubScene::Init() {
  panel_ = &MakeMainPanel<CarnivalPanel>();
  panel_->Hide();
}

void CarnivalSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void CarnivalSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

}  // namespace game
