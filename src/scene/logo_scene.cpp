/*
 * Shows the logo picture, then changes to the login scene at the first update.
 */
#include "scene/logo_scene.h"

#include <utility>

#include "engine/widget/image.h"
#include "scene/login_scene.h"
#include "scene/scene_manager.h"

namespace game {

void LogoScene::Entered() { Add<engine::Image>("ui/logo.png").SetPosition({320, 568}); }

void LogoScene::Update(double /*elapsed*/) {
  // The flag flips on the first call, so later updates request nothing.
  if (!std::exchange(left_, true)) scene_manager().ChangeScene(screen::LoginScene{});
}

}  // namespace game
