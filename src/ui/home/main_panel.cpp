/*
 * Wires the home buttons to their screens and keeps the reminder dots in step with the mirrors.
 * Events change single dots as news arrives, while Show reads the mirrors again for the whole
 * panel, which makes up for dots that were skipped while it was hidden. Five of the dots also feed
 * remind_list_, from which UpdateRemindList decides what to tell WorldPanel about the home tab's
 * own dot.
 */
#include "ui/home/main_panel.h"

#include <algorithm>
#include <functional>

#include "logic/achievement.h"
#include "logic/bbs.h"
#include "logic/carnival.h"
#include "logic/check_in.h"
#include "logic/mail.h"
#include "logic/merchant.h"
#include "logic/notice.h"
#include "logic/quest.h"
#include "logic/social.h"
#include "logic/store.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "logic/vip.h"
#include "ui/bbs/bbs_screens.h"
#include "ui/exploring/exploring_screens.h"
#include "ui/home/home_screens.h"
#include "ui/home/notice_panel.h"
#include "ui/home/setting_panel.h"
#include "ui/home/world_panel.h"
#include "ui/mail/mail_panel.h"
#include "ui/quest/quest_panel.h"
#include "ui/social/social_main_panel.h"
#include "ui/vip/vip_panel.h"
#include "util/client_constants.h"

namespace game {

using rules::PERMANENT_MARK;

void MainPanel::Init() {
  LoadLayout("ui/main_panel.xml");
  Find("google_btn").SetVisible(services().process.isGoogle);
  // Hidden for good: the adventure tab is the way to the mazes.
  Find("maze_btn").SetVisible(false);
  // These dots start off until an event or Show turns them on. For check-in this matters beyond
  // the first frame, because Show leaves that dot untouched while the explore_box mark is missing.
  for (const char* button : {"checkin_btn", "friend_btn", "discuss_btn", "quest_btn"}) SetDot(button, false);
  RegisterEvent();
  RegisterWidgetEvent();
}

// The two helpers return handlers that hold their own copy of the screen request, since the
// handlers run long after this method has returned.
void MainPanel::RegisterWidgetEvent() {
  const auto sub_scene = [this](const ScreenRequest& screen) { return [this, screen] { OpenSubScene(screen); }; };
  const auto panel = [this](const ScreenRequest& screen) { return [this, screen] { OpenPanel(screen); }; };
  Find("menu_btn").OnRelease([this] { OpenPanel(screen::SettingPanel{}); });
  Find("pay_btn").OnRelease([this] { mirrors().store->Query(); });
  Find("gift_btn").OnRelease(panel(screen::MailPanel{}));
  Find("carnival_btn").OnRelease(sub_scene(screen::CarnivalSubScene{}));
  Find("vip_btn").OnRelease(panel(screen::VipPanel{}));
  Find("merchant_btn").OnRelease([this] {
    if (!mirrors().user->IsFeatureUnlock(PERMANENT_MARK::merchant)) return;
    mirrors().merchant->Query();
    // Read straight after the query: the press opens the scene only if the mirror already counts
    // as queried by now, and otherwise does no more than ask.
    if (mirrors().merchant->has_queried()) OpenSubScene(screen::MerchantSubScene{});
  });
  OnClick("checkin_btn", [this] {
    if (mirrors().user->IsFeatureUnlock(PERMANENT_MARK::explore_box)) mirrors().check_in->RequestDaily();
  });
  OnClick("friend_btn", sub_scene(screen::SocialSubScene{}));
  OnClick("discuss_btn", sub_scene(screen::BbsSubScene{}));
  OnClick("letters_btn", sub_scene(screen::QuestSubScene{}));
  OnClick("quest_btn", sub_scene(screen::AchievementSubScene{}));
  OnClick("google_btn", [this] { services().platform.showAchievements(); });
  OnClick("news_btn", [this] { OpenPanel(screen::NoticePanel{}); });
  OnClick("maze_btn", [this] {
    // WorldPanel listens for this and moves its selection to the adventure tab, as the scene is
    // opened here without a press on the tab bar.
    graphic().DispatchEvent(event::UpdateWorldTabStatus{client_constants::WORLD_TAG_NAME::adventure});
    OpenSubScene(screen::ExploringSubScene{});
  });
}

// The remind list is updated even while the panel is hidden, because the home tab's dot can be
// seen from other sub-scenes. The handlers keep a reference to the mirrors, which must therefore
// outlive them.
void MainPanel::RegisterEvent() {
  Mirrors& all = mirrors();
  graphic().RegisterEvent([this](const event::NewMail&) { SetDotIfShown("gift_btn", true); });
  graphic().RegisterEvent(
      [this, &all](const event::OpenMail&) { SetDotIfShown("gift_btn", all.mail->HasNewMail()); });
  graphic().RegisterEvent([this](const event::TakeVipRewardSuccess&) { SetDot("vip_btn", false); });
  graphic().RegisterEvent(
      [this, &all](const event::UpdateQuestPanel&) { SetDot("letters_btn", all.quest->HasUnreadMail()); });
  // The letters also tell of a new or a last-read letter for a mailbox animation, which the camp has no node for:
  // nothing here listens to that.
  graphic().RegisterEvent([this](const event::NewInvite&) {
    UpdateRemindList(2, true);
    SetDotIfShown("friend_btn", true);
  });
  graphic().RegisterEvent([this, &all](const event::NewBbs&) {
    // The event only says that something changed. The flag comes from the list itself, so the same
    // event can also put the dot out.
    const bool flag = !all.bbs->new_mine().empty();
    UpdateRemindList(3, flag);
    SetDotIfShown("discuss_btn", flag);
  });
  graphic().RegisterEvent([this, &all](const event::RemindAchievement&) {
    const bool flag = !all.achievement->GetCompleteList().empty();
    UpdateRemindList(1, flag);
    SetDotIfShown("quest_btn", flag);
  });
  graphic().RegisterEvent([this, &all](const event::RemindCarnival&) {
    const bool flag = all.carnival->GetEntireRewardMark();
    SetDot("carnival_btn", flag);
    UpdateRemindList(4, flag);
  });
  graphic().RegisterEvent([this](const event::RemindCheckIn& reminder) {
    // WorldPanel repeats this reminder about once a second during the check-in hours, so
    // CanCheckIn has to turn it down for a leader who has already checked in or lacks the mark.
    const bool flag = reminder.remind && CanCheckIn();
    SetDot("checkin_btn", flag);
    UpdateRemindList(5, flag);
  });
}

void MainPanel::Show() {
  Panel::Show();
  const Mirrors& all = mirrors();
  SetDot("gift_btn", all.mail->HasNewMail());
  if (all.user->GetPermanentMark(PERMANENT_MARK::explore_box))
    SetDot("checkin_btn", !all.check_in->AlreadyCheckin());
  // Each slot copies the dot just set, so the dot must be written first.
  UpdateRemindList(5, IsDotShown("checkin_btn"));
  SetDot("friend_btn", all.social->HasNewInvitation());
  UpdateRemindList(2, IsDotShown("friend_btn"));
  Find("carnival_btn").SetVisible(all.carnival->GetCarnivalNum() != 0);
  SetDot("carnival_btn", all.carnival->GetEntireRewardMark());
  UpdateRemindList(4, IsDotShown("carnival_btn"));
  SetDot("discuss_btn", !all.bbs->new_mine().empty());
  UpdateRemindList(3, IsDotShown("discuss_btn"));
  SetDot("vip_btn", all.vip->VipStatus(rules::VIP_TYPE::adventure));
  Find("vip_btn").SetVisible(services().platform_manager.GetChannelInfo().enable_pay);
  SetDot("quest_btn", !all.achievement->GetCompleteList().empty());
  UpdateRemindList(1, IsDotShown("quest_btn"));
  SetDot("letters_btn", all.quest->HasUnreadMail());
  // NoticePanel::Show clears the new mark, so returning home does not bring up the same notice
  // again. A leader who has just been created is not interrupted.
  if (all.notice->HasNewNotice() && !all.user->IsJustCreateLeader()) OpenPanel(screen::NoticePanel{});
}

bool MainPanel::CanCheckIn() const {
  return mirrors().user->GetPermanentMark(PERMANENT_MARK::explore_box) && !mirrors().check_in->AlreadyCheckin();
}

void MainPanel::SetDot(const std::string& button, bool on) { Find(button + "/remind_icon").SetVisible(on); }

void MainPanel::SetDotIfShown(const std::string& button, bool on) {
  if (IsVisible()) SetDot(button, on);
}

// Slots count from 1 and the array from 0; `at` throws for a slot outside 1 to 5. With slots 2 and
// 4 on, clearing 2 sends nothing, because 4 still holds the tab's dot, and clearing 4 then sends
// false. A true flag is sent on every call, even if the slot was already on.
void MainPanel::UpdateRemindList(int slot, bool flag) {
  remind_list_.at(slot - 1) = flag;
  if (!flag && std::ranges::any_of(remind_list_, std::identity{})) return;
  graphic().DispatchEvent(
      event::RemindWorldSubScene{rules::NumberOf(client_constants::WORLD_TAG_NAME::main), flag});
}

}  // namespace game
