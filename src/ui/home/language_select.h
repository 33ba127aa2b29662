#pragma once

#include "ui/common/simple_msgbox.h"
#include "ui/panel.h"

namespace game {

namespace screen {
struct LanguageSelect {
  static constexpr std::string_view kName = "language_select";
};
}  // namespace screen

// The languages that this build offers. Choosing another ends the app; it shows from the next start.
class LanguageSelect : public Panel {
 public:
  explicit LanguageSelect(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;

 private:
  static constexpr float kSwipeDistance = 40;

  void AddItem(std::string_view code, const char* shown);
  void Confirm(std::string_view code);

  SimpleMsgbox confirmation_{context()};
  // Where the finger landed on an item, in world points.
  engine::Vec2 touch_start_{0, 0};
};

}  // namespace game
