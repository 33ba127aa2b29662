/*
 * Runs the login screen and routes what follows from it. `Entered` readies the mirrors and the
 * network, attaches the panels, subscribes to events and may start the assets manager, which
 * reports back through the `View` methods. Login events then lead to loading, to leader creation
 * or to a box, while `Update` keeps the assets manager and two of the panels running.
 */
#include "scene/login_scene.h"

#include "engine/input/input.h"
#include "engine/render/pictures.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "logic/login.h"
#include "logic/user.h"
#include "scene/create_leader_scene.h"
#include "scene/loading_scene.h"
#include "scene/scene_manager.h"
#include "util/assets_mgr.h"
#include "util/network.h"

namespace game {

void LoginScene::Entered() {
  services().configuration.Save();
  mirrors().login->Init();
  services().device.quelt().createBorder("ui/edge.png");
  engine().pictures().AddAtlas("res/ui/login.plist");
  AddBackground();
  // The boxes and the prompt lie above the account SDK's own view, too.
  Attach(login_panel_, 0);
  // These order numbers rise from box to prompt to alert, and leave room beneath them for the
  // download panel at 900.
  Attach(msgbox_, 1000);
  Attach(prompt_panel_, 1001);
  Attach(alert_, 1002);
  // The handlers must be in place before the logout message is dispatched further down, or its
  // prompt would find no listener here.
  RegisterEvent();

  services().network->RegisterProto();
  mirrors().user->Init();
  login_panel_.ShowBottom();
  StartAudio();
  // The world scene's waiting mask may have switched it off before the logout.
  engine().input().dispatcher()->SetEnabled(true);
  if (arguments_.logout_message) graphic().DispatchEvent(event::ShowPromptPanel::Ready(*arguments_.logout_message));
  // The login buttons are hidden for the check and come back when the manager calls `ShowButtons`.
  // With updates off or no manager, nothing is hidden and no check runs.
  if (services().system.OPEN_UPDATE() && services().assets_mgr) {
    login_panel_.showButtons(false);
    services().assets_mgr->run(*this, lifetime());
  }
}

void LoginScene::AddBackground() {
  // This region gets a still picture, so the skeleton is neither fetched nor animated.
  if (services().system.isTaiwanNew()) {
    auto& still = Add<engine::Image>("ui/login_bg.png");
    still.SetAnchor({0.5F, 0});
    still.SetX(320);
    return;
  }
  const auto skeleton = services().skeleton_manager.GetNode("login");
  skeleton->SetX(320);
  // `Start` plays once on track 0, and its end starts `loop` on track 1. The name check keeps the
  // end of another animation from starting the loop again. The callback holds a plain reference,
  // since a shared pointer stored in the skeleton's own callback would keep the skeleton alive.
  skeleton->OnEnd([&playing = *skeleton](const engine::AnimationEvent& event) {
    if (event.animation == "Start") playing.SetAnimation(1, "loop", true);
  });
  skeleton->SetAnimation(0, "Start", false);
  AddChild(skeleton);
}

void LoginScene::StartAudio() {
  audio().SetEffectMute(audio().GetEffectMute());
  audio().SetMusicMute(audio().GetMusicMute());
  // The stop has to come before `PlayMusic`, or it would silence the track just started.
  audio().StopCurrentMusic();
  audio().StopEffect("dig_block");
  audio().PlayMusic("field");
}

void LoginScene::RegisterEvent() {
  graphic().RegisterEvent([this](const event::FetchServerList& list) { OnServerList(list.success); });
  graphic().RegisterEvent([this](const event::ShowLoginPanel&) { login_panel_.ShowBottom(); });
  graphic().RegisterEvent([this](const event::ShowPromptPanel& prompt) {
    if (scene_manager().GetCurrentSceneName() == screen::LoginScene::kName) prompt_panel_.Show(prompt);
  });
  graphic().RegisterEvent(
      [this](const event::UserFinishLogin&) { EnterLoading(SceneManager::Of(context()), *mirrors().user); });
  graphic().RegisterEvent(
      [this](const event::UserCreateLeader&) { scene_manager().ChangeScene(screen::CreateLeaderScene{}); });
  graphic().RegisterEvent([this](const event::ShowLoginResult& result) { OnLoginResult(result.result); });
  back_key_ = engine().input().dispatcher()->AddBackKeyListener([this] {
    // The platform SDK is asked first; the game's own alert appears only if `showExit` returns
    // false.
    if (!services().platform_sdk.showExit()) alert_.Show({i18n().Get("exit_title"), i18n().Get("exit_desc")});
  });
}

void LoginScene::OnServerList(bool fetched) {
  login_panel_.SetLoadingTime(0);
  // A fetched list needs no box; clearing the loading time is enough.
  if (fetched) return;
  msgbox_.Show({i18n().Get("network_unable_connect_title"), i18n().Get("network_unable_connect"),
                i18n().Get("network_unable_connect_confirm"), i18n().Get("common_cancel"), [this] {
                  // A retry sets a loading time of 5 and requests the list again; the next
                  // `FetchServerList` event puts the time back to 0 in `OnServerList`.
                  login_panel_.SetLoadingTime(5);
                  mirrors().login->ParseServerList();
                }});
}

// Two results open a box, and any other passes through without effect here.
void LoginScene::OnLoginResult(const std::string& result) {
  // An empty action: the choices given it leave the player on the login screen.
  const auto stay = [] {};
  if (result == "forbidden_login") {
    msgbox_.Show({i18n().Get("account_forbid_login_title"), i18n().Get("account_forbid_login"),
                  i18n().Get("common_confirm"), i18n().Get("common_cancel"), stay, stay});
  } else if (result == "version_too_low") {
    msgbox_.Show({i18n().Get("account_version_too_low_title"), i18n().Get("account_version_too_low"),
                  i18n().Get("account_version_too_low_confirm"), i18n().Get("common_cancel"),
                  [this] { engine().Quit(); }, stay});
  }
}

void LoginScene::ShowDownload(const std::string& version) {
  // The panel is made on the first call and reused after that. Until then the progress, icon and
  // hide calls do nothing, so they may come in any order.
  if (!download_panel_) {
    download_panel_ = std::make_unique<DownloadPanel>(context());
    Attach(*download_panel_, 900);
  }
  download_panel_->Show();
  download_panel_->ShowDownload(version);
}

void LoginScene::UpdateDownloadProgress(double percent) {
  if (download_panel_) download_panel_->UpdateDownloadProgress(percent);
}

void LoginScene::UpdatePercentIcon(double seconds) {
  if (download_panel_) download_panel_->UpdatePercentIcon(seconds);
}

void LoginScene::HideDownload() {
  if (download_panel_) download_panel_->Hide();
}

void LoginScene::ShowUpdateError(std::function<void()> retry, std::function<void()> close) {
  if (!update_msgbox_) {
    update_msgbox_ = std::make_unique<SimpleMsgbox>(context());
    // At 100000 this box lies above everything else the scene attaches, the alert at 1002
    // included. Later calls reuse it with new actions.
    Attach(*update_msgbox_, 100000);
  }
  update_msgbox_->Show({i18n().Get("network_unable_connect_title"), i18n().Get("network_unable_connect"),
                        i18n().Get("network_unable_connect_confirm"), i18n().Get("network_unable_connect_close"),
                        std::move(retry), std::move(close)});
}

void LoginScene::Update(double elapsed) {
  // The manager is optional, so the pointer is tested before each use.
  if (services().assets_mgr) services().assets_mgr->Update(elapsed);
  prompt_panel_.Update(elapsed);
  login_panel_.Update(elapsed);
}

}  // namespace game
