/*
 * Holds the player's mails as the server sends them and moves one from unread to opened once the
 * server confirms it. Arriving messages go through AddNewMailToList, which puts a mail in both the
 * by-id index and its category's unread list. OpenMail merely sends a request, and OnOpened does
 * the move when the reply comes. The index and the unread lists share the same MailInfo objects,
 * so the two must change together.
 */
#include "logic/mail.h"

#include <cmath>

#include "logic/bounded.h"
#include "protocol/mail.pb.h"
#include "rules/config_manager.h"
#include "rules/table_texts.h"
#include "util/network.h"

namespace game {
namespace {

// What a mail that could not be opened tells the player.
constexpr Refusal kOpenRefusals[] = {
    {"bag_full", "bag_full"},
    {"full_friendship_pt", "full_friendship"},
    {"failure", "read_mail_failure"},
};

}  // namespace

void Mail::Init() {
  // The index is emptied along with the categories: an id left in it would make AddNewMailToList
  // take the same mail for a duplicate and not list it.
  not_read_list_.clear();
  system_ = friend_ = {};
  RegisterMsgHandler();
}

void Mail::RegisterMsgHandler() {
  network_.RegisterEvent([this](const pb::QueryMailInfoRet& reply) {
    for (const pb::NewMailInfoRet& mail : reply.mail_list()) {
      if (!mail.mark_read()) AddNewMailToList(mail);
    }
  });
  network_.RegisterEvent([this](const pb::NewMailInfoRet& mail) {
    AddNewMailToList(mail);
    graphic_.DispatchEvent(event::NewMail{});
  });
  network_.RegisterEvent([this](const pb::OpenMailRet& reply) { OnOpened(reply); });
}

const Mail::Category* Mail::FindCategory(rules::MAIL_PANEL_TYPE type) const {
  if (type == rules::MAIL_PANEL_TYPE::system) return &system_;
  return type == rules::MAIL_PANEL_TYPE::friend_ ? &friend_ : nullptr;
}

int Mail::GetSumMailNum(rules::MAIL_PANEL_TYPE type) const {
  const Category* category = FindCategory(type);
  return category ? static_cast<int>(category->not_read.size() + category->already_read.size()) : 0;
}

int Mail::GetNotReadMailNum(rules::MAIL_PANEL_TYPE type) const {
  const Category* category = FindCategory(type);
  return category ? static_cast<int>(category->not_read.size()) : 0;
}

// Points at the live list, so iterators into it may break when a mail arrives or is opened.
const Mail::List* Mail::GetMailList(std::string_view name) const {
  if (name == "system_not_read") return &system_.not_read;
  if (name == "system_already_read") return &system_.already_read;
  if (name == "friend_not_read") return &friend_.not_read;
  return name == "friend_already_read" ? &friend_.already_read : nullptr;
}

// Part days round up: with a whole kMailDays, a mail 2.5 days old has kMailDays - 2 left. One
// overdue by half a day gives 0, and by 1.5 days -1.
int Mail::GetCountDown(const MailInfo& mail) const {
  const double age = time_.GetServerTime() - static_cast<double>(mail.create_time);
  // Held to a count of days either way, so that a mail dated far off still gives one.
  constexpr double kMostDays = kMostCounted<int>;
  return static_cast<int>(Bounded(std::ceil(rules::kMailDays - age / Time::kSecondsPerDay), -kMostDays, kMostDays));
}

std::string Mail::GetTitle(const MailInfo& mail) const {
  return rules::FillMail(tables(), mail.tpl_id, {mail.title, mail.content}).title;
}

std::string Mail::GetContent(const MailInfo& mail) const {
  return rules::FillMail(tables(), mail.tpl_id, {mail.title, mail.content}).content;
}

void Mail::OpenMail(const MailInfo& mail) {
  if (mail.mark_read) return;
  pb::OpenMail request;
  request.set_id(mail.id);
  network_.Send(request);
}

void Mail::AddNewMailToList(const pb::NewMailInfoRet& sent) {
  const auto mail = std::make_shared<MailInfo>(MailInfo{sent.id(), sent.tpl_id(), sent.title(), sent.content(),
                                                        sent.attachment(), sent.create_time(), sent.mark_read()});
  if (not_read_list_.emplace(mail->id, mail).second) CategoryOf(*mail).not_read.push_back(mail);
}

// Returns null for an id that is not unread, such as one already moved by an earlier reply.
MailPtr Mail::ReadMailSuccess(int64_t id) {
  const auto entry = not_read_list_.extract(id);
  if (!entry) return nullptr;
  entry.mapped()->mark_read = true;
  MailPtr mail = entry.mapped();
  // Matches by pointer, which works because the index and the list hold the same object.
  std::erase(CategoryOf(*mail).not_read, mail);
  CategoryOf(*mail).already_read.push_back(mail);
  return mail;
}

void Mail::OnOpened(const pb::OpenMailRet& reply) {
  PromptFor(reply.result(), kOpenRefusals);
  if (reply.result() != "success") return;
  const MailPtr mail = ReadMailSuccess(reply.id());
  graphic_.DispatchEvent(event::OpenMail{mail});
  // Friend gifts and payment mails still raise the event above but open no panel.
  if (mail && mail->tpl_id != rules::MAIL_TEMPLATE::friend_gift && mail->tpl_id != rules::MAIL_TEMPLATE::payment)
    graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::NewMailPanel{mail}});
}

}  // namespace game
