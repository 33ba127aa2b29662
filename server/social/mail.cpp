/*
 * Stores mails in the receiver's Mailbox, lists them and pays out their attachments when opened.
 * SendMail appends and pushes, QueryMailInfo shows what has not expired, and OpenMail removes a
 * mail as it grants it. Expired mails are left out on reading and deleted from the record at the
 * next SendMail.
 */
#include "server/social/mail.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "server/calendar.h"
#include "server/rewards.h"
#include "server/social/gifts.h"
#include "server/state/social.pb.h"

namespace server {
namespace {

using Mail = state::Mailbox::Mail;

bool HasExpired(Context& context, const Mail& mail) {
  return context.now() - mail.info().create_time() >= rules::kMailDays * kSecondsPerDay;
}

void QueryMailInfo(Context& context, const pb::QueryMailInfo& /*request*/, pb::QueryMailInfoRet& reply) {
  for (const Mail& mail : context.Get<state::Mailbox>().mails()) {
    if (!HasExpired(context, mail)) *reply.add_mail_list() = mail.info();
  }
}

void OpenMail(Context& context, const pb::OpenMail& request, pb::OpenMailRet& reply) {
  auto& mails = *context.Edit<state::Mailbox>().mutable_mails();
  const auto mail = std::ranges::find(mails, request.id(), [](const Mail& each) { return each.info().id(); });
  Require(mail != mails.end() && !HasExpired(context, *mail), "failure");
  // A friend gift stays in the box while the day's points are full, so it can be opened on another
  // day before it expires.
  if (mail->info().tpl_id() == rules::MAIL_TEMPLATE::friend_gift)
    Require(FriendshipPointsToday(context) < rules::MAX_DAILY_FRIENDSHIP_PT, "full_friendship_pt");

  // Copied out because erase destroys the mail they belong to.
  const std::vector<pb::RewardInfo> attachments(mail->attachments().begin(), mail->attachments().end());
  mails.erase(mail);
  if (!attachments.empty()) GrantIfRoom(context, rules::REWARD_SOURCE::mail, attachments);
  reply.set_id(request.id());
}

}  // namespace

void SendMail(Context& context, int tpl_id, const std::map<std::string, std::string>& values,
              const std::vector<pb::RewardInfo>& attachments) {
  // Mails are appended in time order, so expired ones stand at the front and the loop can stop at
  // the first that is not.
  auto& mails = *context.Edit<state::Mailbox>().mutable_mails();
  while (!mails.empty() && HasExpired(context, mails[0])) mails.erase(mails.begin());

  Mail& mail = *mails.Add();
  pb::NewMailInfoRet& info = *mail.mutable_info();
  info.set_id(context.records().NextId("mail"));
  info.set_tpl_id(tpl_id);
  // Bytes that are not UTF-8 are replaced instead of making dump throw. The text looks like
  // {"NAME":"Ann","NUM":"10"}.
  info.set_title(nlohmann::json(values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  info.set_content(info.title());
  info.set_create_time(context.now());
  // Rewards (1,0,50) and (2,0,5) become "1,0,50;2,0,5". The text is extended before the reward is
  // added, as an empty list marks the first one.
  for (const pb::RewardInfo& reward : attachments) {
    *info.mutable_attachment() += fmt::format("{}{},{},{}", mail.attachments().empty() ? "" : ";",
                                              reward.reward_type(), reward.param1(), reward.param2());
    *mail.add_attachments() = reward;
  }
  context.Push(info);
}

void AddMailRoutes(Routes& routes) {
  routes.On(QueryMailInfo);
  routes.On(OpenMail);
}

}  // namespace server
