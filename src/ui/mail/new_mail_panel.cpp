/*
 * Shows one mail in full: its title, its text and an icon for each attachment that has a slot.
 * Init builds the icon panels once and hides them, and each Show hides them again before it fills
 * those that the new mail needs. The attachment is a text that Reward::string2list splits into
 * entries; an entry's id gives a reward kind, and ThingOf turns that kind into an icon.
 */
#include "ui/mail/new_mail_panel.h"

#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/reward.h"
#include "rules/list_text.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::REWARD_TYPE;
using Thing = IconTemplate::Thing;

// The icon of a reward kind. Kinds that no icon shows as such wear a gift with their number; any kind that the
// client does not know yet wears the plain gift.
Thing ThingOf(REWARD_TYPE kind) {
  switch (kind) {
    case REWARD_TYPE::item: return Thing::item;
    case REWARD_TYPE::resource: return Thing::resource;
    case REWARD_TYPE::destiny_weapon: return Thing::destiny;
    case REWARD_TYPE::leader_bp: return Thing::leader_bp;
    case REWARD_TYPE::camp_capacity: return Thing::camp_capacity;
    case REWARD_TYPE::mercenary: return Thing::mercenary;
    case REWARD_TYPE::carnival_token: return Thing::carnival_token;
    case REWARD_TYPE::pickaxe_count:
    case REWARD_TYPE::area:
    case REWARD_TYPE::maze:
    case REWARD_TYPE::feature:
    case REWARD_TYPE::pickaxe_level:
    case REWARD_TYPE::formation_capacity:
    case REWARD_TYPE::library: return Thing::others_1;
    // Reached by a kind that the client has but that is not listed above. An id that matches no
    // kind does not get here, because Show handles it.
    default: return Thing::others_2;
  }
}

// The layout counts from 1 and the code from 0, so slot 0 is "attachment1_bg".
std::string SlotName(int slot) { return "attachment" + std::to_string(slot + 1) + "_bg"; }

}  // namespace

void NewMailPanel::Init() {
  LoadLayout("ui/new_mail_panel.xml");
  SetText("finish_btn", i18n().Get("new_mail_panel_finish_btn_text"));
  Find<engine::ScrollView>("scroll_view").ScrollToStart();
  Find<engine::Text>("content").SetFontSize(26);
  Find("attachment_bg").SetVisible(false);
  SetText("attachment_text", i18n().Get("new_mail_panel_attachment_text"));
  Find("attachment_text").SetVisible(false);
  // The layout needs a node for each slot, from "attachment1_bg" up to the one numbered kSlots.
  for (int slot = 0; slot < kSlots; ++slot) {
    attachments_[slot] = std::make_unique<IconTemplateWithTextPanel>(context(), Find(SlotName(slot)));
    attachments_[slot]->Init(nullptr);
    attachments_[slot]->Hide();
  }
  const ScreenName name = ScreenName::Of<screen::NewMailPanel>();
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), name);
  panel_util::RegisterCloseMsgbox(context(), Find("finish_btn"), name);
}

void NewMailPanel::Show(const screen::NewMailPanel& arguments) {
  Panel::Show();
  Find("attachment_bg").SetVisible(false);
  Find("attachment_text").SetVisible(false);
  // Done before the check for a missing mail, so that the icons of the mail shown before never
  // stay behind.
  for (const auto& slot : attachments_) slot->Hide();
  const MailPtr& mail = arguments.mail;
  if (!mail) return;

  const Mail& mailbox = *mirrors().mail;
  SetText("title_bg/title", mailbox.GetTitle(*mail));
  auto& view = Find<engine::ScrollView>("scroll_view");
  auto& content = Find<engine::Text>("content");
  content.SetString(mailbox.GetContent(*mail));
  // The area is at least as high as the view, so a short text still starts at the top. In a view
  // 400 high, a text of 250 gives an area of 400 and one of 900 gives 900. The string must be set
  // first, as the text's size depends on it.
  view.SetInnerSize({0, std::max(view.size().height, content.text_size().height)});
  content.SetY(view.inner_size().height);
  // The view may still be scrolled from an earlier, longer mail.
  view.ScrollToStart();

  if (mail->attachment.empty()) return;
  Find("attachment_bg").SetVisible(true);
  Find("attachment_text").SetVisible(true);
  // A kind that the client does not know keeps its place, as a plain gift.
  const std::vector<RewardText> entries = Reward::string2list(mail->attachment);
  // Entries beyond the last slot are not drawn, and slots beyond the last entry stay hidden from
  // the loop above.
  for (int slot = 0; slot < std::min(kSlots, static_cast<int>(std::ssize(entries))); ++slot) {
    const RewardText& entry = entries[slot];
    // Empty in two cases: the entry has no id, or its id matches no known kind.
    const auto kind = entry.id ? rules::FromNumber<REWARD_TYPE>(*entry.id) : std::nullopt;
    if (!kind) {
      attachments_[slot]->Show(Thing::others_2, 0, 0, false, true);
    } else {
      // A parameter that the entry lacks is passed as 0.
      attachments_[slot]->Show(ThingOf(*kind), static_cast<int>(entry.param1.value_or(0)),
                               static_cast<double>(entry.param2.value_or(0)), false, true);
    }
  }
}

}  // namespace game
