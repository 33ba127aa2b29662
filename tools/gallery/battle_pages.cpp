/*
 * Builds pictures of one duel, each stopped at a chosen moment. A page enters the world, fills the
 * troop, receives the duel and waits for the replay to reach a turn and part, then runs on a few
 * frames. Shoot takes the picture once the page's function returns.
 */
#include "gallery/gallery.h"
#include "rig/battles.h"
#include "rig/screens.h"
#include "scene/battle/replay_room.h"
#include "scene/world/world_scene.h"

namespace gallery {
namespace {

using game::FRAGMENT_PART;

// The reference casts throw std::bad_cast if another kind of scene or room is running, so the duel
// must have opened first.
game::ReplayRoom& RoomOf(rig::Player& player) {
  return dynamic_cast<game::ReplayRoom&>(
      *dynamic_cast<game::WorldScene&>(*player.scene_manager().RunningScene()).battle_room());
}

// A full troop against a full rival, stopped `frames` into a part of a turn.
Page Moment(std::string name, int turn, FRAGMENT_PART part, int frames) {
  return {std::move(name), [=](rig::Player& player) {
            rig::EnterWorld(player);
            rig::FillFormation(player, 25);
            player.world().Settle();
            rig::ReceiveFriendDuel(player, 25, rig::FightBetween(player, 5, 40000, 40000));
            const game::BattleFragment& fragment = RoomOf(player).fragment();
            player.world().RunUntil(
                [&] {
                  // Once finished, only battle_end matches, whatever the turn. Before that a later
                  // turn also serves: turn 5 with cast_action stops at the first cast_action seen
                  // from turn 5 on.
                  return fragment.finished() ? part == FRAGMENT_PART::battle_end
                                             : fragment.turn() >= turn && fragment.part_index() == part;
                },
                600);
            player.world().Run(frames * rig::World::kFrame);
          }};
}

}  // namespace

void AddBattlePages(Pages& pages) {
  pages.push_back(Moment("battle_panel_start", 0, FRAGMENT_PART::play_battle_start_animation, 30));
  pages.push_back(Moment("battle_panel_tint", 2, FRAGMENT_PART::play_scene_effect, 20));
  pages.push_back(Moment("battle_panel_charge", 3, FRAGMENT_PART::cast_action, 14));
  pages.push_back(Moment("battle_panel_hit", 3, FRAGMENT_PART::receiver_effect_and_action, 6));
  pages.push_back(Moment("battle_panel_numbers", 3, FRAGMENT_PART::end_effect, 10));
  pages.push_back(Moment("battle_panel_skip", 5, FRAGMENT_PART::cast_action, 4));
  pages.push_back(Moment("battle_panel_result", 0, FRAGMENT_PART::battle_end, 150));
}

}  // namespace gallery
