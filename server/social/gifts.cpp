/*
 * Lets a player send friendship points to friends, each friend once a day, and has computer
 * friends send theirs. The sender is granted points directly, while a human receiver gets them as
 * a mail attachment. The gifted and gifts_from lists and the day's point count live in the today
 * part of the Friends record, so they end together with the day.
 */
#include "server/social/gifts.h"

#include "protocol/social.pb.h"
#include "server/carnival/season.h"
#include "server/rewards.h"
#include "server/social/friends.h"
#include "server/social/mail.h"
#include "server/social/people.h"
#include "server/state/social.pb.h"
#include "server/statistics.h"

namespace server {
namespace {

using state::Friends;

pb::RewardInfo Gift(Context& context) {
  return MakeReward(rules::RESOURCE_TYPE::friendship_pt,
                    int64_t{rules::SEND_GITF_PT} * (IsFriendshipDoubled(context) ? 2 : 1));
}

void MailGift(Context& receiver, const std::string& sender_id) {
  // Made for the receiver, so it is the receiver's doubling that counts, fixed at the time of
  // sending.
  const pb::RewardInfo gift = Gift(receiver);
  SendMail(receiver, rules::MAIL_TEMPLATE::friend_gift,
           {{"NAME", Describe(receiver, sender_id).value().name()}, {"NUM", std::to_string(gift.param2())}},
           {gift});
}

void SendGift(Context& context, const pb::SendGift& request, pb::SendGiftRet& reply) {
  Require(IsFriend(context, request.user_id()), "failure");
  Require(std::ranges::count(context.Get<Friends>().today().gifted(), request.user_id()) == 0, "failure");
  // Only a sender already at the limit is refused; one just below it may still send.
  Require(FriendshipPointsToday(context) < rules::MAX_DAILY_FRIENDSHIP_PT, "full_friendship");

  context.Edit<Friends>().mutable_today()->add_gifted(request.user_id());
  Grant(context, rules::REWARD_SOURCE::send_gift, {Gift(context)});
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::send_gift, 1);
  if (Context other = context.As(request.user_id()); !IsComputerPlayer(other.user_id()))
    MailGift(other, context.user_id());
  reply.set_user_id(request.user_id());
}

void ReceiveComputerGifts(Context& context) {
  for (const std::string& id : context.Get<Friends>().friends()) {
    if (!IsComputerPlayer(id) || std::ranges::count(context.Get<Friends>().today().gifts_from(), id) > 0) continue;
    // This mark keeps it to one gift per computer friend a day, although the hook runs after each
    // request.
    context.Edit<Friends>().mutable_today()->add_gifts_from(id);
    MailGift(context, id);
  }
}

}  // namespace

int FriendshipPointsToday(Context& context) { return context.Get<Friends>().today().points(); }

void CountFriendshipPoints(Context& context, int64_t gain) {
  // With a limit of 100, 95 points and a gain of 10 end at 100. The sum is taken in 64 bits and
  // cut to the limit before the cast to int.
  context.Edit<Friends>().mutable_today()->set_points(
      static_cast<int>(std::min<int64_t>(FriendshipPointsToday(context) + gain, rules::MAX_DAILY_FRIENDSHIP_PT)));
}

void AddGiftRoutes(Routes& routes) {
  routes.On(SendGift);
  routes.after_each.emplace_back(ReceiveComputerGifts);
}

}  // namespace server
