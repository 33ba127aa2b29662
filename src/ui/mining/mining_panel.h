#pragma once

#include <map>
#include <memory>
#include <string>

#include "rules/block_codec.h"
#include "ui/panel.h"

namespace engine {
class Skeleton;
class Text;
class Widget;
}  // namespace engine

namespace game {

// What lies over the mine: the pickaxe with its digs and their recovery, the TNT, the coordinate of the touched
// block, the area's renewal, the quarry and the ore bag, and the tips that count the golems, bosses and rich ores
// still in sight. While golems are about, a warning shakes and tints the pickaxe box and the golem tip.
class MiningPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;
  void RefreshTips();
  void CheckGolem();
  void SetCoordinate(rules::Cell cell);

  // By tip name: golem, golem_nightmare, boss, res_1 to res_6. Each shown one is tagged with its group.
  const std::map<std::string, engine::Widget*>& tips() const { return tips_; }

 private:
  void RegisterControls();
  void RegisterEvents();
  void ShowDigCount();
  void ShowTnt();
  void ShowRecoverBar();
  void ShowRefreshButton();
  void OpenStoreFor(rules::RESOURCE_TYPE type);
  // Leaves the pickaxe box and the golem tip as the warning found them.
  void StraightenWarning();

  std::map<std::string, engine::Widget*> tips_;
  std::map<std::string, engine::Text*> tip_values_;
  std::shared_ptr<engine::Skeleton> golem_warning_;
  double quarry_check_time_ = 0;
};

}  // namespace game
