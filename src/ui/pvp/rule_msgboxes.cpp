/*
 * Fills two scrolling rule boxes with translated texts once, in Init, and returns them to their
 * top at each Show.
 */
#include "ui/pvp/rule_msgboxes.h"

#include "engine/widget/scroll_view.h"
#include "rules/constants.h"
#include "ui/common/panel_util.h"

namespace game {

void ArenaRuleMsgbox::Init() {
  LoadLayout("ui/arena_rule_msgbox.xml");
  SetText("title/name", i18n().Get("arena_rule_msgbox_title"));
  // One suffix names both the node and its text: "desc1" fills scrol_view/desc1 with
  // arena_rule_msgbox_desc1, so the two must be renamed together.
  for (const char* part : {"win1_title", "desc1", "win4_title", "desc2", "desc3", "win9_title", "desc4", "desc5"})
    SetText(std::string("scrol_view/") + part, i18n().Get(std::string("arena_rule_msgbox_") + part));
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::ArenaRuleMsgbox>());
}

void ArenaRuleMsgbox::Show() {
  Find<engine::ScrollView>("scrol_view").ScrollToStart();
  Panel::Show();
}

void LadderRuleMsgbox::Init() {
  LoadLayout("ui/ladder_rule_msgbox.xml");
  SetText("title/name", i18n().Get("ladder_rule_title"));
  SetText("scrol_view/title1", i18n().Get("ladder_rule_sv_title_1"));
  SetText("scrol_view/title2", i18n().Get("ladder_rule_sv_title_2"));
  SetText("scrol_view/desc1", i18n().Get("ladder_rule_sv_desc_1"));
  SetText("scrol_view/desc2", i18n().Get("ladder_rule_sv_desc_2"));
  // A line for each bracket of the table: n = 1 fills reward1 from LADDER_REWARD[0]. The amount
  // comes from the table but the ranks from a translated text, so a changed bracket needs both,
  // and an added one also needs its node in the layout.
  for (int n = 1; n <= std::ssize(rules::LADDER_REWARD); ++n) {
    const std::string line = "scrol_view/reward" + std::to_string(n);
    SetText(line + "/rank", i18n().Get("ladder_rule_sv_reward_" + std::to_string(n) + "_rank"));
    SetText(line + "/num", std::to_string(rules::LADDER_REWARD[n - 1].reward));
  }
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::LadderRuleMsgbox>());
}

void LadderRuleMsgbox::Show() {
  Find<engine::ScrollView>("scrol_view").ScrollToStart();
  Panel::Show();
}

}  // namespace game
