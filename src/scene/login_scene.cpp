#include "scene/login_scene.h"

#include "logic/login.h"
#include "logic/user.h"
#include "util/network.h"

namespace game {

void LoginScene::Entered() {
  services().configuration.Save();
  mirrors().login->Init();
  services().network->RegisterProto();
  mirrors().user->Init();

  prompt_panel_.Init();
  AddChild(prompt_panel_.GetRootNode(), 1);
  graphic().RegisterEvent([this](const event::ShowPromptPanel& prompt) { prompt_panel_.Show(prompt); });
  if (arguments_.logout_message) prompt_panel_.Show(event::ShowPromptPanel::Ready(*arguments_.logout_message));
}

}  // namespace game
