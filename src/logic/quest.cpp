/*
 * Keeps the mailbox in step with the server's replies and asks for a random letter once per daily
 * tag. Letters from both replies get their record in one place, shared between the map and the
 * list, so a change to a record shows in both. Reading a letter reorders the list at once, without
 * waiting for an answer.
 */
#include "logic/quest.h"

#include <algorithm>
#include <ranges>

#include "engine/engine.h"
#include "logic/user.h"
#include "protocol/quest.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

constexpr int kMostLoaded = 50;
constexpr int kShortestDelay = 300;
constexpr int kLongestDelay = 900;

bool IsUnread(const std::shared_ptr<Letter>& letter) { return !letter->is_read; }

}  // namespace

void Quest::Init() {
  letters_.clear();
  mail_list_.clear();
  has_unread_mail_ = false;
  quest_random_mail_time_.reset();
  loop_time_ = 0;
  network_.RegisterEvent([this](const pb::QueryQuestMailListRet& reply) { InitMailList(reply); });
  network_.RegisterEvent([this](const pb::GetNewQuestMailRet& reply) { OnNewLetter(reply); });
  network_.RegisterEvent([](const pb::ReadQuestMailRet&) {});
}

void Quest::Update(double elapsed) {
  if ((loop_time_ += elapsed) < 1) return;
  loop_time_ = 0;
  // Storing the time also sets the day's tag, so one delay is drawn per tag: with Now at 1000, the
  // request falls due between 1300 and 1900.
  if (!user_->GetDailyTag(rules::DAILY_TAG::quest_random_mail))
    SetRandomMailTime(time_.Now() + services_.engine.random().Int(kShortestDelay, kLongestDelay));
  if (quest_random_mail_time_ && *quest_random_mail_time_ <= time_.Now()) GetNewQuestMail();
}

void Quest::SetRandomMailTime(std::optional<double> time) {
  if (!time) return;
  quest_random_mail_time_ = time;
  user_->SetDailyTag(rules::DAILY_TAG::quest_random_mail);
}

void Quest::GetNewQuestMail() {
  // Cleared before the request, or the next check would send it again.
  quest_random_mail_time_.reset();
  network_.Send(pb::GetNewQuestMail{});
}

void Quest::ReadMail(size_t position) {
  if (position >= mail_list_.size() || mail_list_[position]->is_read) return;
  // A copy of the pointer, since the erase below shifts the elements and a reference would then
  // name another letter.
  const std::shared_ptr<Letter> letter = mail_list_[position];
  pb::ReadQuestMail request;
  request.set_mail_level(letter->level);
  request.set_mail_id(letter->ID);
  network_.Send(request);

  letter->is_read = true;
  mail_list_.erase(mail_list_.begin() + static_cast<std::ptrdiff_t>(position));
  // Looks from the back for the last read letter that is not newer; base() is the place just after
  // it. Among read letters of 10, 20 and 30, one of 25 lands between 20 and 30; with no match it
  // goes to the front.
  const auto older = std::find_if(mail_list_.rbegin(), mail_list_.rend(),
                                  [&](const auto& other) { return other->is_read && other->time <= letter->time; });
  mail_list_.insert(older.base(), letter);

  if (std::ranges::any_of(mail_list_, IsUnread)) return;
  has_unread_mail_ = false;
  graphic_.DispatchEvent(event::UpdateMailboxAnimate{"normal"});
}

std::shared_ptr<Letter> Quest::Receive(bool is_random, int id, int64_t time, bool is_read) {
  const rules::QuestMailRow* row =
      (is_random ? tables().quest_random_mail_config : tables().quest_mail_config).Find(id);
  if (row == nullptr) return nullptr;
  // A known letter keeps its record and gets new contents, so list entries that already point to
  // it change too.
  std::shared_ptr<Letter>& letter = letters_[{is_random, id}];
  if (!letter) letter = std::make_shared<Letter>();
  *letter = {*row, time, is_read, is_random};
  // ReadMail sends this level, so a letter that is not random goes out with 0.
  if (!is_random) letter->level = 0;
  return letter;
}

void Quest::InitMailList(const pb::QueryQuestMailListRet& reply) {
  List loaded;
  for (const bool is_random : {false, true}) {
    for (const pb::QuestMailInfo& entry : is_random ? reply.random_mail_list() : reply.const_mail_list()) {
      if (auto letter = Receive(is_random, entry.id(), entry.time(), entry.is_read())) loaded.push_back(letter);
    }
  }
  std::ranges::stable_sort(loaded, std::greater(), &Letter::time);
  const auto first_read = std::stable_partition(loaded.begin(), loaded.end(), IsUnread);
  const std::ptrdiff_t unread = first_read - loaded.begin();
  // The limit bears on the read letters alone: 45 unread leave room for 5 read, and 60 unread
  // leave none but all stay.
  const auto read_kept = std::clamp<std::ptrdiff_t>(kMostLoaded - unread, 0, loaded.end() - first_read);
  mail_list_.insert(mail_list_.end(), loaded.rbegin(), loaded.rbegin() + read_kept);
  mail_list_.insert(mail_list_.end(), loaded.begin(), first_read);
  if (unread > 0) has_unread_mail_ = true;
}

void Quest::OnNewLetter(const pb::GetNewQuestMailRet& reply) {
  if (!reply.has_mail_id()) return;
  const auto letter =
      Receive(reply.random_mail(), reply.mail_id(), static_cast<int64_t>(services_.engine.DeviceTime()), false);
  if (!letter) return;
  mail_list_.push_back(letter);
  has_unread_mail_ = true;
  graphic_.DispatchEvent(event::UpdateMailboxAnimate{"newtip"});
  graphic_.DispatchEvent(event::UpdateQuestPanel{});
}

}  // namespace game
