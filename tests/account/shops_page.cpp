/*
 * Supplies the mirror test with random actions and a text description for the merchant, check-in,
 * passes, campaigns, friends, mail and letters. ShopsPage() bundles them: each action draws its
 * arguments from the dice and calls one of the client's mirrors, while describe writes what those
 * mirrors hold. The same text has to come out of a client that played and of one that has just
 * logged in. Lists whose order depends on how they were filled are therefore sorted before they
 * are written.
 */
#include <algorithm>

#include "logic/carnival.h"
#include "logic/check_in.h"
#include "logic/mail.h"
#include "logic/merchant.h"
#include "logic/payment.h"
#include "logic/quest.h"
#include "logic/social.h"
#include "logic/user.h"
#include "logic/vip.h"
#include "mirror_test.h"
#include "server/computer_players.h"

namespace game {
namespace {

// Past the last event token.
constexpr int kTokenIds = 20;

// Works on a copy of the entries as strings, so the mirror's own list keeps its order.
template <class List>
std::vector<std::string> Sorted(const List& list) {
  std::vector<std::string> sorted(list.begin(), list.end());
  std::ranges::sort(sorted);
  return sorted;
}

void DescribeCarnival(const Carnival& carnival, std::ostream& out) {
  out << "campaigns " << carnival.GetCarnivalNum() << ' ' << carnival.GetEntireRewardMark() << '\n';
  int position = 0;
  for (const pb::CarnivalConfig& campaign : carnival.GetConfigList()) {
    // GetNewReward() takes the campaign's position counted from 1, hence the increment before the
    // call; the walk must follow the order of the config list.
    out << campaign.key() << ' ' << carnival.GetNewReward(++position);
    // Takes the longer of the two lists and at least 1: with 3 steps and 5 collect ids, five pairs
    // are written, and a campaign with neither still shows one.
    const int steps = std::max({campaign.step_size(), campaign.collect_id_size(), 1});
    for (int step = 1; step <= steps; ++step) {
      const auto [value, status] = carnival.GetCurValueAndRewardStatus(campaign, step);
      out << ' ' << value << '/' << status;
    }
    out << '\n';
  }
  // Walks a fixed range of ids instead of the tokens held, so a token that one client lacks still
  // has a line to differ in.
  for (int token = 1; token <= kTokenIds; ++token)
    out << "token " << token << ' ' << carnival.GetTokenNum(token) << '\n';
}

void DescribeSocial(const Social& social, std::ostream& out) {
  for (const auto& [user_id, player] : social.GetFriendList())
    out << "friend " << user_id << ' ' << player.name << '\n';
  for (const auto& [user_id, player] : social.GetInvitationList()) out << "invited by " << user_id << '\n';
  // A fresh login lists them in the server's order, play in the order of events.
  for (const std::string& user_id : Sorted(social.GetSendGiftList())) out << "gifted " << user_id << '\n';
  for (const std::string& user_id : Sorted(social.GetUnsendGiftList())) out << "to gift " << user_id << '\n';
  out << "invitations " << social.GetDailyInvitation() << " of friends " << social.GetMaxFriendNum() << " points "
      << social.GetFriendshipPoint() << '/' << social.GetMaxFriendPoint() << " ban " << social.ban_invite() << '\n';
}

void DescribeMail(const Mail& mail, std::ostream& out) {
  // Opened mail is dropped at the next login, so only the unread can be compared.
  for (const char* list : {"system_not_read", "friend_not_read"}) {
    // Each mail becomes one line that starts with its id. The lines sort as text, so 10 comes
    // before 9, which does no harm as both clients are sorted alike.
    std::vector<std::string> mails;
    for (const MailPtr& each : *mail.GetMailList(list))
      mails.push_back(std::to_string(each->id) + ' ' + mail.GetTitle(*each) + ' ' + each->attachment);
    for (const std::string& each : Sorted(mails)) out << list << ' ' << each << '\n';
  }
}

void DescribeLetters(const Quest& quest, std::ostream& out) {
  std::vector<std::string> letters;
  // Whether a letter was read is part of its line, so reading one has to survive the restart.
  for (const auto& letter : quest.GetMailList())
    letters.push_back(std::to_string(letter->ID) + (letter->is_random_mail ? " random" : " fixed") +
                      (letter->is_read ? " read" : " unread"));
  for (const std::string& letter : Sorted(letters)) out << "letter " << letter << '\n';
  out << "unread letters " << quest.HasUnreadMail() << '\n';
}

}  // namespace

MirrorPage ShopsPage() {
  // A few of the computer players, so that friendships come and go.
  const auto someone = [](server::Dice& d) { return server::ComputerPlayerId(static_cast<int>(d.Between(1, 6))); };
  // Falls back to any of the six computer players while there are no friends, so gifts and
  // removals are also tried on strangers. The upper bound is the size less one because Between()
  // includes both ends.
  const auto a_friend = [=](Mirrors& m, server::Dice& d) {
    const Social::Players& friends = m.social->GetFriendList();
    return friends.empty() ? someone(d) : std::next(friends.begin(), d.Between(0, std::ssize(friends) - 1))->first;
  };
  // setup stays empty, so this page asks for no grants of its own before play.
  MirrorPage page;
  // The lambdas outlive this function inside the returned page. Those that use someone or a_friend
  // capture them by value; a capture by reference would dangle.
  page.actions = {
      [](Mirrors& m, server::Dice&) { m.merchant->Query(); },
      [](Mirrors& m, server::Dice& d) {
        // There may be no order at the position drawn; the null result then makes the turn do
        // nothing.
        if (const pb::OrderInfo* order = m.merchant->GetOrderInfo(static_cast<int>(d.Between(1, 3))))
          m.merchant->Exchange(order->order_id());
      },
      [](Mirrors& m, server::Dice&) { m.merchant->CollectSoulChip(); },
      [](Mirrors& m, server::Dice&) { m.merchant->Reset(); },
      [](Mirrors& m, server::Dice&) { m.check_in->Take(); },
      [](Mirrors& m, server::Dice&) { m.vip->TakeReward(rules::VIP_TYPE::adventure); },
      [](Mirrors& m, server::Dice& d) {
        const auto& campaigns = m.carnival->GetConfigList();
        if (campaigns.empty()) return;
        const pb::CarnivalConfig& campaign = d.Pick(campaigns);
        // Reward steps count from 1: a campaign with 4 rewards draws 1 to 4. One without rewards
        // still asks for step 1, as the range must not end below its start.
        m.carnival->TakeReward(campaign, static_cast<int>(d.Between(1, std::max(1, campaign.reward_list_size()))));
      },
      [](Mirrors& m, server::Dice& d) {
        // With just two codes to draw from, a long run can enter one again after it has been used.
        m.carnival->TakeRewardByCdkey(d.Pick(std::vector<std::string>{"WELCOMEWANDERER1", "FOUNDERP4N7D2V9G"}));
      },
      [=](Mirrors& m, server::Dice& d) { m.social->Invite(someone(d)); },
      [=](Mirrors& m, server::Dice& d) { m.social->SendGift(a_friend(m, d)); },
      [=](Mirrors& m, server::Dice& d) { m.social->Remove(a_friend(m, d)); },
      [](Mirrors& m, server::Dice&) { m.social->SetBan(); },
      [](Mirrors& m, server::Dice& d) {
        // One turn opens up to one mail from each list, and an empty list is passed over because
        // there is nothing to pick.
        for (const char* list : {"system_not_read", "friend_not_read"}) {
          if (const Mail::List& mails = *m.mail->GetMailList(list); !mails.empty())
            m.mail->OpenMail(*d.Pick(mails));
        }
      },
      [](Mirrors& m, server::Dice& d) {
        // Indices run from 0 to the count less one. Without the guard an empty list would give the
        // range 0 to -1.
        if (const size_t letters = m.quest->GetMailList().size(); letters > 0)
          m.quest->ReadMail(static_cast<size_t>(d.Between(0, static_cast<int64_t>(letters) - 1)));
      },
  };
  page.describe = [](Mirrors& m, std::ostream& out) {
    out << "check-in";
    for (int slot = 0; slot < rules::kCheckInSlots; ++slot) out << ' ' << m.user->GetCheckInMark(slot);
    out << " gift taken " << m.user->GetPermanentMark(rules::PERMANENT_MARK::first_payment_reward) << '\n';
    for (const auto& [type, pass] : m.vip->GetVipList())
      out << "pass " << NumberOf(type) << ' ' << pass.end_time << ' ' << NumberOf(pass.reward_mark) << '\n';
    out << "pass progress " << m.vip->GetCurrentValue() << '/' << m.vip->GetTargetValue() << '\n';
    // Goes through the whole product list, so packs that were not bought are compared too.
    for (const ProductInfo& product : m.payment->products_list())
      out << "pack " << product.product_id << ' ' << m.payment->GetPurchasedMark(product.product_id) << '\n';
    DescribeCarnival(*m.carnival, out);
    DescribeSocial(*m.social, out);
    DescribeMail(*m.mail, out);
    DescribeLetters(*m.quest, out);
  };
  return page;
}

}  // namespace game
