#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lib/battle_role.h"
#include "rules/config_manager.h"
#include "rules/troop_entity.h"

namespace game {

// One side of a replayed battle: its numbers, which rules/ computes exactly as the server did, and its
// figures, which stand in up to four columns and play the action chains of the presentation tables
// together.
//
// Made once per world scene and reused; `SetProperty` of the numbers starts each battle afresh, and
// the figures list only grows.
class BattleTroop {
 public:
  // The place of each column's figures in the troop's list, from 1.
  static constexpr int kMaxColumns = 4;
  static constexpr double kWalkAnimationTime = 0.1;

  BattleTroop(int id, const rules::ConfigManager& tables, engine::Random& random)
      : numbers_(id, tables.active_skill_config), tables_(tables), random_(random) {}
  BattleTroop(const BattleTroop&) = delete;
  BattleTroop& operator=(const BattleTroop&) = delete;

  int id() const { return numbers_.id(); }
  bool is_left() const { return id() == 1; }
  rules::TroopEntity& numbers() { return numbers_; }
  const rules::TroopEntity& numbers() const { return numbers_; }

  // The figure for the `index`-th member of this battle, from 0; made when the list is too short.
  BattleRole& RoleAt(size_t index);
  const std::vector<std::unique_ptr<BattleRole>>& roles() const { return roles_; }
  int role_num() const { return role_num_; }
  void SetRoleNum(int role_num) { role_num_ = role_num; }

  // Places the first `role_num` figures and stops every action.
  void UpdateFormation();
  // Starts the row on every figure; a missing id is remembered for `TakeMissingAction` and ends the chain.
  void SetAction(int action_id);
  void SetAction(const rules::RoleActionRow& row);
  void StartPlayAction() { is_play_action_ = true; }
  // The figures walk on the spot, facing the player.
  void StopPlayAction();
  bool IsPlayAction() const { return is_play_action_; }
  bool IsPlayFinalAction() const { return is_play_final_action_; }
  void PlayDeathAction();
  void PlayVictoryAction();
  void Update(double elapsed);

  // An action id that named no row since the last call.
  std::optional<int> TakeMissingAction() { return std::exchange(missing_action_, std::nullopt); }

  engine::Vec2 effect_point() const { return effect_; }
  engine::Vec2 init_position(size_t index) const { return init_positions_.at(index); }
  const std::vector<int>& role_num_per_col() const { return role_num_per_col_; }
  const rules::RoleActionRow* cur_action() const { return cur_action_; }

 private:
  void PlayFinalAction(int action_id);
  void Move(double elapsed);
  // Ends the chain or starts its next row.
  void NextAction();

  rules::TroopEntity numbers_;
  const rules::ConfigManager& tables_;
  engine::Random& random_;
  std::vector<std::unique_ptr<BattleRole>> roles_;
  int role_num_ = 0;
  std::vector<engine::Vec2> init_positions_;
  std::vector<int> role_num_per_col_;
  engine::Vec2 center_{0, 0};
  engine::Vec2 effect_{0, 0};

  bool is_play_action_ = false;
  bool is_play_final_action_ = false;
  const rules::RoleActionRow* cur_action_ = nullptr;
  std::optional<int> missing_action_;
  double remain_time_ = 0;
  double total_time_ = 0;
  double action_duration_ = 0;
  double action_end_time_ = 0;
  double turn_around_freq_ = 0;
  double init_r_ = 0, init_g_ = 0, init_b_ = 0;
  double end_r_ = 0, end_g_ = 0, end_b_ = 0;
};

}  // namespace game
