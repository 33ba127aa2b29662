#pragma once

#include <array>
#include <memory>

#include "logic/merchant.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// The merchant's orders, at most three: what each asks for against what is held, what it pays, and its button; the
// soul chips for serving them all; and the reset, with the time left until the set runs out.
class MerchantPanel : public Panel {
 public:
  static constexpr int kRows = 3;
  static constexpr float kRowPitch = 188;

  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

  double duration() const { return duration_; }

 private:
  struct OrderRow {
    std::shared_ptr<engine::Node> node;
    std::array<std::unique_ptr<IconTemplateWithTextPanel>, 2> costs;
    std::unique_ptr<IconTemplateWithTextPanel> reward;
  };

  void Load();
  void ShowOrder(OrderRow& row, const pb::OrderInfo& order);
  void SetDone(OrderRow& row);
  void SetBonusState();
  void ShowCountdown();

  std::array<OrderRow, kRows> rows_;
  std::unique_ptr<IconTemplateWithTextPanel> bonus_;
  double duration_ = 0;
};

}  // namespace game
