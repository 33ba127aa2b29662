/*
 * Shows the player's friends in a scroll list whose rows are reused. The ring makes the row nodes
 * through one callback and fills them through another, LoadRow, which turns a place in the list
 * into a friend by way of EntryAt. Show reads everything afresh from the mirrors and leaves delete
 * mode; the event handlers call it, or a smaller update, while the panel is visible. The panel's
 * delete_mode_ is the master copy, and SwitchDeleteMode hands it to the rows, each of which keeps
 * its own.
 */
#include "ui/social/social_main_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/carnival.h"
#include "logic/resource.h"
#include "logic/user.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using Mode = screen::SocialMsgbox::Mode;

constexpr int kManyFriends = 10;

}  // namespace

// The handlers read user_id_ and delete_mode_ when pressed, not when wired, so a row can be given
// another friend without being wired again.
void FriendSubPanel::Init() {
  icon_ = std::make_unique<IconTemplateWithoutTextPanel>(context());
  icon_->Init(&root());
  icon_->SetPosition(60, 60);
  // The gift button's tint reaches its picture and badge, the row's reaches nothing.
  root().SetCascadeColor(false);
  Find("next_desc").SetVisible(false);
  Find("next_time").SetVisible(false);

  OnClick(dynamic_cast<engine::Widget&>(*icon_->GetRootNode()), [this] {
    // The id is empty until Show has had a record, so a row that was never filled ignores the
    // press.
    if (user_id_.empty()) return;
    Social& social = *mirrors().social;
    // TroopPane::Show fills nothing without a troop, so the box opens only when the mirror already
    // holds it. Otherwise this press just sends the query.
    if (social.GetFriendTroopInfo(user_id_)) {
      OpenPanel(screen::SocialMsgbox{Mode::friend_troop_msgbox, {.user_id = user_id_}});
    } else {
      social.QueryTroopInfo(user_id_);
    }
  });
  OnClick("add_friendship_pt_btn", [this] {
    if (user_id_.empty()) return;
    // One button does two jobs: in delete mode it removes the friend, otherwise it sends the gift.
    delete_mode_ ? mirrors().social->Remove(user_id_) : mirrors().social->SendGift(user_id_);
  });
  OnClick("fight_btn", [this] {
    if (!user_id_.empty()) mirrors().social->ChallengeFriend(user_id_);
  });
}

void FriendSubPanel::Show(const FriendInfo* record, bool can_double, bool can_send) {
  Panel::Show();
  if (record == nullptr) return;
  Find<engine::Text>("name").SetString(record->name);
  Find<engine::Text>("login_time")
      .SetString(
          panel_util::GetLastLoginTimeStr(i18n(), services().time.Now(), static_cast<double>(record->last_online)));
  icon_->Show(IconTemplate::Thing::mercenary, false, record->leader_mercenary);
  user_id_ = record->user_id;
  has_record_ = true;
  can_send_ = can_send;
  can_double_ = can_double;
  // This tint ignores delete mode. LoadRow therefore calls SetFriendShipBtnColor after Show to
  // light the button again while friends are being deleted.
  Find("add_friendship_pt_btn").SetColor(panel_util::BlendTint(can_send));
  Find("add_friendship_pt_btn/double").SetVisible(!delete_mode_ && can_double);
}

// Turns the shared button into its delete or gift form. It may run before the row has a record,
// because the ring's callback calls it on each new row.
void FriendSubPanel::Switch(bool delete_mode) {
  delete_mode_ = delete_mode;
  auto& button = Find<engine::Button>("add_friendship_pt_btn");
  const char* picture = delete_mode ? "button/buttonbg_6.png" : "button/buttonbg_5.png";
  button.SetPictures(picture, picture, picture);
  Find<engine::Image>("add_friendship_pt_btn/icon")
      .SetPicture(delete_mode ? "button/decide_no.png" : "icon/resource/friend.png");
  Find("add_friendship_pt_btn/double").SetVisible(!delete_mode && can_double_);
  SetFriendShipBtnColor(delete_mode);
}

void FriendSubPanel::SetFriendShipBtnColor(bool delete_mode) {
  // Without a record can_send_ is still its initial false, and tinting by it would make the gift
  // look already sent. The tint is left as it is.
  if (!delete_mode && !has_record_) return;
  // In delete mode the button is lit whatever the gift's state: with can_send_ false, delete mode
  // still gives BlendTint(true).
  Find("add_friendship_pt_btn").SetColor(panel_util::BlendTint(delete_mode || can_send_));
}

void SocialMainPanel::Init() {
  LoadLayout("ui/social_main_panel.xml");
  Find("template").SetVisible(false);
  // LoadRow finds a row as rows_[slot], while this callback ignores its argument and appends. The
  // two agree only as long as rows are made in the order of their slots.
  ring_.emplace(
      Find<engine::ScrollView>("scroll_view"), kRing,
      [this](int) {
        std::shared_ptr<engine::Node> node = engine::Clone(Find("template"));
        node->SetName("friend_row");
        auto& row = *rows_.emplace_back(std::make_unique<FriendSubPanel>(context(), *node));
        row.Init();
        row.Switch(delete_mode_);
        return node;
      },
      [this](int slot, int entry) { LoadRow(slot, entry); });
  ring_->Grow(1);

  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  Find("search_btn").OnRelease([this] { OpenPanel(screen::SocialMsgbox{Mode::search_player_msgbox}); });
  Find("invitation_btn").OnRelease([this] { OpenPanel(screen::SocialMsgbox{Mode::deal_invitation_msgbox}); });
  Find("delete_btn").OnRelease([this] {
    delete_mode_ = !delete_mode_;
    SwitchDeleteMode();
  });
  SetText("search_btn/desc", i18n().Get("social_main_search_btn_desc"));
  SetText("invitation_btn/desc", i18n().Get("social_main_invitation_btn_desc"));
  RegisterEvent();
}

// A hidden panel ignores these events and loses nothing by it, since Show reads the lists and
// counts again.
void SocialMainPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::NewFriend&) {
    if (IsVisible()) Show();
  });
  graphic().RegisterEvent([this](const event::AcceptInvitation&) {
    if (IsVisible()) Show();
  });
  graphic().RegisterEvent([this](const event::RefuseInvitation&) {
    if (IsVisible()) UpdateInvitationNum();
  });
  graphic().RegisterEvent([this](const event::NewInvite&) {
    if (IsVisible()) UpdateInvitationNum();
  });
  graphic().RegisterEvent([this](const event::RemoveFriend& removed) {
    if (!IsVisible()) return;
    // Show clears delete_mode_, so the mode has to be set again after it, not before. This lets
    // the player remove several friends in a row; a removal from elsewhere leaves the mode off.
    Show();
    if (!removed.by_player) return;
    delete_mode_ = true;
    SwitchDeleteMode();
  });
  graphic().RegisterEvent([this](const event::SendFriendGift&) {
    if (!IsVisible()) return;
    // The gifted friend has moved to the end of the list; every row shows its place again.
    ring_->Refill(mirrors().social->GetFriendNum());
    UpdateFriendship();
  });
}

// Treats the two lists as one, unsent first. With 3 unsent and 2 sent, entry 2 is unsent[2], entry
// 3 is sent[0], and entry 5 gives null. The result points into a list and is no copy, so it is
// good only until that list changes.
const std::string* SocialMainPanel::EntryAt(int entry, bool* can_send) const {
  const Social& social = *mirrors().social;
  const auto& unsent = social.GetUnsendGiftList();
  const auto& sent = social.GetSendGiftList();
  const auto index = static_cast<size_t>(entry);
  *can_send = index < unsent.size();
  if (*can_send) return &unsent[index];
  // The subtraction cannot wrap, because an index below unsent.size() has returned already.
  return index - unsent.size() < sent.size() ? &sent[index - unsent.size()] : nullptr;
}

void SocialMainPanel::LoadRow(int slot, int entry) {
  bool can_send = false;
  const std::string* user_id = EntryAt(entry, &can_send);
  rows_[slot]->Show(user_id ? mirrors().social->GetFriendInfo(*user_id) : nullptr, can_double_, can_send);
  // Must follow the row's Show, which has just tinted the button by can_send alone.
  rows_[slot]->SetFriendShipBtnColor(delete_mode_);
}

void SocialMainPanel::Show() {
  const Social& social = *mirrors().social;
  // Set before the ring is reset, because LoadRow passes it to each row it fills. The same goes
  // for delete_mode_ below.
  can_double_ = mirrors().carnival->GetFriendShipDouble();
  SetText("id_bg/id", mirrors().user->GetUserIdMark());
  const int count = social.GetFriendNum();
  // Requested at every showing with ten friends or more, not just when the tenth is added.
  if (count >= kManyFriends) services().platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_10FRIENDS);
  delete_mode_ = false;
  ring_->Reset(count);
  Find("no_friend").SetVisible(count == 0);
  UpdateInvitationNum();
  UpdateFriendship();
  SetText("title_text", i18n().Format("friend_title", {count, social.GetMaxFriendNum()}));
  SwitchDeleteMode();
  Panel::Show();
}

// Applies delete_mode_ but does not change it, so callers set the flag first.
void SocialMainPanel::SwitchDeleteMode() {
  for (const auto& row : rows_) row->Switch(delete_mode_);
  SetText("delete_btn/desc", i18n().Get(delete_mode_ ? "exit_delete" : "delete"));
}

// At zero both the badge and its number are hidden.
void SocialMainPanel::UpdateInvitationNum() {
  const int count = mirrors().social->GetInvitationNum();
  Find("invitation_btn/num_bg").SetVisible(count > 0);
  Find("invitation_btn/num").SetVisible(count > 0);
  SetText("invitation_btn/num", std::to_string(count));
}

void SocialMainPanel::UpdateFriendship() {
  const Social& social = *mirrors().social;
  SetText("friendship_pt_bg/value",
          std::to_string(mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::friendship_pt)));
  // What is left for today is the limit less the points already got: a limit of 50 with 20 got
  // shows 30.
  SetText("friendship_pt_bg/value2",
          i18n().Format("daily_left_gift", {social.GetMaxFriendPoint() - social.GetFriendshipPoint()}));
}

}  // namespace game
