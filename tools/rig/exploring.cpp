#include "rig/exploring.h"

#include "logic/adventure.h"
#include "protocol/user.pb.h"
#include "rig/world.h"
#include "server/rewards.h"

namespace rig {

void UnlockFeature(Player& player, rules::PERMANENT_MARK mark) {
  player.SetUp([&](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(mark))});
  });
  player.Send(pb::QueryUserBaseInfo{});
}

void OpenExploring(Player& player) {
  player.Tap(kAdventureTab);
  player.world().RunUntil([&] { return player.FindShown("explore/clip_layer") != nullptr; });
}

void AwaitEvent(Player& player) {
  const game::Adventure& adventure = *player.mirrors().adventure;
  const double need = adventure.cur_maze_template_info()->event_time;
  player.world().RunUntil(
      [&] {
        return adventure.maze_event_status() == game::Adventure::EventStatus::explored_but_not_solve &&
               adventure.GetCurEventCD() <= 0 && player.FindShown("explore/event_btn") != nullptr;
      },
      need + 5);
}

void FightEvent(Player& player) {
  player.Tap(kEventButton);
  player.world().RunUntil([&] { return player.FindShown("confirm_btn") != nullptr; });
  player.Tap("confirm_btn");
  // A battle room, when there is one, plays the battle out; without one the battle is over at once.
  player.world().RunUntil([&] { return player.FindShown("explore/clip_layer") != nullptr; }, 120);
  player.world().Settle();
}

}  // namespace rig
