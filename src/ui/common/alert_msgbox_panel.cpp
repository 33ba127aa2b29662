/*
 * Asks one question with a confirm button: Show stores the caller's callback, Confirm runs it and
 * closes the box, and with no callback set Confirm leaves the app instead.
 */
#include "ui/common/alert_msgbox_panel.h"

#include <utility>

#include "engine/widget/text.h"
#include "lib/scene_host.h"
#include "lib/scene_screens.h"

namespace game {

void AlertMsgboxPanel::Init() {
  SetName(std::string(screen::AlertMsgboxPanel::kName));
  LoadLayout("ui/alert_msgbox.xml");
  confirm_callback_ = nullptr;
  OnClick("msgbox/confirm_btn", [this] { Confirm(); });
  OnClick("msgbox/close1_btn", [this] { Dismiss(); });
  OnClick("msgbox/close2_btn", [this] { Dismiss(); });
  Hide();
}

void AlertMsgboxPanel::Show(const screen::AlertMsgboxPanel& arguments) {
  if (!arguments.title.empty()) Find<engine::Text>("title/name").SetString(arguments.title);
  if (!arguments.desc.empty()) Find<engine::Text>("desc").SetString(arguments.desc);
  confirm_callback_ = arguments.confirm_callback;
  Panel::Show();
}

void AlertMsgboxPanel::Confirm() {
  if (!confirm_callback_) return services().LeaveApp();
  // Moved out of the member before it is called, so it runs at most once for each Show.
  std::exchange(confirm_callback_, nullptr)();
  Close();
}

// In the login scene the box is only hidden; in the world scene it is closed.
void AlertMsgboxPanel::Dismiss() {
  const std::string_view scene = scene_manager().RunningSceneName();
  if (scene == screen::LoginScene::kName) Hide();
  if (scene == screen::WorldScene::kName) Close();
}

}  // namespace game
