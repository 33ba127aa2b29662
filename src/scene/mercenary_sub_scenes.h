#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/common/mercenary_screens.h"

namespace game {

// The picker, which takes its arguments from whoever opens it, and returns there.
template <class MainPanel, class Arguments>
class MercenaryPickerHost : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override {
    SetRememberFromScene(true);
    panel_ = &MakeMainPanel<MainPanel>();
  }
  void Show(const Arguments& arguments) {
    root().SetVisible(true);
    panel_->Show(arguments);
  }
  void Hide(const std::string& /*next_name*/) override { root().SetVisible(false); }

 private:
  MainPanel* panel_ = nullptr;
};

class MercenaryMainPanel;
class MercenaryListPanel;
class MercenaryChoosePanel;
class MercenaryLevelupPanel;

// The hub starts the feature's music, which plays on under the screens that it opens.
using MercenarySubScene =
    PanelSubScene<MercenaryMainPanel,
                  HostShape{
                      .remember = false, .forwards_update = true, .hides_panel = false, .music = kMercenaryMusic}>;
using MercenaryListSubScene = PanelSubScene<MercenaryListPanel, HostShape{.forwards_update = true}>;
using MercenaryLevelupSubScene = PanelSubScene<MercenaryLevelupPanel, HostShape{.forwards_update = true}>;
using MercenaryChooseSubScene = MercenaryPickerHost<MercenaryChoosePanel, screen::MercenaryChooseSubScene>;

}  // namespace game
