/*
 * Lets a guest tie the game to an e-mail account. The player picks a form, Confirm checks the
 * input and passes it to the platform, and OnSdkAnswer stores the account once that succeeds.
 * Results of authentication and binding come separately as events: the first may bring up the bind
 * box, the second turns its button into a logout or closes the panel.
 */
#include "ui/home/account_bind_panel.h"

#include "engine/widget/text_field.h"
#include "lib/scene_screens.h"
#include "logic/login.h"
#include "ui/home/setting_panel.h"

namespace game {
namespace {

// What a refused binding tells the player; any other refusal is an unknown error.
constexpr Refusal kBindRefusals[] = {
    {"invalid_pwd", "account_bind_invalid_pwd"},
    {"invalid_account", "account_bind_already_create_leader"},
};

constexpr char kEmail[] = "username_bg/textfield";
constexpr char kPassword[] = "password_bg/textfield";
// Each field with the hint that lies over it while it is empty; Init and ShowForm walk the same
// pairs.
constexpr std::pair<const char*, const char*> kHints[] = {{kEmail, "desc3"}, {kPassword, "desc4"}};

}  // namespace

void AccountBindPanel::Init() {
  LoadLayout("ui/guest_login_panel.xml");
  for (const auto& [field, hint] : kHints) {
    // Any edit event hides the hint, and ShowForm brings it back. The callback holds a reference
    // to the hint's node, so that node must live as long as the field does.
    Find<engine::TextField>(field).OnEdit([&over = Find(hint)](engine::EditEvent) { over.SetVisible(false); });
  }
  OnClick("choose_node/close_btn", [this] { Close(); });
  OnClick("new_btn", [this] { ShowForm(true); });
  OnClick("old_btn", [this] { ShowForm(false); });
  OnClick("register_node/confirm", [this] { Confirm(); });
  OnClick("register_node/close_btn", [this] {
    Close();
    OpenPanel(screen::SettingPanel{});
  });
  // One button with two jobs: it binds the account first and, once ShowResultBox has recorded a
  // success, logs out.
  OnClick("bind_node/btn",
          [this] { is_success_ ? mirrors().login->StartLogout() : mirrors().login->BindAccount(); });

  graphic().RegisterEvent([this](const event::ShowAuthResult& result) { OnAuthResult(result.text_key); });
  graphic().RegisterEvent([this](const event::ShowBindAccountResult& result) { OnBindResult(result.result); });
}

void AccountBindPanel::Show() {
  Find("register_node").SetVisible(true);
  Find("bind_node").SetVisible(false);
  SetText("register_node/title/name", i18n().Get("account_bind_btn1"));
  SetText("register_node/confirm", i18n().Get("common_confirm"));
  Panel::Show();
}

// Both fields are emptied and their hints restored, so nothing typed in one form carries over to
// the other.
void AccountBindPanel::ShowForm(bool is_register) {
  Find("choose_node").SetVisible(false);
  Find("register_node").SetVisible(true);
  for (const auto& [field, hint] : kHints) {
    Find<engine::TextField>(field).SetString("");
    Find(hint).SetVisible(true);
  }
  SetText("register_node/title/name",
          i18n().Get(is_register ? "account_bind_signup_title" : "account_bind_auth_title"));
  SetText("register_node/confirm", i18n().Get(is_register ? "account_bind_signup_btn" : "account_bind_auth_btn"));
}

// Sets the flag together with the texts, so that the button's label always matches what its tap
// will do.
void AccountBindPanel::ShowResultBox(bool is_success) {
  is_success_ = is_success;
  SetText("bind_node/btn", i18n().Get(is_success ? "account_bind_confirm_btn2" : "account_bind_confirm_btn1"));
  SetText("bind_node/desc", i18n().Get(is_success ? "account_bind_desc2" : "account_bind_desc1"));
}

// The first check that fails prompts and ends the attempt. The address needs no more than an '@'
// to pass: "a@b" does, "ab" does not.
void AccountBindPanel::Confirm() {
  const std::string email = Find<engine::TextField>(kEmail).string();
  const std::string password = Find<engine::TextField>(kPassword).string();
  if (email.empty()) return Prompt("account_leader_name_space_char");
  if (email.find('@') == std::string::npos) return Prompt("email_not_null");
  if (password.empty()) return Prompt("password_not_null");
  // The answer may come after the panel is gone, so the lifetime token is tested before `this` is
  // used. The address and password are captured by copy, as the locals end with this call.
  services().platform.bindEmail(email, password, [=, this, alive = lifetime()](const device::NativeAnswer& answer) {
    if (!alive.expired()) OnSdkAnswer(answer.text, email, password);
  });
}

// On a failure the message is shown and the panel stays open for another try; nothing is stored.
// On success the account is saved before the panel closes.
void AccountBindPanel::OnSdkAnswer(const std::string& json, const std::string& email, const std::string& password) {
  const SdkCallbackResult result = SdkCallbackResult::Parse(json);
  if (!result.succeeded())
    return graphic().DispatchEvent(event::ShowPromptPanel::Ready(services().logger.getShortString(result.msg)));
  services().configuration.SetAccountInfo(email, password);
  services().configuration.Save();
  Prompt("account_bind_desc1");
  Close();
}

void AccountBindPanel::OnAuthResult(const std::string& text_key) {
  if (!IsVisible() || text_key.empty()) return;
  // The bind box is for a guest in the world scene whose authentication succeeded. In every other
  // case the key is simply shown as a prompt.
  if (text_key != "platform_auth_success" || !mirrors().login->IsGuestMode() ||
      scene_manager().GetCurrentSceneName() != screen::WorldScene::kName)
    return Prompt(text_key);
  Find("register_node").SetVisible(false);
  Find("bind_node").SetVisible(true);
  ShowResultBox(false);
}

// Success keeps the panel open, its button now logging out. A refusal that kBindRefusals does not
// list falls back to the unknown error, and any refusal closes the panel.
void AccountBindPanel::OnBindResult(const std::string& result) {
  if (result == "success") return ShowResultBox(true);
  if (!PromptFor(result, kBindRefusals)) Prompt("unknown_error");
  Close();
}

}  // namespace game
