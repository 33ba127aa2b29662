#include "gallery/gallery.h"
#include "logic/mail.h"
#include "logic/social.h"
#include "protocol/game_config.pb.h"
#include "protocol/mail.pb.h"
#include "rig/screens.h"
#include "server/computer_players.h"
#include "server/rewards.h"
#include "server/social/mail.h"
#include "server/state/player.pb.h"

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

// Friends with computer players, one of whom has had today's gift; and, with `asking`, two people who ask to be
// friends, one with a name that tries to be markup.
void MakeFriends(rig::Player& player, int count, bool asking) {
  rig::EnterWorld(player);
  game::Social& social = *player.mirrors().social;
  for (int number = 1; number <= count; ++number) {
    social.Invite(server::ComputerPlayerId(number));
    player.world().Settle();
  }
  if (count > 0) social.SendGift(server::ComputerPlayerId(2));
  player.world().Settle();
  if (!asking) return;
  for (const char* name : {"Brannoch", "<c>%s</c>"}) {
    rig::Player& other = player.world().AddPlayer({.lang = player.options().lang});
    other.LogIn();
    other.SetUp([&](server::Context& context) { context.Edit<state::Leader>().set_name(name); });
    other.mirrors().social->Invite(player.user_id());
    player.world().Settle();
  }
  player.Send(pb::GameConfig{});
  player.world().Settle();
}

void OpenFriends(rig::Player& player) {
  player.Tap("friend_btn");
  player.world().Run(kCalm);
}

}  // namespace

void AddSocialPages(Pages& pages) {
  pages.push_back({"social_main_panel", [](rig::Player& player) {
                     MakeFriends(player, 8, true);
                     OpenFriends(player);
                   }});
  pages.push_back({"social_main_panel_delete", [](rig::Player& player) {
                     MakeFriends(player, 3, false);
                     OpenFriends(player);
                     player.Tap("delete_btn");
                     player.world().Run(kCalm);
                   }});
  pages.push_back({"social_msgbox_search", [](rig::Player& player) {
                     MakeFriends(player, 0, false);
                     OpenFriends(player);
                     player.Tap("search_btn");
                     player.Type("user_id", server::ComputerPlayerId(5));
                     player.Tap("search_msgbox/search_btn");
                     player.world().Run(kCalm);
                   }});
  pages.push_back({"social_msgbox_troop", [](rig::Player& player) {
                     MakeFriends(player, 3, false);
                     OpenFriends(player);
                     player.Tap("friend_row/bg");
                     player.world().Run(kCalm);
                   }});
  pages.push_back({"social_msgbox_invitations", [](rig::Player& player) {
                     MakeFriends(player, 1, true);
                     OpenFriends(player);
                     player.Tap("invitation_btn");
                     player.world().Run(kCalm);
                   }});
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
