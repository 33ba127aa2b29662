/*
 * Shows a menu whose buttons open the mercenary sub-scenes, and a countdown on the transmigration
 * button while its event runs. Init writes the labels and hooks up the buttons; Show compares the
 * clock with the event's window and sets duration_, which Update then counts down. The visibility
 * of the time text doubles as the flag that a countdown is running, so Show has to set it before
 * Update has work to do.
 */
#include "ui/mercenary/mercenary_main_panel.h"

#include "logic/game_config.h"
#include "logic/user.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

// While the event's clock shows, the label steps aside to make room for it.
constexpr engine::Vec2 kLabelHome{155, 27};
constexpr engine::Vec2 kLabelAside{100, 26};

// Pairs a button's node name in the layout with the text key of its label.
struct Entry {
  const char* button;
  const char* key;
};
constexpr Entry kEntries[] = {
    {"formation", "mercenary_main_formation_btn_item_name"},
    {"mercenary_list", "mercenary_main_list_btn_item_name"},
    {"transmigration", "mercenary_main_transmigration_btn_item_name"},
    {"destiny", "mercenary_main_destiny_btn_item_name"},
    {"fire", "mercenary_main_fire_btn_item_name"},
    {"library", "mercenary_main_library_btn_item_name"},
};

}  // namespace

void MercenaryMainPanel::Init() {
  LoadLayout("ui/mercenary_main_panel.xml");
  SetText("title/desc", i18n().Get("mercenary_main_title_desc"));
  for (const Entry& entry : kEntries) SetText(std::string(entry.button) + "/item_name", i18n().Get(entry.key));
  Find("transmigration/time_icon").SetVisible(false);
  Find("transmigration/time_text").SetVisible(false);
  graphic().RegisterEvent([this](const event::RemindWorldSubScene& reminder) {
    if (reminder.tab == event::RemindWorldSubScene::kMercenaryTab)
      Find("formation/tipbg").SetVisible(reminder.flag);
  });
  RegisterWidgetEvent();
}

void MercenaryMainPanel::RegisterWidgetEvent() {
  OnClick("formation", [this] {
    OpenSubScene(screen::FormationSubScene{true, client_constants::FORMATION_PANEL_MODE::multi});
  });
  OnClick("mercenary_list", [this] { OpenSubScene(screen::MercenaryListSubScene{}); });
  OnClick("transmigration", [this] { OpenSubScene(screen::TransmigrationSubScene{}); });
  OnClick("destiny", [this] {
    // The scene opens only when HasDestinyWeapon returns true.
    if (panel_util::HasDestinyWeapon(context())) OpenSubScene(screen::LeaderWeaponSubScene{});
  });
  OnClick("fire", [this] {
    if (mirrors().user->IsFeatureUnlock(rules::PERMANENT_MARK::fire)) OpenSubScene(screen::MercenaryFireSubScene{});
  });
  OnClick("library", [this] { OpenSubScene(screen::MercenaryLibrarySubScene{}); });
}

void MercenaryMainPanel::Show() {
  Panel::Show();
  const TransmigrationConf window = mirrors().game_config->getTransmigrationConf();
  const double now = services().time.Now();
  // Both ends count as inside: with a window of 100 to 200, a clock of 150 leaves 50 seconds, and
  // a clock of 200 still shows the countdown, at 0.
  const bool running = static_cast<double>(window.stime) <= now && now <= static_cast<double>(window.etime);
  Find("transmigration/item_name").SetPosition(running ? kLabelAside : kLabelHome);
  Find("transmigration/time_icon").SetVisible(running);
  Find("transmigration/time_text").SetVisible(running);
  if (!running) return;
  duration_ = static_cast<double>(window.etime) - now;
  WriteCountdown();
}

void MercenaryMainPanel::Update(double elapsed) {
  if (!Find("transmigration/time_text").visible()) return;
  // Held at zero, so a step longer than the rest cannot go negative: 0.4 left and 1.0 elapsed give
  // 0. The text then stays up until the next Show reads the window again.
  duration_ = std::max(0.0, duration_ - elapsed);
  WriteCountdown();
}

void MercenaryMainPanel::WriteCountdown() {
  SetText("transmigration/time_text",
          i18n().Format("transmigration_time_text", {panel_util::GetTimeStr(duration_)}));
}

}  // namespace game
