#pragma once

#include <string>

#include "scene/sub_scene.h"

namespace game {

// Music that a host starts when it shows; it then plays on under the screens opened from there.
inline constexpr char kMercenaryMusic[] = "mercenary";
inline constexpr char kPvpMusic[] = "pvp";
inline constexpr char kRecruitMusic[] = "recruit";

// How a host treats the one panel that it carries.
struct HostShape {
  // The screen that it was opened from comes back when it closes.
  bool remember = true;
  bool forwards_update = false;
  // The panel starts hidden, and hears of each hiding too, with the name of the screen that follows if it asks.
  bool hides_panel = true;
  // One of the names above, or none.
  const char* music = nullptr;
};

// A full screen that is nothing but one panel, which it builds once and shows with itself, handing it the
// arguments of the request if the panel takes any.
template <class MainPanel, HostShape kShape = HostShape{}>
class PanelSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override {
    SetRememberFromScene(kShape.remember);
    panel_ = &MakeMainPanel<MainPanel>();
    if (kShape.hides_panel) panel_->Hide();
  }
  void Show() {
    root().SetVisible(true);
    panel_->Show();
    if (kShape.music != nullptr) audio().PlayMusic(kShape.music);
  }
  // For a panel that takes the arguments of the screen's request.
  template <class Arguments>
  void Show(const Arguments& arguments) {
    root().SetVisible(true);
    panel_->Show(arguments);
    if (kShape.music != nullptr) audio().PlayMusic(kShape.music);
  }
  // A panel with a way back of its own keeps what it showed when a screen opened over it closes.
  bool ShowEx() override {
    if constexpr (requires(MainPanel & panel) { panel.ShowEx(); }) {
      root().SetVisible(true);
      panel_->ShowEx();
      return true;
    } else {
      return false;
    }
  }
  void Update(double elapsed) override {
    if (kShape.forwards_update) panel_->Update(elapsed);
  }
  void Hide(const std::string& next_name) override {
    root().SetVisible(false);
    if constexpr (!kShape.hides_panel) {
    } else if constexpr (requires(MainPanel & panel) { panel.Hide(next_name); }) {
      panel_->Hide(next_name);
    } else {
      panel_->Hide();
    }
  }

  MainPanel& panel() const { return *panel_; }

 private:
  MainPanel* panel_ = nullptr;
};

}  // namespace game
