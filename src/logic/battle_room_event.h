#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/constants.h"
#include "util/event_type.h"

namespace game::event {

// Replays a battle that the server has fought. rules/battle_record.h reads the property and the record.
struct ShowBattleRoom {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_battle_room;

  template <class Reply>
  static ShowBattleRoom Of(rules::BATTLE_TYPE battle_type, int64_t data, const Reply& reply, bool is_winner,
                           std::function<void()> callback = {}) {
    return {battle_type,
            data,
            reply.battle_property(),
            {reply.battle_record().begin(), reply.battle_record().end()},
            is_winner,
            std::move(callback)};
  }

  rules::BATTLE_TYPE battle_type = rules::BATTLE_TYPE::vs_monster;
  // A monster's id, a friend's user id, an arena rival's position, or 1 on the ladder.
  int64_t data = 0;
  std::string battle_property;
  std::vector<int> battle_record;
  bool is_winner = false;
  // Runs once, when the player leaves the replay. May be empty.
  std::function<void()> callback;
};

// The replay is over; the battle room sends it.
struct HideBattleRoom {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::hide_battle_room;
};

}  // namespace game::event
