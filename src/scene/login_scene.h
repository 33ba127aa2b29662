#pragma once

#include "lib/scene_screens.h"
#include "scene/scene.h"
#include "ui/common/alert_msgbox_panel.h"
#include "ui/common/prompt_panel.h"
#include "ui/common/simple_msgbox.h"
#include "ui/login/download_panel.h"
#include "ui/login/login_panel.h"
#include "util/assets_mgr.h"

namespace game {

// Where every visit begins: it readies the wire and the mirrors for the next player, hosts the login
// panel, and turns the outcome of a login into the next scene or a box. Before the sign-in it shows the
// hot update's check.
class LoginScene : public Scene, private AssetsMgr::View {
 public:
  LoginScene(engine::Engine& engine, const ScreenContext& context, screen::LoginScene arguments)
      : Scene(engine, context), arguments_(std::move(arguments)) {}

  void Update(double elapsed) override;

  // The largest pictures of its first frame: decoded ahead, they cost that frame nothing.
  static constexpr const char* kFirstPictures[] = {"ui/ui.png", "ui/mercenary.png", "ui/login_bg.png"};

 protected:
  void Entered() override;

 private:
  void AddBackground();
  void RegisterEvent();
  void StartAudio();
  void OnServerList(bool fetched);
  void OnLoginResult(const std::string& result);

  void ShowButtons() override { login_panel_.showButtons(true); }
  void ShowDownload(const std::string& version) override;
  void UpdateDownloadProgress(double percent) override;
  void UpdatePercentIcon(double seconds) override;
  void HideDownload() override;
  void ShowUpdateError(std::function<void()> retry, std::function<void()> close) override;

  screen::LoginScene arguments_;
  LoginPanel login_panel_{context()};
  SimpleMsgbox msgbox_{context()};
  PromptPanel prompt_panel_{context()};
  AlertMsgboxPanel alert_{context()};
  engine::Subscription back_key_;
  // Made when a check first needs them.
  std::unique_ptr<DownloadPanel> download_panel_;
  std::unique_ptr<SimpleMsgbox> update_msgbox_;
};

}  // namespace game
