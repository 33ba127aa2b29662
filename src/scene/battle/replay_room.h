#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "lib/troop.h"
#include "logic/battle_room_event.h"
#include "scene/battle/battle_fragment.h"
#include "scene/battle_room.h"
#include "ui/battle/battle_panel.h"
#include "util/skeleton_manager.h"

namespace engine {
class Skeleton;
struct AnimationEvent;
}  // namespace engine

namespace game {

// Replays a battle that the server has fought, over the world scene: the two troops' figures on the
// battle's background, the turn machine frame by frame, the skill names and battle-point numbers that
// follow the skeletons, and the overlay with its skip. Leaving restores the music and runs the caller's
// callback once.
//
// One room lives as long as the world scene. Its troops, figures, shadows and texts are reused; the
// sprites, skeletons and background of a battle are made in `Show` and let go in `Hide`. A damaged
// battle (a missing row, an unreadable property text, too many figures) shows what it can and still
// reaches its result, from which the player can leave.
class ReplayRoom : public BattleRoom {
 public:
  // The figures that one side can show, and so the shadows that the room holds for each.
  static constexpr int kMaxRoles = 25;

  using BattleRoom::BattleRoom;
  ~ReplayRoom() override;

  void Init() override;
  void Show(const event::ShowBattleRoom& battle) override;
  void Show(rules::BATTLE_TYPE battle_type, int64_t data, std::function<void()> callback);
  void Play(const std::string& property, const std::vector<int>& record, bool is_winner) override;
  void Update(double elapsed) override;
  void Hide() override;

  void ShowSkillName(int troop_id, const std::string& text);
  // How a battle-point number rises: at the screen's edge, fading with its slot.
  static FocusTracker::Follow NumberFollow(bool is_left);

  bool is_winner() const override { return is_winner_; }
  rules::BATTLE_TYPE battle_type() const override { return battle_type_; }
  BattlePanel& ui_root() { return *ui_root_; }
  BattleTroop& left_troop() { return *left_troop_; }
  BattleTroop& right_troop() { return *right_troop_; }
  const BattleFragment& fragment() const { return fragment_; }
  engine::Image& background_sprite() const { return *background_sprite_; }
  engine::Image& role_effect_sprite() const { return *role_effect_sprite_; }

 private:
  friend class BattleFragment;

  void MakeSkeletons();
  void OnStartComplete(const engine::AnimationEvent& event);
  void OnSkip();
  void FollowResultRibbon();
  // Gives each figure its sprite and shadow; answers how many stand.
  int PlaceTroop(BattleTroop& troop, const std::vector<std::string>& image_names, bool flip, size_t& next_shadow);
  std::vector<std::string> RightImageNames(rules::BATTLE_TYPE battle_type, int64_t data) const;
  std::vector<std::string> RivalImageNames(const std::vector<int>& template_ids) const;
  std::string BackgroundOf(rules::BATTLE_TYPE battle_type) const;
  static void ReleaseSkeleton(std::shared_ptr<engine::Skeleton>& skeleton);

  std::unique_ptr<BattlePanel> ui_root_;
  std::unique_ptr<BattleTroop> left_troop_;
  std::unique_ptr<BattleTroop> right_troop_;
  BattleFragment fragment_;

  std::shared_ptr<engine::Widget> scene_color_node_;
  std::shared_ptr<engine::Image> scene_effect_sprite_;
  std::shared_ptr<engine::Node> shadow_batch_;
  std::vector<std::shared_ptr<engine::Image>> shadow_nodes_;
  std::shared_ptr<engine::Text> skill_name_texts_[2];
  // The result's word, on the ribbon of the start skeleton.
  std::shared_ptr<engine::Text> result_text_;
  std::shared_ptr<engine::Image> role_effect_sprite_;
  std::shared_ptr<engine::Image> background_sprite_;
  std::shared_ptr<engine::Skeleton> start_skeleton_;
  std::shared_ptr<engine::Skeleton> skill_skeletons_[3];
  std::unique_ptr<FocusTracker> skill_name_tracker_;
  std::unique_ptr<FocusTracker> skill_bp1_tracker_;
  std::unique_ptr<FocusTracker> skill_bp2_tracker_;

  rules::BATTLE_TYPE battle_type_ = rules::BATTLE_TYPE::vs_monster;
  int64_t data_ = 0;
  bool is_winner_ = false;
  std::function<void()> callback_;
  std::optional<std::string> old_music_;
};

}  // namespace game
