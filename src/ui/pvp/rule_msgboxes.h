#pragma once

#include "ui/panel.h"

namespace game {

namespace screen {
struct ArenaRuleMsgbox {
  static constexpr std::string_view kName = "arena_rule_msgbox";
};
struct LadderRuleMsgbox {
  static constexpr std::string_view kName = "ladder_rule_msgbox";
};
}  // namespace screen

// The arena's rules, read from the top each time.
class ArenaRuleMsgbox : public Panel {
 public:
  explicit ArenaRuleMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();
};

// The ladder's rules, with the medals that each bracket of ranks earns a day.
class LadderRuleMsgbox : public Panel {
 public:
  explicit LadderRuleMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();
};

}  // namespace game
