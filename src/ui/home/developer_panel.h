#pragma once

#include "ui/panel.h"

namespace game {

namespace screen {
struct DeveloperPanel {
  static constexpr std::string_view kName = "developer_panel";
};
}  // namespace screen

// An empty frame kept for tools of the developers' own; no button of the game opens it.
class DeveloperPanel : public Panel {
 public:
  explicit DeveloperPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override {
    LoadLayout("ui/developer_panel.xml");
    OnClick("close_btn", [this] { Close(); });
  }
};

}  // namespace game
