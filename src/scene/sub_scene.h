#pragma once

#include <memory>
#include <string>

#include "ui/panel.h"

namespace game {

// A full-screen view of the world scene, which shows one at a time. Its `Init` makes the root, and
// as a rule a main panel that does the work. A sub-scene with arguments has a `Show` that takes
// their struct.
class SubScene : public Screen {
 public:
  using Screen::Screen;

  void Show() {}
  // `next_name` is the sub-scene that follows.
  virtual void Hide(const std::string& /*next_name*/) {}
  // On coming back from a sub-scene that was opened over this one. Answers false if it has no way
  // of its own, and is then shown afresh with its default arguments.
  virtual bool ShowEx() { return false; }
  // Around a battle.
  virtual void ShowQuick() { root().SetVisible(true); }
  virtual void HideQuick() { root().SetVisible(false); }

  void Clear() override {
    if (ui_root_) ui_root_->Clear();
    Screen::Clear();
  }

  // Whether the screen that this one was opened from comes back when it closes.
  bool IsRememberFromScene() const { return remember_from_scene_; }
  void SetRememberFromScene(bool remember) { remember_from_scene_ = remember; }

 protected:
  // Makes a plain root with a main panel of that type in it.
  template <class MainPanel>
  MainPanel& MakeMainPanel() {
    if (!GetRootNode()) SetRootNode(engine::Make<engine::Node>(engine()));
    ui_root_ = std::make_unique<MainPanel>(context());
    ui_root_->Init();
    root().AddChild(ui_root_->GetRootNode());
    return static_cast<MainPanel&>(*ui_root_);
  }

 private:
  std::unique_ptr<Panel> ui_root_;
  bool remember_from_scene_ = false;
};

}  // namespace game
