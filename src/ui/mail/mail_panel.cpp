/*
 * Shows the mailbox as two tabs over one scrolling ring of reused rows. UpdateTab picks the tab's
 * unread and read lists and gives the ring their total; the ring then asks for entries by number,
 * MailAt finds the mail, and a MailSubPanel draws it. A row's button passes its mail to OpenMail,
 * and the OpenMail event brings the rows, the counts and sometimes the tab up to date. The panel
 * keeps only pointers to the lists, which belong to the Mail object.
 */
#include "ui/mail/mail_panel.h"

#include "engine/base/utf8.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/social.h"
#include "ui/common/panel_util.h"
#include "util/client_constants.h"

namespace game {
namespace {

namespace cc = client_constants;
using Thing = IconTemplate::Thing;

// Characters of a mail's text that its row shows.
constexpr size_t kDescLength = 10;

bool IsPayment(const MailInfo& mail) { return mail.tpl_id == rules::MAIL_TEMPLATE::payment; }
bool IsFriendGift(const MailInfo& mail) { return mail.tpl_id == rules::MAIL_TEMPLATE::friend_gift; }

// Cuts by whole UTF-8 characters, so a character of several bytes is never split. The dots are
// added in every case: "Hi" becomes "Hi...", and a text of twelve characters becomes its first ten
// and the dots.
std::string Opening(std::string_view content) {
  std::string opening;
  for (size_t count = 0; const std::string_view character : engine::utf8::Split(content)) {
    if (count++ == kDescLength) break;
    opening += character;
  }
  return opening + "...";
}

}  // namespace

void MailSubPanel::Init() {
  icon_ = std::make_unique<IconTemplateWithoutTextPanel>(context());
  icon_->Init(&root());
  icon_->SetPosition(60, 60);
  OnClick("take", [this] {
    // The row is reused, so this opens whichever mail it shows at the moment of the click. Before
    // the first Show there is none.
    if (mail_) mirrors().mail->OpenMail(*mail_);
  });
}

void MailSubPanel::Show(const MailPtr& mail) {
  // An entry without a mail leaves the row exactly as it was.
  if (!mail) return;
  Panel::Show();
  mail_ = mail;
  const Mail& mailbox = *mirrors().mail;
  const std::string content = mailbox.GetContent(*mail);
  Find("send").SetVisible(false);
  Find<engine::Text>("name").SetString(mailbox.GetTitle(*mail));
  // A friend's gift shows its whole text, a payment none, and any other mail just the opening.
  Find<engine::Text>("desc").SetString(IsFriendGift(*mail) ? content : IsPayment(*mail) ? "" : Opening(content));

  if (IsFriendGift(*mail)) {
    icon_->Show(Thing::resource, false, rules::NumberOf(rules::RESOURCE_TYPE::friendship_pt));
  } else {
    // Payment is tested first, so a payment mail keeps its own picture whether or not it has an
    // attachment.
    const char* picture = IsPayment(*mail)           ? cc::PAYMENT_ICON_PATH
                          : mail->attachment.empty() ? cc::ENVELOPE_ICON_PATH
                                                     : cc::GIFT_ICON_PATH;
    icon_->Show(Thing::reward_group, false, 0, picture);
  }
  Find<engine::Text>("count_down").SetString(std::to_string(mailbox.GetCountDown(*mail)));

  const bool read = mail->mark_read;
  Find("already_take").SetVisible(read);
  Find("take").SetVisible(!read);
  if (read) {
    SetText("already_take", i18n().Get(IsPayment(*mail) ? "mail_confirm_text2" : "mail_confirm_text1"));
  } else {
    SetText("take", i18n().Get(IsPayment(*mail) ? "mail_confirm_btn2" : "mail_confirm_btn1"));
  }
  // A read mail gets the tint of a tab that is not chosen, and an unread one that of the chosen
  // tab.
  root().SetColor(panel_util::BlendTint(!read));
}

void MailPanel::Init() {
  LoadLayout("ui/mail_panel.xml");
  auto& view = Find<engine::ScrollView>("scroll_view");
  Find("template").SetVisible(false);
  ring_.emplace(
      view, kRing,
      [this](int) {
        std::shared_ptr<engine::Node> node = engine::Clone(Find("template"));
        node->SetName("mail_row");
        // The fill callback below finds a row by its slot, so rows must be added in the order that
        // the ring makes them. Each is held by its own pointer, so a reference to it survives the
        // vector's growth.
        auto& row = *mail_sub_panels_.emplace_back(std::make_unique<MailSubPanel>(context(), *node));
        row.Init();
        return node;
      },
      [this](int slot, int entry) { mail_sub_panels_[slot]->Show(MailAt(entry)); });
  ring_->Grow(1);
  // Taken from the layout before UpdateTab first changes it. With a z of 3, the chosen tab gets 4
  // and the other 3 on each switch; reading it later could pick up the raised value.
  low_order_ = Find("tab_friend").z();
  OnClick("tab_system", [this] { UpdateTab(Type::system); });
  OnClick("tab_friend", [this] { UpdateTab(Type::friend_); });
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::MailPanel>());
  RegisterEvent();
}

void MailPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::OpenMail& opened) {
    // A hidden panel can ignore the event, because Show reads the counts and lists afresh.
    if (!IsVisible()) return;
    // The opened mail has moved to the end of the read ones; the rows show their places again.
    ring_->Refill(SumMailNum());
    // The tab choice below depends on these counts, so they are renewed first.
    UpdateMailNum();
    if (!opened.mail) return;
    if (IsFriendGift(*opened.mail)) {
      UpdateFriendship();
      // When the last unread gift is opened and the system still has unread mails, the panel moves
      // to them; the branch below does the reverse. If neither kind has any left, the tab stays.
      if (friend_not_read_ == 0 && system_not_read_ > 0) UpdateTab(Type::system);
    } else if (friend_not_read_ > 0 && system_not_read_ == 0) {
      UpdateTab(Type::friend_);
    }
  });
}

void MailPanel::Show() {
  Panel::Show();
  UpdateFriendship();
  UpdateMailNum();
  // Friends come first only when theirs are the only unread mails. With unread mails of both kinds
  // or of neither, the system tab opens.
  UpdateTab(friend_not_read_ > 0 && system_not_read_ == 0 ? Type::friend_ : Type::system);
}

void MailPanel::UpdateTab(Type type) {
  const Mail& mail = *mirrors().mail;
  // Must be set before SumMailNum is called below, which counts the mails of this type.
  mail_panel_type_ = type;
  const bool system = type == Type::system;
  not_read_list_ = mail.GetMailList(system ? "system_not_read" : "friend_not_read");
  already_read_list_ = mail.GetMailList(system ? "system_already_read" : "friend_already_read");
  engine::Node& chosen = Find(system ? "tab_system" : "tab_friend");
  engine::Node& other = Find(system ? "tab_friend" : "tab_system");
  chosen.SetColor(panel_util::BlendTint(true));
  chosen.SetZ(low_order_ + 1);
  other.SetColor(panel_util::BlendTint(false));
  other.SetZ(low_order_);

  const int sum = SumMailNum();
  Find("scroll_view").SetVisible(sum > 0);
  Find("no_mail").SetVisible(sum == 0);
  // An empty tab leaves the ring alone; its old rows are out of sight with the view.
  if (sum > 0) ring_->Reset(sum);
}

// With two unread and three read mails, entry 1 is the second unread, entry 4 the third read, and
// entry 5 gives null. Null also comes back while either list is missing, as before the first
// UpdateTab.
MailPtr MailPanel::MailAt(int entry) const {
  if (!not_read_list_ || !already_read_list_) return nullptr;
  const int unread = static_cast<int>(not_read_list_->size());
  if (entry < unread) return not_read_list_->at(entry);
  const auto read = static_cast<size_t>(entry - unread);
  return read < already_read_list_->size() ? already_read_list_->at(read) : nullptr;
}

int MailPanel::SumMailNum() const { return mirrors().mail->GetSumMailNum(mail_panel_type_); }

void MailPanel::UpdateFriendship() {
  const Social& social = *mirrors().social;
  // Shows what is left, not what was received: a maximum of 100 with 30 received gives 70.
  SetText("id_desc", i18n().Format("daily_left_gift", {social.GetMaxFriendPoint() - social.GetFriendshipPoint()}));
}

void MailPanel::UpdateMailNum() {
  const Mail& mail = *mirrors().mail;
  friend_not_read_ = mail.GetNotReadMailNum(Type::friend_);
  system_not_read_ = mail.GetNotReadMailNum(Type::system);
  SetText("tab_friend/txt", i18n().Format("mail_friend_num", {friend_not_read_}));
  SetText("tab_system/txt", i18n().Format("mail_system_num", {system_not_read_}));
}

}  // namespace game
