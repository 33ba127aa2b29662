#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "rules/enum.h"
#include "rules/tables/presentation.h"
#include "rules/tables/skills.h"

namespace engine {
class Image;
}

namespace game {

class ReplayRoom;
class BattleTroop;

RULES_ENUM(FRAGMENT_PART, none, battle_begin, play_battle_start_animation, load_scene_effect, play_scene_effect,
           cast_effect, cast_action, receiver_effect_and_action, end_effect, battle_end)

// Replays a battle record one turn at a time. A turn's numbers are applied the moment it loads; then
// its parts play in order: the skill's name and the screen's tint, the caster's effect and action, the
// hit or the dodge with the receiver's reaction and the shake, the battle points, and the end effect.
// When the receiver is down, or the record is over, the result plays.
//
// What the tables cannot explain (a skill, an action or a scene effect without its row, a defense that
// divides by zero) is logged and ends the battle with the server's winner, so a damaged record never
// holds the player.
class BattleFragment {
 public:
  void Init();
  // Forgets the record, so that nothing moves until the next `Play`.
  void Reset();
  // Starts the record from its beginning. `broken` says why it cannot be replayed, if it cannot.
  void Play(std::vector<int> record, std::optional<std::string> broken);

  void LoadNextFragment(ReplayRoom& room);
  void Update(double elapsed, ReplayRoom& room);
  void LeftTroopWin(ReplayRoom& room);
  void RightTroopWin(ReplayRoom& room);
  // With the side that the server says won.
  void ServersWin(ReplayRoom& room);

  // Answers the effect's length in seconds; 0 when the id has no row.
  double CreateRoleEffect(ReplayRoom& room, int effect_id, engine::Vec2 at);
  void UpdateRoleEffect(double elapsed, ReplayRoom& room);

  bool has_record() const { return record_.has_value(); }
  // Once the result is decided, by the record or by a skip.
  bool finished() const { return finished_; }
  FRAGMENT_PART part_index() const { return part_index_; }
  int turn() const { return turn_; }
  bool is_dodge() const { return is_dodge_; }
  const rules::ActiveSkillRow* skill() const { return skill_; }
  int caster_troop_id() const { return caster_troop_id_; }
  // Red, green, blue and alpha, each from 0 to 1.
  const std::array<double, 4>& scene_color() const { return scene_color_; }
  double role_effect_time() const { return role_effect_time_; }

 private:
  void Fail(ReplayRoom& room, const std::string& why);
  void DrawSceneColor(ReplayRoom& room, double alpha);
  static void ClearSceneColor(ReplayRoom& room);
  void StartAction(ReplayRoom& room, BattleTroop& troop, int action_id);
  bool CheckActions(ReplayRoom& room);

  void LoadSceneEffect(ReplayRoom& room);
  void PlaySceneEffect(double elapsed, ReplayRoom& room);
  void CastEffect(double elapsed, ReplayRoom& room);
  void CastAction(double elapsed, ReplayRoom& room);
  void ReceiverEffectAndAction(double elapsed, ReplayRoom& room);
  void EndEffect(double elapsed, ReplayRoom& room);

  std::optional<std::vector<int>> record_;
  std::optional<std::string> broken_;
  int turn_ = 0;
  bool finished_ = false;
  FRAGMENT_PART part_index_ = FRAGMENT_PART::none;
  bool fetch_next_fragment_ = false;
  int caster_troop_id_ = 0;
  BattleTroop* caster_ = nullptr;
  BattleTroop* receiver_ = nullptr;
  const rules::ActiveSkillRow* skill_ = nullptr;
  std::string skill_name_;
  bool is_dodge_ = false;
  int cast_effect_id_ = 0;
  int be_hitted_effect_id_ = 0;
  int end_effect_id_ = 0;
  const rules::SceneEffectRow* scene_effect_ = nullptr;
  int scene_effect_id_ = 0;
  const rules::SceneActionRow* scene_action_ = nullptr;
  double vibration_freq_ = 0;
  double vibration_duration_ = 0;
  std::array<double, 4> scene_color_{1, 1, 1, 1};
  double color_fade_in_remain_time_ = 0;
  double color_fade_out_remain_time_ = 0;
  double pic_fade_in_remain_time_ = 0;
  double pic_wait_remain_time_ = 0;
  double pic_fade_out_remain_time_ = 0;
  double role_effect_time_ = 0;
  std::vector<engine::Rect> frames_;
  size_t effect_frame_index_ = 0;
  double effect_time_per_frame_ = 0;
  double role_effect_time_delta_ = 0;
};

}  // namespace game
