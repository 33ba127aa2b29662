/*
 * Runs the leader-creation screen. `Entered` sets up error tracing, attaches the panels and
 * subscribes to events; the outcome of a creation then arrives in `OnResult`. Success starts
 * loading and reports the registration, while other results leave the player here.
 */
#include "scene/create_leader_scene.h"

#include "logic/login.h"
#include "logic/user.h"
#include "scene/loading_scene.h"
#include "scene/login_scene.h"
#include "scene/scene_manager.h"

namespace game {
namespace {

// What a refused leader tells the player.
constexpr Refusal kCreateRefusals[] = {
    {"invalid_name", "account_leader_name_invalid_char"},
    {"repeat_name", "account_repeat_leader_name"},
};

}  // namespace

void CreateLeaderScene::Entered() {
  // An empty user id falls back to the configured account, and an absent account to "unknown".
  std::string owner = mirrors().user->GetUserId();
  if (owner.empty()) owner = services().configuration.GetAccoutAndPwd().account.value_or("unknown");
  services().error_tracer.Init(owner, 2);
  InstallTracingErrorHandler(engine(), services().logger, services().error_tracer);

  Attach(panel_, 0);
  panel_.Show();
  Attach(prompt_panel_, 1);
  graphic().RegisterEvent([this](const event::ShowPromptPanel& prompt) {
    // The event can also be sent while another scene is current, and then the prompt is not shown
    // here.
    if (scene_manager().GetCurrentSceneName() == screen::CreateLeaderScene::kName) prompt_panel_.Show(prompt);
  });
  graphic().RegisterEvent([this](const event::UserFinishCreateLeader& outcome) { OnResult(outcome.result); });
  graphic().RegisterEvent([this](const event::UserLogout&) {
    if (scene_manager().GetCurrentSceneName() == screen::CreateLeaderScene::kName)
      scene_manager().ChangeScene(screen::LoginScene{});
  });
}

void CreateLeaderScene::Update(double elapsed) {
  services().error_tracer.Update(elapsed);
  prompt_panel_.Update(elapsed);
  panel_.Update(elapsed);
}

void CreateLeaderScene::OnResult(const std::string& result) {
  // A result that `PromptFor` handles ends here, and so does an unlisted one that is not
  // "success", so loading starts on success alone.
  if (PromptFor(result, kCreateRefusals) || result != "success") return;
  EnterLoading(SceneManager::Of(context()), *mirrors().user);
  ReportRegistration();
}

void CreateLeaderScene::ReportRegistration() {
  Platform& platform = services().platform;
  // At most one branch runs, and a build for neither region reports nothing.
  if (services().system.isTailand()) {
    platform.reportAppsFlyer("Character", "");
    platform.reportConversion("app_register");
    platform.reportPartytrack(platform.PARTYTRACK_REGISTRATION());
  } else if (services().system.isTaiwanNew()) {
    platform.reportConversion("app_register2");
    platform.reportPartytrack(platform.PARTYTRACK_REGISTRATION());
    platform.reportAppsFlyer("registration", "");
  }
}

}  // namespace game
