#pragma once

#include <array>
#include <memory>

#include "ui/exploring/exploring_screens.h"
#include "ui/panel.h"

namespace game {

// What an area yields at a difficulty: the kinds of maze and what each gives, and the mercenaries
// that its boss may leave behind.
class LootPreviewPanel : public Panel {
 public:
  static constexpr int kHeroes = 3;

  explicit LootPreviewPanel(const ScreenContext& context);
  ~LootPreviewPanel() override;

  void Init() override;
  void Show(const screen::LootPreviewPanel& area);

  // The mercenary template that icon i (from 0) shows, 0 for none.
  int hero(int i) const;

 private:
  std::array<std::unique_ptr<class IconTemplateWithoutTextPanel>, kHeroes> heroes_;
  std::optional<screen::LootPreviewPanel> shown_;
};

}  // namespace game
