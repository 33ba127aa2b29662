#pragma once

#include "ui/panel.h"

namespace game {

// Asks whether the whole mine is to be replaced by a new one; the mining panel opens it once a renewal is allowed.
class MiningRefreshMsgbox : public Panel {
 public:
  explicit MiningRefreshMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
};

}  // namespace game
