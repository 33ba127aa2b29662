#pragma once

#include "scene/sub_scene.h"
#include "ui/common/mercenary_screens.h"

namespace game {

// How a mercenary screen's host treats the one panel that it carries.
struct HostShape {
  // The screen that it was opened from comes back when it closes.
  bool remember = true;
  bool forwards_update = true;
  // Its panel hears of the hiding too.
  bool hides_panel = false;
  // Starts the feature's music, which then plays on under the screens that it opens.
  bool plays_music = false;
};

// A full screen of the mercenary feature: a thin host of one panel, which it builds once and shows with itself.
template <class MainPanel, HostShape kShape>
class MercenaryHost : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override {
    SetRememberFromScene(kShape.remember);
    panel_ = &MakeMainPanel<MainPanel>();
  }
  void Show() {
    root().SetVisible(true);
    panel_->Show();
    if (kShape.plays_music) audio().PlayMusic("mercenary", true);
  }
  void Update(double elapsed) override {
    if (kShape.forwards_update) panel_->Update(elapsed);
  }
  void Hide(const std::string& /*next_name*/) override {
    root().SetVisible(false);
    if (kShape.hides_panel) panel_->Hide();
  }

  MainPanel& panel() const { return *panel_; }

 private:
  MainPanel* panel_ = nullptr;
};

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

using MercenarySubScene = MercenaryHost<MercenaryMainPanel, HostShape{.remember = false, .plays_music = true}>;
using MercenaryListSubScene = MercenaryHost<MercenaryListPanel, HostShape{.hides_panel = true}>;
using MercenaryLevelupSubScene = MercenaryHost<MercenaryLevelupPanel, HostShape{.hides_panel = true}>;
using MercenaryChooseSubScene = MercenaryPickerHost<MercenaryChoosePanel, screen::MercenaryChooseSubScene>;

}  // namespace game
