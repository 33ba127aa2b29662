#include "gallery/gallery.h"
#include "logic/mail.h"
#include "protocol/mail.pb.h"
#include "rig/screens.h"
#include "server/rewards.h"
#include "server/social/mail.h"

namespace gallery {
namespace {

using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;

constexpr double kCalm = 2;

// A camp whose mailbox holds a compensation with gifts, a ladder reward and an event's notice; with `all`, also two
// payment notices, one of them read.
void FillMailbox(rig::Player& player, bool all) {
  rig::EnterWorld(player);
  player.SetUp([all](server::Context& context) {
    const std::vector<pb::RewardInfo> gifts = {
        server::MakeReward(RESOURCE_TYPE::gold_coin, 5000),   server::MakeReward(RESOURCE_TYPE::blood_diamond, 120),
        server::MakeReward(REWARD_TYPE::pickaxe_count, 5, 0), server::MakeReward(REWARD_TYPE::camp_capacity, 5, 0),
        server::MakeReward(REWARD_TYPE::leader_bp, 300, 0),
    };
    server::SendMail(context, rules::MAIL_TEMPLATE::compensation, {}, gifts);
    if (!all) return;
    server::SendMail(context, rules::MAIL_TEMPLATE::ladder_rank, {{"RANK", "12"}}, {gifts[1]});
    server::SendMail(context, rules::MAIL_TEMPLATE::carnival_rank, {{"RANK", "3"}});
    server::SendMail(context, rules::MAIL_TEMPLATE::payment, {});
    server::SendMail(context, rules::MAIL_TEMPLATE::payment, {});
  });
  player.Send(pb::QueryMailInfo{});
  if (all) player.mirrors().mail->OpenMail(*player.mirrors().mail->GetMailList("system_not_read")->back());
  player.world().Settle();
}

}  // namespace

void AddSocialPages(Pages& pages) {
  pages.push_back({"mail_panel", [](rig::Player& player) {
                     FillMailbox(player, true);
                     player.Tap("gift_btn");
                     player.world().Run(kCalm);
                   }});
  pages.push_back({"new_mail_panel", [](rig::Player& player) {
                     FillMailbox(player, false);
                     player.Tap("gift_btn");
                     player.world().Settle();
                     player.Tap("mail_row/take");
                     player.world().Run(kCalm);
                   }});
}

}  // namespace gallery
