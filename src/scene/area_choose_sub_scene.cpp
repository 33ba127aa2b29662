/*
 * Builds the list's panel once; leaving hides the root node alone, and the panel gets no `Hide`
 * call of its own.
 */
#include "scene/area_choose_sub_scene.h"

#include "ui/exploring/area_choose_panel.h"

namespace game {

void AreaChooseSubScene::Init() {
  SetRememberFromScene(true);
  panel_ = &MakeMainPanel<AreaChoosePanel>();
}

void AreaChooseSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void AreaChooseSubScene::Hide(const std::string& /*next_name*/) { root().SetVisible(false); }

}  // namespace game
