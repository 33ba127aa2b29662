/*
 * Hands out letters from the config table, one attempt a day, and remembers those sent, with their
 * time and read mark, in the Letters record. That record decides which letters are still unsent,
 * so none comes twice.
 */
#include "server/social/letters.h"

#include "rules/config_manager.h"
#include "server/marks.h"
#include "server/state/social.pb.h"

namespace server {
namespace {

void QueryQuestMailList(Context& context, const pb::QueryQuestMailList& /*request*/,
                        pb::QueryQuestMailListRet& reply) {
  *reply.mutable_random_mail_list() = context.Get<state::Letters>().random();
}

// The letters of a level come in any order, and all before those of the next.
void GetNewQuestMail(Context& context, const pb::GetNewQuestMail& /*request*/, pb::GetNewQuestMailRet& reply) {
  if (HasDailyTag(context, rules::DAILY_TAG::quest_random_mail)) return;
  // Set before looking, so the day is used up even when no letter is left.
  SetDailyTag(context, rules::DAILY_TAG::quest_random_mail);
  std::map<int, std::vector<int>> unsent;
  for (const rules::QuestMailRow& row : context.tables().quest_random_mail_config) {
    if (std::ranges::count(context.Get<state::Letters>().random(), row.ID, &pb::QuestMailInfo::id) == 0)
      unsent[row.level].push_back(row.ID);
  }
  if (unsent.empty()) return;

  pb::QuestMailInfo& letter = *context.Edit<state::Letters>().add_random();
  // The map is ordered by level. With letters 3 and 7 on level 1, 3 already sent, and 9 on level
  // 2, this gives 7.
  letter.set_id(context.dice().Pick(unsent.begin()->second));
  letter.set_time(context.now());
  reply.set_mail_id(letter.id());
  reply.set_random_mail(true);
}

void ReadQuestMail(Context& context, const pb::ReadQuestMail& request, pb::ReadQuestMailRet& /*reply*/) {
  for (pb::QuestMailInfo& letter : *context.Edit<state::Letters>().mutable_random()) {
    // A mail_level of 0 marks nothing, and an unknown id passes without an error.
    if (request.mail_level() != 0 && letter.id() == request.mail_id()) letter.set_is_read(true);
  }
}

}  // namespace

void AddLetterRoutes(Routes& routes) {
  routes.On(QueryQuestMailList);
  routes.On(GetNewQuestMail);
  routes.On(ReadQuestMail);
}

}  // namespace server
