#pragma once

#include <array>
#include <memory>

#include "logic/ladder.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// The ladder: the player's rank and its daily reward, the challenges left, the rest before the next one, and the
// ten rivals to challenge.
class LadderMainPanel : public Panel {
 public:
  static constexpr int MAX_RIVAL_NUM = 10;

  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  struct Row {
    std::shared_ptr<engine::Node> node;
    std::unique_ptr<IconTemplateWithoutTextPanel> icon;
  };

  void Reload();
  void ShowCoolDown();

  std::array<Row, MAX_RIVAL_NUM> rows_;
  // Until the next challenge may start.
  double duration_ = 0;
};

// The ten at the top, with the medals that their ranks earn; the first three rows are dressed as the podium.
class LadderTopTenMsgbox : public Panel {
 public:
  static constexpr int WORLD_RANK_TOP_TEN = 10;

  explicit LadderTopTenMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();

 private:
  std::array<std::shared_ptr<engine::Node>, WORLD_RANK_TOP_TEN> rows_;
  std::array<std::unique_ptr<IconTemplateWithoutTextPanel>, WORLD_RANK_TOP_TEN> icons_;
};

}  // namespace game
