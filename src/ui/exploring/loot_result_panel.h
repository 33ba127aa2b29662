#pragma once

#include <array>
#include <memory>

#include "ui/exploring/exploring_screens.h"
#include "ui/panel.h"

namespace game {

// What the boxes just opened gave: up to six items or carnival tokens, and how many boxes were
// opened of the most the maze can hold, with a way to buy room for more.
class LootResultPanel : public Panel {
 public:
  static constexpr int MAX_ITEM_NUM = 6;

  void Init() override;
  void Show(const screen::LootResultPanel& result);

  explicit LootResultPanel(const ScreenContext& context);
  ~LootResultPanel() override;

 private:
  std::array<std::unique_ptr<class IconTemplateWithTextPanel>, MAX_ITEM_NUM> slots_;
};

}  // namespace game
