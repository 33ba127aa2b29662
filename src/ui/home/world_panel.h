#pragma once

#include <map>
#include <string>

#include "engine/base/subscription.h"
#include "rules/constants.h"
#include "ui/panel.h"
#include "util/client_constants.h"

namespace engine {
class Skeleton;
}

namespace game {

namespace event {
struct UpdateWorldTabStatus {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_world_tab_status;

  client_constants::WORLD_TAG_NAME tab;
};
}  // namespace event

// The frame around every sub-scene: the purse at the top, the six tabs at the bottom, and a line of
// tips above them.
class WorldPanel : public Panel {
 public:
  using Tab = client_constants::WORLD_TAG_NAME;
  using Panel::Panel;

  void Init() override;
  void Show(client_constants::WORLD_PANEL_SHOW_MODE mode, const std::string& sub_scene_name);
  // Also while it is hidden.
  void Update(double elapsed) override;
  // Moves the selection's look, and nothing else.
  void UpdateTabStatus(Tab tab);

 private:
  void AddTabs();
  void RegisterEvent();
  void ListenToTabBar();
  void OnTab(Tab tab);
  void OnBuy();
  void ShowFigure(rules::RESOURCE_TYPE type);
  bool TakeNewTip();

  std::map<Tab, std::shared_ptr<engine::Skeleton>> tab_skeleton_nodes_;
  Tab cur_tab_ = Tab::main;
  std::string cur_sub_scene_name_;
  double loop_time_ = 0;
  engine::Subscription tab_bar_listener_;
};

}  // namespace game
