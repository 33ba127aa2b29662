#pragma once

#include "logic/battle_room_event.h"
#include "scene/sub_scene.h"

namespace game {

// Where the world scene replays a battle that the server has fought. It lies under every panel and
// takes all input on a dispatcher of its own, which its `Init` makes; the world scene pushes that
// dispatcher for the length of a replay. At the end of the replay it sends `HideBattleRoom`.
class BattleRoom : public SubScene {
 public:
  using SubScene::SubScene;

  // Shows the room and builds the battle's figures.
  virtual void Show(const event::ShowBattleRoom& battle) = 0;
  // Starts the replay.
  virtual void Play(const std::string& battle_property, const std::vector<int>& battle_record, bool is_winner) = 0;
  // Hides the room, plays again the music from before, frees the figures, and runs the battle's
  // callback once.
  virtual void Hide() = 0;

  virtual rules::BATTLE_TYPE battle_type() const = 0;
  virtual bool is_winner() const = 0;

 private:
  void Hide(const std::string& /*next_name*/) final { Hide(); }
};

}  // namespace game
