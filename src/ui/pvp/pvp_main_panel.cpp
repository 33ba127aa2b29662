/*
 * Leads from one page to the arena and the ladder: a touch on either block sends a query to its
 * mirror. Show reads the rank and the arena's refresh time once, and Update then counts that time
 * down locally.
 */
#include "ui/pvp/pvp_main_panel.h"

#include <algorithm>

#include "logic/arena.h"
#include "logic/ladder.h"
#include "logic/user.h"
#include "ui/common/panel_util.h"

namespace game {

void PvpMainPanel::Init() {
  LoadLayout("ui/pvp_main_panel.xml");
  SetText("title/desc", i18n().Get("pvp_title"));
  SetText("rank/project_name_0_0", i18n().Get("pvp_bn1"));
  SetText("arena/project_name", i18n().Get("pvp_bn2"));
  SetText("rank/desc", i18n().Get("pvp_main_panel_bn1_desc"));
  SetText("arena/desc", i18n().Get("pvp_main_panel_bn2_desc"));
  // Nothing here asks for the player's attention yet.
  Find("rank/remind").SetVisible(false);
  Find("arena/remind").SetVisible(false);

  // The blocks act on release, without the click of a button.
  Find("arena").OnRelease([this] { mirrors().arena->Query(); });
  // While the ladder is locked, a touch on its block does nothing; the arena's block has no such
  // condition.
  Find("rank").OnRelease([this] {
    if (mirrors().user->IsFeatureUnlock(rules::PERMANENT_MARK::ladder)) mirrors().ladder->Query();
  });
}

void PvpMainPanel::Show() {
  Panel::Show();
  SetText("rank/rank", std::to_string(mirrors().ladder->GetCurrentRank()));
  // The mirror holds a moment, so the clock is taken off: 500 at a clock of 530 would be -30 and
  // is shown as 0.
  duration_ = std::max(0.0, static_cast<double>(mirrors().arena->refresh_time()) - services().time.Now());
  SetText("arena/cd", panel_util::GetTimeStr(duration_));
}

void PvpMainPanel::Update(double elapsed) {
  duration_ = std::max(0.0, duration_ - elapsed);
  SetText("arena/cd", panel_util::GetTimeStr(duration_));
}

}  // namespace game
