#pragma once

#include <cstdint>
#include <string>

#include "rules/enum.h"

// How a battle turn looks and sounds. Times are milliseconds, distances points, colours 0xRRGGBB, and alphas run
// from 0 to 1.
namespace rules {

RULES_ENUM(MoveDirection, none, front, down, back, upward, centre)
RULES_ENUM(JumpType, none, rise, arc, fixed)
RULES_ENUM(BlendMode, none, at_once, ramp)

// One step of a troop's motion. Steps chain through `seq_action_id`.
struct RoleActionRow {
  int ID = 0;
  std::string name;
  int time = 0;
  int time_offset = 0;
  int end_time = 0;
  int seq_action_id = 0;
  MoveDirection move_direction = MoveDirection::none;
  int move_distance = 0;
  int move_offset = 0;
  double move_damping = 0;
  double random_angle = 0;
  bool is_reset_pos = false;
  bool is_turn_around = false;
  int turn_around_freq = 0;
  JumpType jump_type = JumpType::none;
  int jump_height = 0;
  BlendMode blend_mode = BlendMode::none;
  uint32_t init_color = 0;
  uint32_t end_color = 0;
  double init_color_alpha = 0;
  double end_color_alpha = 0;
  double init_role_alpha = 0;
  double end_role_alpha = 0;
  int vibration_freq = 0;
  int vibration_x = 0;
  int vibration_y = 0;
  int def_orientation = 0;
  std::string emoticon;
  int emoticon_mode = 0;
  int end_time_offset = 0;
  int jump_offset = 0;
};

// A grid of frames in "res/effect/<sprite>.png", played at a troop with a sound.
struct RoleEffectRow {
  int ID = 0;
  std::string name;
  std::string sprite;
  int frame_col = 1;
  int frame_row = 1;
  int frame_num = 0;
  int frame_speed = 0;
  std::string sound_effect;
};

// A shake of the background.
struct SceneActionRow {
  int ID = 0;
  std::string name;
  int vibration_freq = 0;
  int vibration_x = 0;
  int vibration_y = 0;
  int vibration_time = 0;
};

// A tint over the whole scene, perhaps with "res/effect/<center_pic>.png" in its middle.
struct SceneEffectRow {
  int ID = 0;
  std::string name;
  uint32_t target_color = 0;
  double color_alpha = 0;
  int color_fade_in_time = 0;
  int color_fade_out_time = 0;
  std::string center_pic;
  double pic_alpha = 0;
  int pic_fade_in_time = 0;
  int pic_wait_time = 0;
  int pic_fade_out_time = 0;
};

}  // namespace rules
