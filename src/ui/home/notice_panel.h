/*
 * Declares the modal notice panel and the tag that names it for OpenPanel; Init and Show share the
 * private Load.
 */
#pragma once

#include "ui/panel.h"

namespace game {

namespace screen {
struct NoticePanel {
  static constexpr std::string_view kName = "notice_panel";
};
}  // namespace screen

// The server's announcement.
class NoticePanel : public Panel {
 public:
  explicit NoticePanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();

 private:
  void Load();
};

}  // namespace game
