#include "rig/recruiting.h"

#include "protocol/carnival.pb.h"
#include "protocol/user.pb.h"
#include "rig/world.h"
#include "server/core/context.h"

namespace rig {
namespace {

// The reveal's backdrop, where the tutorial taps it: far from its buttons and its again box.
constexpr engine::Vec2 kBackdrop{320, 873};
// The back button of a new face's page.
constexpr engine::Vec2 kPageBack{75, 38};

}  // namespace

void OpenRecruitingFor(Player& player, const server::Rewards& extra, bool temple) {
  server::Rewards rewards = extra;
  rewards.push_back(
      server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(rules::PERMANENT_MARK::recruit)));
  if (temple)
    rewards.push_back(
        server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(rules::PERMANENT_MARK::temple)));
  player.SetUp([&](server::Context& context) { Grant(context, rules::REWARD_SOURCE::game_master, rewards); });
  player.Send(pb::QueryUserBaseInfo{});
  // The campaigns list the magic door's windows only once the temple is open.
  if (temple) player.Send(pb::QueryCarnivalConfig{});
}

void GoToRecruiting(Player& player) {
  // The fifth tab, where the tutorial presses it.
  player.Tap(engine::Vec2{480, 39});
  player.world().Settle();
}

int WatchReveal(Player& player) {
  if (player.FindShown("dim_layer") == nullptr) throw engine::Error("no reveal is being shown");
  // The skip button goes once the last card has turned; a new face's page comes in its way.
  player.world().RunUntil(
      [&] {
        const bool page = player.FindShown("biography_bg") != nullptr;
        if (page) player.Tap(kPageBack);
        return !page && player.FindShown("skip_btn") == nullptr;
      },
      120);
  int cards = 0;
  for (int card = 1; card <= 10; ++card) cards += player.FindShown("portrait" + std::to_string(card)) != nullptr;
  player.Tap(kBackdrop);
  player.world().Settle();
  return cards;
}

}  // namespace rig
