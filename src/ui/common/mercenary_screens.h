#pragma once

#include <string_view>

#include "util/client_constants.h"

// The mercenary screens that the shared widgets open.
namespace game::screen {

struct MercenaryDetailPanel {
  static constexpr std::string_view kName = "mercenary_detail_panel";

  client_constants::MERCENARY_DETAIL_MODE mode = client_constants::MERCENARY_DETAIL_MODE::list;
  // An instance, or in the modes that show a kind of mercenary, a template.
  int id = 0;
  // The formation that the page was opened from.
  int formation_id = 0;
};

struct MercenaryWeaponPanel {
  static constexpr std::string_view kName = "mercenary_weapon_panel";

  int mercenary_id = 0;
  // Opens it on the artifact.
  bool artifact = false;
};

struct MercenaryWakeupPanel {
  static constexpr std::string_view kName = "mercenary_wakeup_panel";

  int mercenary_id = 0;
  // Opens it on the force.
  bool force = false;
};

struct DestinyForgePanel {
  static constexpr std::string_view kName = "destiny_forge_panel";
};

}  // namespace game::screen
