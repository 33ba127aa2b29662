#pragma once

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "ui/panel.h"

namespace game {

// A line of text that rises and fades within two seconds. A new one replaces the one that shows.
// It stands on a dark plate of its own. Each scene owns one and updates it every frame.
class PromptPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show(const event::ShowPromptPanel& prompt);
  void Update(double elapsed) override;

 private:
  engine::Text* text_ = nullptr;
  engine::Image* ground_ = nullptr;
  // The screen, as it was when the prompt was made.
  engine::Size visible_{0, 0};
  double duration_ = 0;
};

}  // namespace game
