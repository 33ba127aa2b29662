#include "scene/login_scene.h"

#include "logic/game_config.h"
#include "logic/login.h"
#include "util/network.h"

namespace game {

void LoginScene::Entered() {
  services().configuration.Save();
  mirrors().login->Init();
  services().network->RegisterProto();
  services().http_client.Init();
  mirrors().game_config->Init();

  prompt_panel_.Init();
  AddChild(prompt_panel_.GetRootNode(), 1);
  graphic().RegisterEvent([this](const event::ShowPromptPanel& prompt) { prompt_panel_.Show(prompt); });
  if (arguments_.logout_message) prompt_panel_.Show(event::ShowPromptPanel::Ready(*arguments_.logout_message));
}

}  // namespace game
