#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class NewMailInfoRet;
class OpenMailRet;
}  // namespace pb

namespace game {

struct MailInfo {
  int64_t id = 0;
  int tpl_id = 0;
  // As sent; `Mail::GetTitle` and `Mail::GetContent` give what to show.
  std::string title;
  std::string content;
  std::string attachment;
  int64_t create_time = 0;
  bool mark_read = false;
};

using MailPtr = std::shared_ptr<const MailInfo>;

namespace event {

struct NewMail {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::new_mail;
};

struct OpenMail {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::open_mail;

  // Null when nothing changed.
  MailPtr mail;
};

}  // namespace event

namespace screen {

struct NewMailPanel {
  static constexpr std::string_view kName = "new_mail_panel";

  MailPtr mail;
};

}  // namespace screen

// The mailbox: system mails and friends' gifts, each unread or opened since the login. Opening a mail
// is also how its attachment is taken.
class Mail final : public Mirror {
 public:
  using List = std::vector<MailPtr>;
  using Mirror::Mirror;

  void Init();

  int GetSumMailNum(rules::MAIL_PANEL_TYPE type) const;
  int GetNotReadMailNum(rules::MAIL_PANEL_TYPE type) const;
  // "system_not_read", "system_already_read", "friend_not_read" or "friend_already_read"; null for other names.
  const List* GetMailList(std::string_view name) const;
  bool HasNewMail() const { return !not_read_list_.empty(); }

  // Days until the server throws it away.
  int GetCountDown(const MailInfo& mail) const;
  std::string GetTitle(const MailInfo& mail) const;
  std::string GetContent(const MailInfo& mail) const;

  void OpenMail(const MailInfo& mail);

 private:
  struct Category {
    List not_read;
    List already_read;
  };

  void RegisterMsgHandler();
  Category& CategoryOf(const MailInfo& mail) {
    return mail.tpl_id == rules::MAIL_TEMPLATE::friend_gift ? friend_ : system_;
  }
  const Category* FindCategory(rules::MAIL_PANEL_TYPE type) const;
  void AddNewMailToList(const pb::NewMailInfoRet& sent);
  MailPtr ReadMailSuccess(int64_t id);
  void OnOpened(const pb::OpenMailRet& reply);

  // By id, so that a mail which is both pushed and listed at login is held once.
  std::map<int64_t, std::shared_ptr<MailInfo>> not_read_list_;
  Category system_;
  Category friend_;
};

}  // namespace game
