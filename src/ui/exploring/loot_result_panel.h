#pragma once

#include <array>

#include "ui/exploring/exploring_screens.h"
#include "ui/panel.h"

namespace game {

// What the boxes just opened gave: up to six items or carnival tokens, and how many boxes were
// opened of the most the maze can hold, with a way to buy room for more.
class LootResultPanel : public Panel {
 public:
  static constexpr int MAX_ITEM_NUM = 6;

  explicit LootResultPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::LootResultPanel& result);

  // The slots that show something, in order.
  int shown_slots() const;

 private:
  void FillSlot(engine::Node& slot, const std::string& icon, int quality, int64_t count, const std::string& name);

  std::array<engine::Node*, MAX_ITEM_NUM> slots_{};
};

}  // namespace game
