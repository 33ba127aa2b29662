/*
 * Runs the sign-in screen in two stages: the "bottom" node with the ways to sign in, then
 * "server_node" with the chosen server and the news. A button calls a method of the shared Login
 * object, and the outcome arrives later as a ShowAuthResult or ShowLoginResult event. A successful
 * authentication moves on to the server stage, where ChooseServer keeps the id that the enter
 * button passes to UserLogin. Update turns the spinner and counts its time down, and either result
 * event ends it early. Init has to run first, because it builds the account form and the server
 * list that the other methods use.
 */
#include "ui/login/login_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "lib/q_widget.h"
#include "lib/scene_host.h"
#include "lib/scene_screens.h"
#include "logic/login.h"
#include "ui/common/panel_util.h"
#include "util/assets_mgr.h"
#include "util/platform.h"
#include "util/test_channel.h"

namespace game {
namespace {

// The longest that the spinner stays after the enter button, should no result event arrive to hide
// it sooner.
constexpr double kSpinnerSeconds = 5;
constexpr int kTapsForTestSwitch = 8;

// What a refused sign-in tells the player.
constexpr Refusal kLoginRefusals[] = {
    {"invalid_pwd", "account_not_exist"},
    {"register_first", "account_not_exist"},
    {"invalid_char", "account_register_invalid_char"},
    {"auth_failure", "platform_auth_failed"},
    {"server_is_busy", "account_server_is_busy"},
    {"forbidden_create", "account_forbid_create"},
};

}  // namespace

void LoginPanel::Init() {
  LoadLayout("ui/login_panel.xml");
  account_form_.emplace(context(), Find("register_node")).Init();
  server_list_panel_.emplace(context(), Find("box_shadow")).Init();
  Find("server_node/back_btn")
      .SetVisible(services().platform_manager.GetChannelInfo().switch_account && !services().process.AUTH_MODE);
  Find("guest_btn").SetVisible(OffersGuestPlay());
  if (services().system.isUniform()) AddTapLayer();
  AddTestSwitch();
  RegisterWidgetEvent();

  graphic().RegisterEvent([this](const event::ShowAuthResult& result) { OnAuthResult(result); });
  graphic().RegisterEvent([this](const event::ShowLoginResult& result) { OnLoginResult(result); });
  graphic().RegisterEvent([this](const event::GetPellarTip& news) { ShowNews(news.text); });
}

// In a uniform build one tap anywhere replaces the three sign-in buttons. The pointer kept in
// tap_layer_ stays null in other builds, and showButtons goes by that to decide what to show.
void LoginPanel::AddTapLayer() {
  for (const char* button : {"login_btn", "wechat_btn", "guest_btn"}) Find(button).SetVisible(false);
  const engine::Size screen = engine().view().design_size();
  auto& layer = root().Add<QWidget>(screen);
  layer.SetName("tap_layer");
  layer.SetPosition(screen.ToVec2() / 2.0F);
  layer.setEnableTouch(true, true);
  layer.onClicked = [this] {
    // The layer goes away with the first tap, so a second tap cannot ask for the login view again.
    // A "cancel_login" result or GoBack brings it back.
    showButtons(false);
    mirrors().login->showLoginView();
  };
  tap_layer_ = &layer;

  auto& hint = layer.Add<engine::Text>(
      i18n().Get("click_to_continue"),
      engine::TextStyle{
          .font = "ui/fonts/chinese.ttf", .size = 30, .wrap_width = 200, .align = engine::Align::kCenter});
  hint.SetOutline({{32, 32, 32}, 1});
  hint.SetPosition({screen.width / 2, 50});
  panel_util::ShowTapHint(hint, 0);
}

void LoginPanel::AddTestSwitch() {
  // A square of 100 centred 50 from the left and 50 below the top fills the corner exactly: on a
  // screen 640 high it reaches from 540 to 640.
  auto& corner = root().Add<QWidget>(engine::Size{100, 100});
  corner.SetPosition({50, engine().view().design_size().height - 50});
  corner.setEnableTouch(true);
  corner.onClicked = [this] {
    // The count wraps to 0 on the eighth tap, which flips the mode, and eight more flip it back.
    // No time limit applies, so slow taps add up too.
    corner_taps_ = (corner_taps_ + 1) % kTapsForTestSwitch;
    if (corner_taps_ == 0) changeCheatMode();
  };
}

void LoginPanel::RegisterWidgetEvent() {
  Login& login = *mirrors().login;
  const ChannelInfo& channel = services().platform_manager.GetChannelInfo();
  // The click handler outlives this method, so it copies the member pointer and refers to the
  // Login object itself, which must live as long as the buttons do.
  const auto sign_in_by = [&](const char* button, void (Login::*road)()) {
    OnClick(button, [this, &login, road] {
      account_form_->Hide();
      (login.*road)();
    });
  };
  OnClick("login_btn", [this] { ShowLogin(); });
  // A sign-in that the channel does not offer, or that would go to an account SDK that this device lacks, keeps its
  // button, which looks off and takes no touch. Facebook always goes to the SDK; a guest on the inner net signs in
  // with the build's own account.
  const bool has_sdk = services().platform.HasNativeSide();
  const auto offer = [&](const char* button, bool offered, void (Login::*road)()) {
    Find<engine::Button>(button).SetEnabled(offered);
    if (offered) sign_in_by(button, road);
  };
  offer("wechat_btn", channel.enable_wechat_signin && has_sdk, &Login::loginFacebook);
  // On a device without the SDK, a channel with guest sign-in enabled still offers this button
  // when useInnerNetLogin() is true, while the button above it stays off.
  offer("guest_btn", channel.enable_guest_signin && (has_sdk || login.useInnerNetLogin()), &Login::SignInAsGuest);

  OnClick("current_server_bg",
          [this] { server_list_panel_->Show([this](const ServerInfo& server) { ChooseServer(server); }); });
  OnClick("enter_btn", [this, &login] {
    // The spinner starts only when UserLogin returns true. The id is the one that ChooseServer
    // stored last.
    if (login.UserLogin(server_id_)) SetLoadingTime(kSpinnerSeconds);
  });
  OnClick("server_node/back_btn", [this] { GoBack(); });
}

// Leaves the sign-in buttons and the tap layer as showButtons last set them, so a caller that
// wants them back must ask for them, as GoBack does.
void LoginPanel::ShowBottom() {
  Show();
  SetText("version", "Version" + services().configuration.GetVersion());
  Find("bottom").SetVisible(true);
  Find("server_node").SetVisible(false);
  account_form_->Hide();
  server_list_panel_->Hide();
  SetLoadingTime(0);
}

void LoginPanel::showButtons(bool visible) {
  SetText("version", "Version" + services().configuration.GetVersion());
  if (tap_layer_ != nullptr) return tap_layer_->SetVisible(visible);
  for (const char* button : {"login_btn", "wechat_btn", "guest_btn"}) Find(button).SetVisible(visible);
}

// Guests play on phones and on the desktops that a store sells to.
bool LoginPanel::OffersGuestPlay() const {
  return services().system.TARGET_PLATFORM() != device::TargetPlatform::kLinux;
}

// A channel with its own sign-out leaves through the SDK, and the panel does not change here.
// Otherwise ShowBottom has to come before ShowLogin, because it hides the account form that
// ShowLogin opens.
void LoginPanel::GoBack() {
  const bool is_uniform = services().system.isUniform();
  if (!is_uniform && services().platform_manager.GetChannelInfo().has_signout) {
    services().platform_sdk.signOut();
    return;
  }
  ShowBottom();
  is_uniform ? showButtons(true) : ShowLogin();
}

void LoginPanel::OnAuthResult(const event::ShowAuthResult& result) {
  // The server stage opens only while the login scene is the one running. The success key is
  // prompted below like any other key.
  if (result.text_key == "platform_auth_success" && scene_manager().RunningSceneName() == screen::LoginScene::kName)
    OpenServerNode();
  SetLoadingTime(0);
  if (!result.text_key.empty()) Prompt(result.text_key);
}

void LoginPanel::OnLoginResult(const event::ShowLoginResult& result) {
  PromptFor(result.result, kLoginRefusals);
  // The tap that opened the login view hid the tap layer, so a cancelled sign-in must show a way
  // in again.
  if (result.result == "cancel_login") showButtons(true);
  SetLoadingTime(0);
}

void LoginPanel::OpenServerNode() {
  const Login& login = *mirrors().login;
  // With no servers the panel stays at the first stage. This check also lets front() be used
  // below.
  if (login.GetServerList().empty()) return;
  // Lookup reads what LoadList stores, so the list is loaded first. If the last server's id is not
  // known, the first server in the list is chosen.
  server_list_panel_->LoadList();
  const ServerInfo* last = server_list_panel_->Lookup(login.GetServerId());
  ChooseServer(last ? *last : login.GetServerList().front());
  if (!login.GetGlobalNotice().empty()) ShowNews(login.GetGlobalNotice());
  account_form_->Hide();
  Find("server_node").SetVisible(true);
  Find("bottom").SetVisible(false);
}

void LoginPanel::ChooseServer(const ServerInfo& server) {
  server_id_ = server.id;
  LoadServerRow(Find("current_server_bg"), server, i18n());
}

void LoginPanel::ShowNews(const std::string& text) {
  auto& view = Find<engine::ScrollView>("news_bg/scrollview");
  auto& desc = view.Find<engine::Text>("desc");
  desc.SetString(text);
  // The order matters: the text's size follows its string, the scrolled area follows that size,
  // and the text then hangs from the area's top edge. A text 900 high gives an area 900 high and a
  // y of 900.
  view.SetInnerSize(desc.size());
  desc.SetY(view.inner_size().height);
  desc.SetVisible(true);
}

void LoginPanel::SetLoadingTime(double seconds) {
  loading_time_ = seconds;
  Find("loading").SetVisible(seconds > 0);
}

void LoginPanel::Update(double elapsed) {
  if (loading_time_ > 0) {
    engine::Node& icon = Find("loading/percent_icon");
    icon.SetRotation(icon.rotation() + 180 * static_cast<float>(elapsed));
    // The last step may go below zero, as 0.010 less a frame of 0.016 does. SetLoadingTime then
    // hides the spinner, and the check above stops the countdown.
    SetLoadingTime(loading_time_ - elapsed);
  }
  account_form_->Update(elapsed);
}

void LoginPanel::changeCheatMode() {
  Configuration& settings = services().configuration;
  const bool on = !settings.IsCheatMode();
  settings.SetCheatMode(on);
  settings.Save();
  services().logger.nslog(on ? "testing mode on" : "testing mode off");
  // The setting is already saved by now, so it keeps its new value even when the channel step
  // returns false and the client is not reset.
  if (!(on ? EnterTestChannel(engine().files()) : LeaveTestChannel(engine().files()))) return;
  services().assets_mgr->resetClient(std::nullopt);
}

}  // namespace game
