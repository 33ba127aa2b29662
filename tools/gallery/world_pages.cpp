/*
 * Adds the pages for login, leader creation, loading, the camp and the panels over it. AfterTaps
 * walks from the login scene by touches, while OverHome enters the camp and opens a panel by its
 * event. Both keep their arguments inside the page's function, because it runs after they have
 * returned. Pages that need the clock moved on or a name typed are written out in AddWorldPages.
 */
#include "engine/input/input.h"
#include "gallery/gallery.h"
#include "logic/login.h"
#include "rig/screens.h"
#include "ui/home/account_bind_panel.h"
#include "ui/home/developer_panel.h"
#include "ui/home/language_select.h"
#include "ui/home/notice_panel.h"
#include "ui/home/setting_panel.h"

namespace gallery {
namespace {

// Long enough for the opening animations and the prompts to be over.
constexpr double kCalm = 4;

// `channel` goes into the page's options, not into the taps. sdk_login_view is the one page here
// that passes its own; the others keep the default.
Page AfterTaps(std::string name, const std::vector<const char*>& taps, const char* channel = "GOOGLEPLAY_TH") {
  return {std::move(name),
          [taps](rig::Player& player) {
            player.AwaitScene("login");
            for (const char* widget : taps) {
              player.Tap(widget);
              // A tap may bring up the widget that the next one names, so each settles first. For
              // {"guest_btn", "current_server_bg", "tab2"} the server list must be open before its
              // tab can be found.
              player.world().Settle();
            }
            player.world().Run(kCalm);
          },
          {.channel = channel}};
}

}  // namespace

// Declared outside the unnamed namespace, so other files can build pages with it. The request is
// copied into the event on each run, which leaves the page's own copy intact.
Page OverHome(std::string name, game::ScreenRequest panel) {
  return {std::move(name), [panel = std::move(panel)](rig::Player& player) {
            rig::EnterWorld(player);
            player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{panel});
            player.world().Run(1);
          }};
}

void AddWorldPages(Pages& pages) {
  pages.push_back(AfterTaps("login_panel", {}));
  pages.push_back(AfterTaps("login_panel_form", {"login_btn", "btn1"}));
  pages.push_back(AfterTaps("login_panel_server", {"guest_btn"}));
  pages.push_back(AfterTaps("login_panel_server_list", {"guest_btn", "current_server_bg"}));
  pages.push_back(AfterTaps("login_panel_server_list_all", {"guest_btn", "current_server_bg", "tab2"}));
  pages.push_back(AfterTaps("sdk_login_view", {"tap_layer"}, "GOOGLEPLAY_TW"));
  pages.push_back(AfterTaps("create_panel", {"guest_btn", "enter_btn"}));
  pages.push_back({"loading", [](rig::Player& player) {
                     rig::CreateLeaderByTouch(player, "Rowan");
                     player.AwaitScene("loading");
                     // A short run without a settle, because the loading scene is a passing one
                     // and the picture has to catch it.
                     player.world().Run(0.3);
                   }});
  for (const bool by_night : {false, true}) {
    pages.push_back({by_night ? "main_panel_night" : "main_panel", [by_night](rig::Player& player) {
                       // Ten hours, 36000 seconds, pass before the world is entered, so the camp
                       // is already built at the later time of day.
                       if (by_night) player.world().Skip(10 * 3600);
                       rig::EnterWorld(player);
                       if (by_night) {
                         // A letter comes within a quarter of an hour, and the letters button shows its dot.
                         player.world().Skip(1);
                         player.world().Skip(15 * 60);
                         player.world().Settle();
                       }
                       player.world().Run(kCalm + 2);
                     }});
  }
  // The second leader's camp, far enough into the idle that she greets, with the camp's own words in her bubble.
  pages.push_back({"camp_greeting", [](rig::Player& player) {
                     rig::EnterAsGuest(player);
                     player.AwaitScene("create_leader");
                     // Moves the choice from the first leader to the second, and must come before
                     // the confirm.
                     player.Tap("right_btn");
                     player.Type("name_textfield", "Wren");
                     // Return ends the typing, so that the confirm button is tapped with the name
                     // already entered.
                     player.engine().input().PressKey(engine::EditKey::kReturn);
                     player.Tap("confirm_btn");
                     rig::SkipFirstLesson(player);
                     player.AwaitScene("world");
                     player.world().Settle();
                     // Back is pressed only when a mask is shown. Without one there is nothing to
                     // close, and the press would go to the camp itself.
                     if (player.FindShown("mask") != nullptr) player.engine().input().PressBack();
                     player.world().Run(kCalm + 2);
                   }});
  pages.push_back(OverHome("notice_panel", game::screen::NoticePanel{}));
  pages.push_back(OverHome("menu_panel", game::screen::SettingPanel{}));
  pages.push_back(OverHome("language_list_panel", game::screen::LanguageSelect{}));
  pages.push_back(OverHome("guest_login_panel", game::screen::AccountBindPanel{}));
  pages.push_back(OverHome("developer_panel", game::screen::DeveloperPanel{}));
}

}  // namespace gallery
