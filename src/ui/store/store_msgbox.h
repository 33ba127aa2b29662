#pragma once

#include <memory>
#include <optional>

#include "lib/press.h"
#include "logic/store.h"
#include "ui/common/icon_template.h"
// Its arguments: the goods' place in the store's list, from 1.
#include "ui/exploring/exploring_screens.h"
#include "ui/panel.h"

namespace game {

// How many of one goods to buy, from 1 to 100, never more than the blood diamonds pay for (but at least one), with
// the total against what is held. A tap of plus or minus steps once when let go; a hold steps every tenth of a
// second from about 0.6 seconds on. The store, which sells the goods, checks again.
class StoreMsgbox : public Panel {
 public:
  static constexpr int kMaxNum = 100;

  explicit StoreMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::StoreMsgbox& arguments);
  void Update(double elapsed) override;

  int num() const { return num_; }

 private:
  // Takes one step of the held button, or none, and shows what the quantity costs.
  void EvaluateCost(int delta);
  void StopRepeating();

  int goods_index_ = 0;
  std::optional<GoodsInfo> goods_info_;
  int num_ = 1;
  int delta_ = 0;
  std::unique_ptr<IconTemplateWithTextPanel> cost_icon_;
  std::optional<HoldRepeat> plus_;
  std::optional<HoldRepeat> minus_;
};

}  // namespace game
