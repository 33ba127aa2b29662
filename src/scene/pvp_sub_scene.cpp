/*
 * Runs three sub-scenes that each wrap one main panel. Init builds the panel and hides it, Show
 * and Hide then toggle the root and the panel together, and Update hands the frame's time on. Init
 * has to run first, since the other methods use panel_ unchecked.
 */
#include "scene/pvp_sub_scene.h"

#include "ui/pvp/arena_main_panel.h"
#include "ui/pvp/ladder_main_panel.h"
#include "ui/pvp/pvp_main_panel.h"

namespace game {

void PvpSubScene::Init() {
  // Not remembered: coming here empties the way back.
  panel_ = &MakeMainPanel<PvpMainPanel>();
  panel_->Hide();
}

void PvpSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
  audio().PlayMusic("pvp");
}

void PvpSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

void PvpSubScene::Update(double elapsed) { panel_->Update(elapsed); }

void ArenaSubScene::Init() {
  // With this set, SubSceneHost puts the sub-scene being left on its return stack when the arena
  // opens.
  SetRememberFromScene(true);
  panel_ = &MakeMainPanel<ArenaMainPanel>();
  panel_->Hide();
}

void ArenaSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void ArenaSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

void ArenaSubScene::Update(double elapsed) { panel_->Update(elapsed); }

void LadderSubScene::Init() {
  SetRememberFromScene(true);
  panel_ = &MakeMainPanel<LadderMainPanel>();
  panel_->Hide();
}

void LadderSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void LadderSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

void LadderSubScene::Update(double elapsed) { panel_->Update(elapsed); }

}  // namespace game
