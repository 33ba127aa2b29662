#pragma once

#include "ui/panel.h"

namespace game {

// The formation editor's help: what a formation is, and what each of the troop's four properties does. Its texts
// are set once, in the language of the time.
class FormationExplainPanel : public Panel {
 public:
  explicit FormationExplainPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
};

}  // namespace game
