/*
 * Fills one modal box with four panes: a search by id, an invitation to a given player, a friend's
 * troop, and the invitations received. SocialMsgbox::Show hides all four and opens the one its
 * mode names. The panes read from the social mirror and send their requests to it; the results
 * come back as events, which the box receives and passes on to the panes. The box owns the panes
 * as sub-panels and keeps plain pointers to them, so Init has to run before Show or any event.
 */
#include "ui/social/social_msgbox.h"

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "rules/config_manager.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using Mode = screen::SocialMsgbox::Mode;
using Thing = IconTemplate::Thing;

constexpr uint32_t kWarning = 0xf17843;
constexpr uint32_t kWhite = 0xffffff;
constexpr int kSlotsARow = 5;
constexpr float kColumnPitch = 80;
constexpr float kRowPitch = 60;

std::string LastOnline(const ScreenContext& context, const FriendInfo& player) {
  return panel_util::GetLastLoginTimeStr(context.services.i18n, context.services.time.Now(),
                                         static_cast<double>(player.last_online));
}

// The caller owns the returned icon and has to keep it for later Show calls; the parent is only
// where it hangs.
std::unique_ptr<IconTemplateWithoutTextPanel> MakeIcon(const ScreenContext& context, engine::Node& parent, float x,
                                                       float y) {
  auto icon = std::make_unique<IconTemplateWithoutTextPanel>(context);
  icon->Init(&parent);
  icon->SetPosition(x, y);
  return icon;
}

}  // namespace

void SearchPane::Init() {
  engine::Node& result = Find("friend_info_bg");
  icon_ = MakeIcon(context(), result, 80, 90);
  SetText("title_bg/title", i18n().Get("socail_search_player_msgbox_title"));
  SetText("desc", i18n().Get("socail_search_player_msgbox_desc"));
  SetText("desc_0", i18n().Get("socail_search_player_msgbox_desc_0"));
  SetText("friend_info_bg/cancel_btn", i18n().Get("socail_search_player_msgbox_cancel_btn_text"));
  SetText("friend_info_bg/invite_btn", i18n().Get("socail_search_player_msgbox_invite_btn_text"));
  // The hint gives way once the keyboard opens, and Show brings it back.
  Find<engine::TextField>("user_id").OnEdit([this](engine::EditEvent edit) {
    if (edit == engine::EditEvent::kKeyboardOpened) Find("desc").SetVisible(false);
  });
  OnClick("search_btn", [this] { mirrors().social->SearchFriend(Find<engine::TextField>("user_id").string()); });
  // Invites the player last found, not the id now in the text field, so typing after a search does
  // not change who is invited.
  OnClick("friend_info_bg/invite_btn", [this] {
    if (found_) mirrors().social->Invite(found_->user_id);
  });
  // Cancel starts the search over and leaves the box open, unlike the cancel button of InvitePane.
  OnClick("friend_info_bg/cancel_btn", [this] { Show(); });
}

// Puts the pane back to its start. found_ keeps its value, but the invite button that uses it lies
// in the result card, which is hidden here.
void SearchPane::Show() {
  Panel::Show();
  Find<engine::TextField>("user_id").SetString("");
  auto& status = Find<engine::Text>("search_status");
  ShowStatus(true);
  // With no invitations left today the status line says so in the warning colour. One line serves
  // both cases, so text and colour are both set each time.
  const bool none_left = mirrors().social->GetDailyInvitation() <= 0;
  status.SetString(i18n().Get(none_left ? "reach_max_search_num" : "cant_search"));
  status.SetTextColor(engine::Color::Rgb(none_left ? kWarning : kWhite));
  Find("friend_info_bg").SetVisible(false);
  Find("desc").SetVisible(true);
}

void SearchPane::ShowStatus(bool shown) {
  Find("search_status").SetVisible(shown);
  Find("status_plate").SetVisible(shown);
}

void SearchPane::SearchResult(const event::SearchPlayerResult& result) {
  // Both the word and the record are needed: a success without a player is shown as not found.
  if (result.result == "success" && result.friend_info) {
    found_ = result.friend_info;
    Find("friend_info_bg").SetVisible(true);
    Find<engine::Text>("friend_info_bg/name").SetString(found_->name);
    Find<engine::Text>("friend_info_bg/login_time").SetString(LastOnline(context(), *found_));
    icon_->Show(Thing::mercenary, true, found_->leader_mercenary);
    ShowStatus(false);
    return;
  }
  ShowStatus(true);
  SetText("search_status", i18n().Get("cant_search_player"));
}

void InvitePane::Init() {
  icon_ = MakeIcon(context(), Find("friend_info_bg"), 80, 90);
  SetText("title_bg/title", i18n().Get("socail_invite_player_msgbox_title"));
  SetText("friend_info_bg/cancel_btn", i18n().Get("socail_search_player_msgbox_cancel_btn_text"));
  SetText("friend_info_bg/invite_btn", i18n().Get("socail_search_player_msgbox_invite_btn_text"));
  Find("friend_info_bg/invite_btn").OnRelease([this] { mirrors().social->Invite(user_id_); });
  // Closes the whole box by its screen name, since this pane has nothing to go back to.
  Find("friend_info_bg/cancel_btn").OnRelease([this] {
    graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::SocialMsgbox>()});
  });
}

void InvitePane::Show(const FriendInfo& player) {
  Panel::Show();
  Find<engine::Text>("friend_info_bg/name").SetString(player.name);
  Find<engine::Text>("friend_info_bg/login_time").SetString(LastOnline(context(), player));
  icon_->Show(Thing::mercenary, true, player.leader_mercenary);
  // The invite button reads this when pressed, so each Show points it at the new player.
  user_id_ = player.user_id;
}

// Builds the grid of 25 slots out of one cell of the layout: the cell itself becomes slot 0 and
// the others are clones of it. Show later fills the slots without making any nodes.
void TroopPane::Init() {
  engine::Node& first = Find("mercenary_bg");
  // Taken before the loop because every slot is placed relative to the first cell.
  const engine::Vec2 origin = first.position();
  for (int i = 0; i < kSlots; ++i) {
    std::shared_ptr<engine::Node> node = i == 0 ? engine::Share(first) : engine::Clone(first);
    if (i > 0) first.parent()->AddChild(node);
    const int row = i / kSlotsARow;
    const int column = i % kSlotsARow;
    // Odd rows are shifted by half a column. Slot 7 is row 1, column 2, so it stands 2 * 80 + 40 =
    // 200 to the right of the first cell and 60 below it.
    node->SetPosition({origin.x + static_cast<float>(column) * kColumnPitch + (row % 2 == 1 ? kColumnPitch / 2 : 0),
                       origin.y - static_cast<float>(row) * kRowPitch});
    // The cell's icon is just a measure for the figure and stays hidden. The figure is anchored at
    // the middle of its bottom edge and set half the icon's height below the icon's position, so
    // its feet rest there whatever the sprite's height.
    auto& place = node->Find<engine::Image>("icon");
    place.SetVisible(false);
    auto& figure = node->Add<engine::Image>();
    figure.SetAnchor({0.5F, 0});
    figure.SetPosition({place.position().x, place.position().y - place.size().height / 2});
    figure.SetZ(100);
    figure.SetVisible(false);
    // These are plain pointers, so the nodes must stay in the pane's tree for as long as the slots
    // are used.
    slots_[i] = {node.get(), &figure, {}};
  }
}

void TroopPane::Show(const std::string& user_id) {
  Panel::Show();
  const FriendTroopInfo* troop = mirrors().social->GetFriendTroopInfo(user_id);
  // Without a troop the texts and slots stay as they were. FriendSubPanel avoids this by opening
  // the box only when the mirror has the troop.
  if (troop == nullptr) return;
  SetText("title_bg/title", troop->name);
  SetText("bp_img/bp", std::to_string(troop->battle_point));
  SetText("property_bg/speed_value", std::to_string(troop->properties.speed));
  SetText("property_bg/defense_value", std::to_string(troop->properties.defense));
  SetText("property_bg/dodge_value", std::to_string(troop->properties.dodge));
  SetText("property_bg/authority_value", std::to_string(troop->properties.authority));

  // Member i stands in slot i; one whose template the tables lack keeps its slot, lit but empty.
  int filled = 0;
  for (const int template_id : troop->template_id_list) {
    // Members past the 25th are not shown; without this stop the index would run off the array.
    if (filled == kSlots) break;
    Slot& slot = slots_[filled++];
    slot.node->SetColor(panel_util::BlendTint(true));
    const rules::MercenaryRow* row = tables().mercenary_config.Find(template_id);
    if (row == nullptr) {
      slot.image->SetVisible(false);
      continue;
    }
    // Set up again at every showing, because the slot may have held another friend's member
    // before.
    slot.figure.Init(*slot.image, row->sprite);
    slot.figure.WalkAnimation(Facing::kFront, 0.2);
    slot.image->SetVisible(true);
  }
  // Clears what a larger troop left behind. With 6 members, slots 0 to 5 are lit and 6 to 24 are
  // dimmed and empty.
  for (int i = filled; i < kSlots; ++i) {
    slots_[i].image->SetVisible(false);
    slots_[i].node->SetColor(panel_util::BlendTint(false));
  }
}

// The buttons read user_id_ when pressed, because the ring gives the same row to different
// invitations. Answering does not touch the list here; the box reloads it on the accept or refuse
// event.
void InvitationSubPanel::Init() {
  icon_ = MakeIcon(context(), root(), 60, 60);
  OnClick("refuse_btn", [this] { mirrors().social->Refuse(user_id_); });
  OnClick("accept_btn", [this] { mirrors().social->Accept(user_id_); });
}

void InvitationSubPanel::Show(const FriendInfo& invitation) {
  Panel::Show();
  user_id_ = invitation.user_id;
  Find<engine::Text>("name").SetString(invitation.name);
  Find<engine::Text>("login_time").SetString(LastOnline(context(), invitation));
  icon_->Show(Thing::mercenary, false, invitation.leader_mercenary);
}

void InvitationsPane::Init() {
  SetText("title_bg/title", i18n().Get("social_main_invitation_btn_desc"));
  SetText("desc", i18n().Get("social_deal_invitation_msgbox_desc"));
  Find("template").SetVisible(false);
  // Rows are filled from invitations_ by place, and at() throws on a place past its end, so the
  // vector must be up to date before the ring lays out. Rows are appended as they are made, and
  // rows_[slot] relies on that order.
  ring_.emplace(
      Find<engine::ScrollView>("scroll_view"), kRing,
      [this](int) {
        std::shared_ptr<engine::Node> node = engine::Clone(Find("template"));
        node->SetName("invitation_row");
        rows_.emplace_back(std::make_unique<InvitationSubPanel>(context(), *node))->Init();
        return node;
      },
      [this](int slot, int entry) { rows_[slot]->Show(invitations_.at(entry)); });
  ring_->Grow(1);
  // The tick shows the touch at once; the mirror follows the server's answer.
  OnClick("select", [this] { mirrors().social->SetBan(); });
}

void InvitationsPane::Show() {
  Panel::Show();
  // Read from the mirror at each opening, so a tick whose change never reached the mirror does not
  // last.
  Find<engine::CheckBox>("select").SetChecked(mirrors().social->ban_invite());
  LoadInvitationsInfo();
}

// Copies the mirror's list, which is keyed by user id, into a vector that rows can index by place.
// The order matters: first the copy, then enough rows, then the layout that fills them from the
// copy.
void InvitationsPane::LoadInvitationsInfo() {
  invitations_.clear();
  for (const auto& [user_id, invitation] : mirrors().social->GetInvitationList())
    invitations_.push_back(invitation);
  // A refresh makes rows too: an invitation that arrives while the pane is open would otherwise have no row, and
  // a list shorter than the view cannot be scrolled to reach it.
  ring_->Grow(static_cast<int>(invitations_.size()));
  ring_->Layout(static_cast<int>(invitations_.size()));
  // Each reload goes back to the top, also when it follows an answer given further down.
  Find<engine::ScrollView>("scroll_view").ScrollToStart();
  Find("no_invitation").SetVisible(invitations_.empty());
}

void SocialMsgbox::Init() {
  LoadLayout("ui/social_msgbox.xml");
  // The pane's type is deduced from the member pointer passed in. The one name serves as the
  // layout node, the sub-panel's key and the start of the close button's path.
  const auto add = [this]<class Pane>(Pane*& pane, const char* name) {
    auto made = std::make_unique<Pane>(context(), Find(name));
    // Taken before the move below, which leaves made empty.
    pane = made.get();
    AddSubPanel(name, std::move(made));
    // The inner lambda copies the pointer that pane refers to at this moment, so the member has to
    // be assigned by now; otherwise the button would keep a null.
    Find(std::string(name) + "/close_btn").OnRelease([this, pane] {
      pane->Hide();
      Close();
    });
  };
  add(search_, "search_msgbox");
  add(invite_, "invite_player_msgbox");
  add(troop_, "friend_troop_msgbox");
  add(invitations_, "deal_invitation_msgbox");
  RegisterEvent();
}

void SocialMsgbox::RegisterEvent() {
  // A local that holds just this, so each handler below can keep its own copy after the function
  // returns.
  const auto reload = [this] {
    if (Shows(*invitations_)) invitations_->LoadInvitationsInfo();
  };
  graphic().RegisterEvent([reload](const event::AcceptInvitation&) { reload(); });
  graphic().RegisterEvent([reload](const event::RefuseInvitation&) { reload(); });
  graphic().RegisterEvent([reload](const event::NewInvite&) { reload(); });
  graphic().RegisterEvent([this](const event::SearchPlayerResult& result) {
    if (Shows(*search_)) search_->SearchResult(result);
  });
  graphic().RegisterEvent([this](const event::InvitePlayer&) {
    if (!IsVisible()) return;
    // The search starts over for another player and its status line reads the daily count again.
    // The invite pane had one player to offer, so the box closes.
    if (search_->IsVisible()) search_->Show();
    if (invite_->IsVisible()) Close();
  });
}

void SocialMsgbox::Show(const screen::SocialMsgbox& arguments) {
  // The box comes first, then all panes are hidden, so a pane left open by an earlier showing does
  // not lie under the new one.
  Panel::Show();
  search_->Hide();
  invite_->Hide();
  troop_->Hide();
  invitations_->Hide();
  switch (arguments.mode) {
    case Mode::search_player_msgbox: search_->Show(); break;
    case Mode::invite_player_msgbox: invite_->Show(arguments.player); break;
    // Uses nothing but the id, which is all that the friend list fills in for this mode.
    case Mode::friend_troop_msgbox: troop_->Show(arguments.player.user_id); break;
    case Mode::deal_invitation_msgbox: invitations_->Show(); break;
  }
}

}  // namespace game
