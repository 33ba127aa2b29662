#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/mirror.h"
#include "rules/tables/goods.h"

namespace pb {
class GetNewQuestMailRet;
class QueryQuestMailListRet;
}  // namespace pb

namespace game {
namespace event {

struct UpdateMailboxAnimate {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_mailbox_animate;

  // "newtip" or "normal".
  std::string animation;
};

struct UpdateQuestPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_quest_panel;
};

}  // namespace event

struct Letter : rules::QuestMailRow {
  int64_t time = 0;
  bool is_read = false;
  bool is_random_mail = false;
};

// The letters that people write to the leader. Once a day, some minutes into play, it asks for a new one.
// Its day's tag is among the user's marks, and the user starts and drives it with the other timed mirrors: so
// they call each other.
class Quest final : public Mirror {
 public:
  using List = std::vector<std::shared_ptr<Letter>>;
  Quest(Services& services, Later<User> user) : Mirror(services), user_(user) {}

  void Init();
  void Update(double elapsed);

  // The read letters, oldest first, and then the unread. A letter that came twice is one record, listed twice.
  const List& GetMailList() const { return mail_list_; }
  bool HasUnreadMail() const { return has_unread_mail_; }
  std::optional<double> GetRandomMailTime() const { return quest_random_mail_time_; }
  void SetRandomMailTime(std::optional<double> time);

  void GetNewQuestMail();
  // `position` is in `GetMailList`, from 0.
  void ReadMail(size_t position);

 private:
  // Null when its table has no such row.
  std::shared_ptr<Letter> Receive(bool is_random, int id, int64_t time, bool is_read);
  void InitMailList(const pb::QueryQuestMailListRet& reply);
  void OnNewLetter(const pb::GetNewQuestMailRet& reply);

  // By whether they are random, and id.
  std::map<std::pair<bool, int>, std::shared_ptr<Letter>> letters_;
  List mail_list_;
  bool has_unread_mail_ = false;
  std::optional<double> quest_random_mail_time_;
  double loop_time_ = 0;

  Later<User> user_;
};

}  // namespace game
