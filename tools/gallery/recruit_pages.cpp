#include "gallery/gallery.h"
#include "logic/reward.h"
#include "protocol/user.pb.h"
#include "rig/recruiting.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "server/core/context.h"
#include "server/state/player.pb.h"

namespace gallery {
namespace {

using rules::RESOURCE_TYPE;

// Where the tutorial presses the doors while the magic door is hidden.
constexpr engine::Vec2 kBloodDiamondRow{320, 873};
constexpr engine::Vec2 kGoldCoinRow{320, 695};
constexpr engine::Vec2 kConfirm{435, 456};

// A player at the doors with the means for all of them, who then does what is given. With the temple, the open
// magic window of the first season heads the list.
Page AtTheDoors(std::string name, bool temple, const std::function<void(rig::Player&)>& then = nullptr) {
  return {std::move(name), [temple, then](rig::Player& player) {
            rig::EnterWorld(player);
            rig::OpenRecruitingFor(player,
                                   {server::MakeReward(RESOURCE_TYPE::blood_diamond, 2000),
                                    server::MakeReward(RESOURCE_TYPE::gold_coin, 100'000),
                                    server::MakeReward(RESOURCE_TYPE::friendship_pt, 400)},
                                   temple);
            player.world().Settle();
            rig::GoToRecruiting(player);
            if (then) then(player);
            player.world().Run(2);
          }};
}

// A recruit by the gold door, watched for so many seconds.
Page GoldRecruit(std::string name, double seconds) {
  return {std::move(name), [seconds](rig::Player& player) {
            AtTheDoors("", false).open(player);
            player.Tap(kGoldCoinRow);
            player.world().Settle();
            player.Tap(kConfirm);
            player.world().Settle();
            player.world().Run(seconds);
          }};
}

}  // namespace

void AddRecruitPages(Pages& pages) {
  pages.push_back(AtTheDoors("recruit_panel", false));
  pages.push_back(AtTheDoors("recruit_panel_magic", true));
  pages.push_back(AtTheDoors("blood_diamond_recruit_msgbox", false, [](rig::Player& player) {
    player.SetUp([](server::Context& context) { (*context.Edit<state::Recruiting>().mutable_uses())[1] = 2; });
    player.Send(pb::QueryUserBaseInfo{});
    player.Tap(kBloodDiamondRow);
    // Near the top of the border's pulse.
    player.world().Run(0.8);
  }));
  pages.push_back(
      AtTheDoors("magic_recruit_msgbox", true, [](rig::Player& player) { player.Tap("magic_recruit_btn"); }));
  pages.push_back({"new_mercenarys_panel_turn", [](rig::Player& player) {
                     // Caught as the card shows its face.
                     GoldRecruit("", 0).open(player);
                     player.world().RunUntil([&] { return player.FindShown("portrait1") != nullptr; });
                     player.world().Run(0.4);
                   }});
  pages.push_back(GoldRecruit("new_mercenarys_panel_new", 3));
  pages.push_back({"new_mercenarys_panel_again", [](rig::Player& player) {
                     GoldRecruit("", 3).open(player);
                     player.Tap(engine::Vec2{75, 38});
                     player.world().Run(1);
                   }});
  pages.push_back(AtTheDoors("new_mercenarys_panel_king", false, [](rig::Player& player) {
    // The first king of the library, from a reward rather than a door, half through its banner.
    const rules::MercenaryRow* king = nullptr;
    for (const auto* row : player.services().config_manager().mercenary_library_config) {
      if (king == nullptr && row->quality == 6) king = row;
    }
    player.SetUp([&](server::Context& context) {
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {server::MakeReward(rules::REWARD_TYPE::mercenary, king->ID, 1)});
    });
    player.Send(pb::QueryUserBaseInfo{});
    player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{game::screen::RewardPanel{}});
    player.world().RunUntil([&] { return player.FindShown("biography_bg") != nullptr; });
    player.world().Run(0.3);
  }));
  pages.push_back(AtTheDoors("new_mercenarys_panel_ten", false, [](rig::Player& player) {
    player.Tap(kBloodDiamondRow);
    player.Tap("ten_recruit");
    player.world().Settle();
    // The pages of new faces are closed as they come, until the last card has turned.
    player.world().RunUntil(
        [&] {
          if (player.FindShown("biography_bg") != nullptr) player.Tap(engine::Vec2{75, 38});
          return player.FindShown("skip_btn") == nullptr && player.FindShown("biography_bg") == nullptr;
        },
        120);
  }));
}

}  // namespace gallery
