#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rig/player.h"
#include "scene/battle_room.h"

namespace game {
class Adventure;
class Troop;
}  // namespace game

// A player who never pays, on the world's clock moved forward, and who takes up each feature as it opens.
namespace rig {

// A battle room that holds each battle until the world scene hides it, and replays nothing.
class HeldRoom : public game::BattleRoom {
 public:
  using BattleRoom::BattleRoom;

  void Init() override;
  void Show(const game::event::ShowBattleRoom& battle) override;
  void Play(const std::string&, const std::vector<int>&, bool) override {}
  void Hide() override;
  rules::BATTLE_TYPE battle_type() const override { return battle_.battle_type; }
  bool is_winner() const override { return battle_.is_winner; }

 private:
  game::event::ShowBattleRoom battle_;
};

// Explores the current maze until its event may be taken on, takes it on, sits through the battle, if the room
// holds one, and takes the rewards with the reveal of any newcomer. Whether the maze is now clear.
bool TakeOnEvent(Player& player);

// What anyone does between fights once recruits come: opens the boxes found, fills the formation with the best of
// the roster (quality first, then strength), and spends the experience on its members, the lowest first. One who
// only does as the lessons showed puts newcomers into empty places and never swaps a member out.
void Strengthen(Player& player, bool swaps = true);

// One point of the curve.
struct Milestone {
  double day = 0;
  int maze_id = 0;
  // Easy ones, counted from the first.
  int easy_cleared = 0;
  int cleared = 0;
  int64_t battle_point = 0;
  int formation_places = 0;
};

// Whether a long run still moves on: within ten game days it has cleared a maze, or grown stronger than ever
// before by a hundredth.
class Headway {
 public:
  explicit Headway(const Milestone& start) : moved_(start), strongest_(start.battle_point) {}

  // Takes the latest point. False once the run has gone too long without moving.
  bool Note(const Milestone& now);
  // The point at which it last moved.
  const Milestone& moved() const { return moved_; }
  int64_t strongest() const { return strongest_; }

 private:
  Milestone moved_;
  int64_t strongest_;
};

// Plays the game in the order a careful player would: the weakest open maze first, growing when none can be won.
// Needs a player in the world, with a held battle room.
class Journey {
 public:
  // How much the player finds out alone.
  enum class Style {
    // Everything that pays, the lessons left out.
    careful,
    // Only what some lesson shows: no achievements, check-in or mail, no larger bag, and no member swapped out of
    // the formation for a stronger one.
    taught,
  };

  explicit Journey(Player& player, Style style = Style::careful);

  // Plays on until the condition holds, or throws once `days` of game time have passed, or sooner, saying where it
  // stands, once it has lost its headway.
  void PlayUntil(const std::function<bool(const Milestone&)>& done, double days);

  // One turn: grows, goes to the weakest open maze, and takes its event on when it is worth a try, or else lets an
  // hour pass, or four when the troop is far behind. Whether a maze was cleared.
  bool Step();

  // One point for each maze cleared.
  const std::vector<Milestone>& curve() const { return curve_; }
  Milestone Now() const;

 private:
  // The open maze not yet cleared whose opponent is weakest; 0 for none.
  int NextMaze() const;
  int64_t OpponentBp(int maze_id) const;
  int64_t OpponentBpOfEvent(int event_id) const;
  int64_t TroopBp() const;
  // Everything that grows the troop or pays, as it opens.
  void Grow();
  // Uses what the bag holds.
  void Unpack();
  void Recruit();
  void Forge();
  // The merchant, the quarry and the temple.
  void Trade();
  bool Affords(int resource, int64_t amount) const;
  // Achievements, the day's check-in and the mail's attachments.
  void Claim();
  // The mine: ore and the deepest blocks, and the golems that the troop can beat.
  void Dig();
  // The arena's and the ladder's rivals that are no stronger than the troop.
  void Duel();
  // What the duels' medals buy that the troop lacks most.
  void SpendMedals();
  bool IsOpen(rules::PERMANENT_MARK mark) const;
  bool HasRoomForEvents() const;

  Player& player_;
  Style style_;
  game::Adventure& adventure_;
  game::Troop& troop_;
  double start_;
  std::vector<Milestone> curve_;
};

}  // namespace rig
