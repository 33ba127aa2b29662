#include "device/stand_in/login_view.h"

#include "device/stand_in/sdk_texts.h"
#include "engine/widget/button.h"
#include "engine/widget/layouts.h"
#include "engine/widget/text_field.h"

namespace device {

void OpenLoginView(engine::Engine& engine, AccountSdk& accounts) {
  constexpr int kAboveTheGamesPanels = 900;
  if (engine.stage().running_scene() == nullptr) return;
  const auto view = engine.layouts().Load("ui/sdk_login_view.xml");
  auto& name = view->Find<engine::TextField>("sdk_name");
  auto& password = view->Find<engine::TextField>("sdk_password");
  view->Find<engine::Text>("title/name").SetString(SdkText(engine, "view_title"));
  view->Find<engine::Text>("note").SetString(SdkText(engine, "view_note"));
  name.SetPlaceholder(SdkText(engine, "sdk_name"));
  password.SetPlaceholder(SdkText(engine, "sdk_password"));

  const auto wire = [&](const char* button, std::function<void()> action) {
    view->Find<engine::Button>(button).SetTitle(SdkText(engine, button));
    view->Find<engine::Button>(button).OnRelease(std::move(action));
  };
  wire("sdk_sign_in", [&] { accounts.Login(name.string(), password.string()); });
  wire("sdk_register", [&] { accounts.Register(name.string(), password.string()); });
  wire("sdk_guest", [&] { accounts.LoginGuest(); });
  wire("sdk_facebook", [&] { accounts.LoginFacebook(); });
  wire("sdk_google", [&] { accounts.LoginGoogle(); });

  const auto close = [shown = std::weak_ptr(view)] {
    if (const auto node = shown.lock()) node->RemoveFromParent();
  };
  view->Find<engine::Widget>("close_btn").OnRelease([&accounts, close] {
    close();
    accounts.CancelLogin();
  });
  accounts.OnSignedIn(close);
  engine.stage().running_scene()->AddChild(view, kAboveTheGamesPanels);
}

}  // namespace device
