#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "lib/maze_hero.h"
#include "lib/screen.h"

namespace game {

// The animated strip of the exploring screen. The troop stands at the left and seems to walk right,
// while up to five picture layers scroll left at their own speeds; the maze's monsters walk in from
// the right, are struck, shake, and are knocked off in bouncing arcs, to come back as new ones. A
// formation of more than five sends one member away now and then and brings back another.
//
// Every node is made once, by `Init`; a load changes only pictures and rectangles.
class MazeComponent : public ScreenBase {
 public:
  static constexpr int SHOW_MERCENARY_MAX_NUM = 5;
  static constexpr int MONSTER_NUM = 10;
  static constexpr float MERCENARY_BEGIN_X = 280;
  static constexpr float MERCENARY_INTERVAL = 60;
  static constexpr float MERCENARY_BEGIN_Y = 52;
  static constexpr float MONSTER_END_X = 370;
  static constexpr float MONSTER_END_Y = 52;
  static constexpr float MAZE_BG_SCALE = 2;
  static constexpr float MAZE_BG_START_X = 610;

  // A monster's walk: in, struck, off, and back.
  enum class Phase { walking_in = 1, shaking, flying_off, respawn };

  struct Monster {
    MazeRole role;
    Phase part_index = Phase::walking_in;
    float walk_velocity = 0;
    float fly_velocity_x = 0;
    float fly_velocity_y = 0;
    float initial_fly_velocity_y = 0;
    float fly_acc_y = 0;
    double shake_time = 0;
  };

  using ScreenBase::ScreenBase;

  void Init(engine::Node& root_node);
  // Shows the current maze; reloads the walkers only after `RequestMercenaryReload`.
  void LoadInfo();
  void Update(double dt);
  // After a change of formation.
  void RequestMercenaryReload() { load_mercenary_flag_ = false; }

  // For those who watch the strip.
  const std::vector<std::string>& mercenary_images() const { return mercenary_images_; }
  const std::array<Monster, MONSTER_NUM>& monsters() const { return monsters_; }
  const MazeRole& mercenary_role(int slot) const { return mercenary_roles_.at(slot - 1); }
  // Layer 1 is the near one, with three copies; 5 the farthest.
  const engine::Image& layer(int layer, int copy = 1) const;
  const engine::Image* sword() const { return sword_.get(); }

 private:
  void LoadMazeBgImages(int maze_bg_type);
  void UpdateMazeBgPos();
  void LoadAllMonsterRoles(const std::vector<std::string>& sprites);
  void LoadSingleMonsterRole(int slot);
  void UpdateMonsterPos(double dt);
  void PlaySwordAnimation();
  void LoadAllMercenaryRoles();
  void CreateMercenaryAction();

  float visible_width_ = 640;
  std::shared_ptr<engine::Node> root_;
  std::array<std::shared_ptr<engine::Image>, 3> near_layers_;
  // Layers 2 to 5.
  std::array<std::shared_ptr<engine::Image>, 4> far_layers_;
  // Drawn widths of layers 1 to 4, of the picture last loaded.
  std::array<float, 4> layer_widths_{};
  std::array<std::shared_ptr<engine::Image>, MONSTER_NUM + SHOW_MERCENARY_MAX_NUM> shadows_;
  std::array<std::shared_ptr<engine::Image>, MONSTER_NUM> monster_sprites_;
  std::array<std::shared_ptr<engine::Image>, SHOW_MERCENARY_MAX_NUM> mercenary_sprites_;
  std::shared_ptr<engine::Image> sword_;
  std::vector<engine::Frame> sword_frames_;

  std::vector<std::string> mercenary_images_;
  int exploring_mercenary_num_ = 0;
  int show_exploring_mercenary_num_ = 0;
  std::array<MazeRole, SHOW_MERCENARY_MAX_NUM> mercenary_roles_;
  int action_time_ = 0;
  double calc_mercenary_action_time_ = 0;

  std::vector<std::string> monsters_images_;
  std::array<Monster, MONSTER_NUM> monsters_;

  bool load_bg_flag_ = false;
  bool load_monster_flag_ = false;
  bool load_mercenary_flag_ = false;
  bool start_random_mercenary_action_flag_ = false;
  bool is_layer1_moving_ = false;
};

}  // namespace game
