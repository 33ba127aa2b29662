#include "scene/login_scene.h"
#include "scene/logo_scene.h"
#include "scene/screen_registry.h"
#include "ui/common/alert_msgbox_panel.h"
#include "ui/common/global_floating_panel.h"

namespace game {

void AddScreens(ScreenRegistry& screens) {
  screens.AddScene<LoginScene, screen::LoginScene>();
  screens.AddScene<LogoScene, screen::LogoScene>();

  screens.AddPanel<AlertMsgboxPanel, screen::AlertMsgboxPanel>();
  screens.AddPanel<GlobalFloatingPanel, screen::GlobalFloatingPanel>();
}

}  // namespace game
