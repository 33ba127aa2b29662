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
  void AddItem(std::string_view code, const char* shown);

  SimpleMsgbox confirmation_{context()};
};

}  // namespace game
