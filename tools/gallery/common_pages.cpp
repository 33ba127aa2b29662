/*
 * Builds the pages of the logo, the prompts and the boxes that can stand over the login scene.
 * Prompts are raised by an event, while the other panels are made by hand and hung on the running
 * scene. Both wait for the login scene first, and Shoot takes the picture after the page's
 * function returns.
 */
#include "gallery/gallery.h"
#include "ui/common/alert_msgbox_panel.h"
#include "ui/common/global_floating_panel.h"
#include "ui/common/loading_panel.h"
#include "ui/common/simple_msgbox.h"

namespace gallery {
namespace {

using game::I18n;

// A page that shows one panel over the login scene.
template <class Panel>
Page OverLogin(std::string name, void (*show)(Panel&, const I18n&)) {
  // `show` is a plain function pointer, so the lambdas given for it must capture nothing; naming
  // Panel in the call lets their `auto&` convert.
  return {std::move(name), [show](rig::Player& player) {
            player.AwaitScene("login");
            // Shared, because this local is gone by the time Shoot takes the picture.
            const auto panel = std::make_shared<Panel>(player.scene_manager().context());
            panel->Init();
            auto& holder = player.scene_manager().RunningScene()->Add<engine::Node>();
            holder.SetZ(1000);
            holder.OnExit([panel] {});  // Keeps the panel for as long as the scene.
            holder.AddChild(panel->GetRootNode());
            show(*panel, player.services().i18n);
          }};
}

}  // namespace

void AddCommonPages(Pages& pages) {
  // A single step with no wait for login, so the picture shows the very start. The third member is
  // the page's player options, which AddPlayer copies before it sets the language.
  pages.push_back({"logo", [](rig::Player& player) { player.world().Step(); }, {.frame = {900, 1136}}});
  pages.push_back({"prompt_panel",
                   [](rig::Player& player) {
                     player.AwaitScene("login");
                     player.services().graphic.DispatchEvent(
                         game::event::ShowPromptPanel{"account_connect_failure"});
                   },
                   {.frame = {900, 1136}}});
  // One of the longest the game shows.
  pages.push_back({"prompt_panel_long", [](rig::Player& player) {
                     player.AwaitScene("login");
                     player.services().graphic.DispatchEvent(
                         game::event::ShowPromptPanel{"troop_not_enough_mercenary_space", {30}});
                   }});
  pages.push_back(OverLogin<game::AlertMsgboxPanel>("alert_msgbox", [](auto& box, const I18n& i18n) {
    box.Show({i18n.Get("exit_title"), i18n.Get("exit_desc")});
  }));
  pages.push_back(OverLogin<game::SimpleMsgbox>("simple_msgbox", [](auto& box, const I18n& i18n) {
    box.Show({i18n.Get("network_unable_connect_title"), i18n.Get("network_unable_connect"),
              i18n.Get("network_unable_connect_confirm"), i18n.Get("network_unable_connect_close")});
  }));
  pages.push_back(OverLogin<game::GlobalFloatingPanel>("global_floating_panel", [](auto& tip, const I18n& i18n) {
    tip.Show({i18n.Get("mercenary_soul_crystal_name"), i18n.Get("mercenary_soul_crystal_desc"), 320, 500});
  }));
  // The texts go unused here, but the parameter must stay to match the function type that
  // OverLogin takes.
  pages.push_back(
      OverLogin<game::LoadingPanel>("loading_panel", [](auto& panel, const I18n&) { panel.UpdatePercentage(40); }));
}

}  // namespace gallery
