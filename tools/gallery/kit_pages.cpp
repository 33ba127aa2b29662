#include "gallery/gallery.h"
#include "logic/reward.h"
#include "protocol/user.pb.h"
#include "rig/screens.h"
#include "server/rewards.h"
#include "ui/common/confirm_msgbox.h"

namespace gallery {
namespace {

using game::client_constants::CONFIRM_MSGBOX_MODE;
using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;
using server::MakeReward;

// The reward panel over the home camp, for what the server has just granted.
Page Rewarded(std::string name, server::Rewards rewards) {
  return {std::move(name), [rewards](rig::Player& player) {
            rig::EnterWorld(player);
            player.SetUp([&](server::Context& context) {
              server::Grant(context, rules::REWARD_SOURCE::game_master, rewards);
            });
            player.Send(pb::QueryUserBaseInfo{});
            player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{game::screen::RewardPanel{}});
            player.world().Run(1);
          }};
}

}  // namespace

void AddKitPages(Pages& pages) {
  pages.push_back(
      OverHome("confirm_msgbox", game::screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::recruit_mercenary,
                                                             .door = rules::RECRUIT_TYPE_NAME::recruiting_door}));
  pages.push_back(
      OverHome("confirm_msgbox_bag", game::screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::upgrade_bag}));
  pages.push_back(
      OverHome("confirm_msgbox_refresh", game::screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::refresh_arena}));
  pages.push_back(
      Rewarded("reward_normal_msgbox",
               {MakeReward(RESOURCE_TYPE::gold_coin, 125'000), MakeReward(RESOURCE_TYPE::blood_diamond, 60),
                MakeReward(RESOURCE_TYPE::ruby, 3), MakeReward(REWARD_TYPE::item, 1000001, 2),
                MakeReward(RESOURCE_TYPE::tnt, 1), MakeReward(RESOURCE_TYPE::exp, 4'800)}));
  pages.push_back(Rewarded("reward_special_msgbox", {MakeReward(REWARD_TYPE::leader_bp, 500)}));
  pages.push_back(Rewarded("reward_special_msgbox_pickaxe", {MakeReward(REWARD_TYPE::pickaxe_count, 5)}));
  pages.push_back(Rewarded("reward_special_msgbox_destiny", {MakeReward(REWARD_TYPE::destiny_weapon, 3)}));
}

}  // namespace gallery
