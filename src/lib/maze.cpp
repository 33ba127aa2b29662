/*
 * Runs the adventure strip: a scrolling background, monsters that walk in and are knocked away,
 * and the exploring party that walks on the spot. Init makes the sprites and shadows once, hidden,
 * and must come before LoadInfo, which dresses them for the current maze and sets the load flags.
 * Update does only the parts whose flags are set. Monsters and mercenaries reuse their slot's
 * sprite: a respawned monster or a member from the bench is a new Init on the same one.
 */
#include "lib/maze.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/pictures.h"
#include "logic/adventure.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "util/client_constants.h"

namespace game {
namespace {

using rules::NumberOf;
using Z = client_constants::ADVENTURE_MAZE_ZORDER;
using Phase = MazeComponent::Phase;

constexpr int kSwordAction = 1;
constexpr int RANDOM_MONSTER_START_MAX_POS_X = 800;
constexpr int RANDOM_MONSTER_WALK_MIN_VELOCITY = 60;
constexpr int RANDOM_MONSTER_WALK_MAX_VELOCITY = 100;
constexpr int RANDOM_MONSTER_FLY_MIN_VELOCITY_X = 50;
constexpr int RANDOM_MONSTER_FLY_MAX_VELOCITY_X = 100;
constexpr int RANDOM_MONSTER_FLY_MIN_VELOCITY_Y = 50;
constexpr int RANDOM_MONSTER_FLY_MAX_VELOCITY_Y = 320;
constexpr float MONSTER_FLY_ACCELERATED_Y = -200;
constexpr int MONSTER_SHAKE_OFFSET_X = 5;
constexpr double MONSTER_SHAKE_TIME = 0.8;
constexpr double TURN_AROUNG_TIME = 0.2;
constexpr int RANDOM_MERCENARY_ACTION_MIN_TIME = 3;
constexpr int RANDOM_MERCENARY_ACTION_MAX_TIME = 8;
constexpr char SHADOW_PATH[] = "bg/maze_role_shadow_d.png";
constexpr char kBladeSheet[] = "adventure/blade_gif.png";
constexpr double kBladeFrameTime = 0.06;
// The near layer's copies follow one another at this distance.
constexpr float kNearCopyGap = 300;
// Of layers 2 to 5: anchor's y, the y of the anchor, and the z-order. Layer i of 2 to 4 lies at
// maze_mid - i + 1, and the farthest one below layer 4.
struct FarLayer {
  float anchor_y;
  float y;
  int z;
};
// Entry i is for far_layers_[i], that is layer i + 2.
constexpr FarLayer kFarLayers[] = {
    {1, 297, NumberOf(Z::maze_mid) - 1},
    {1, 336, NumberOf(Z::maze_mid) - 2},
    {0, 1, NumberOf(Z::maze_mid) - 3},
    {1, 336, NumberOf(Z::maze_mid) - 4},
};

// With a start of 610 the copies begin at 610, 910 and 1210.
float NearCopyX(int copy) { return MazeComponent::MAZE_BG_START_X + kNearCopyGap * static_cast<float>(copy); }

// The sheets of a maze's monsters, as the table lists them; blanks name none.
std::vector<std::string> SheetNames(const std::vector<std::string>& texts) {
  std::vector<std::string> names;
  for (const std::string& text : texts) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    // Trims both ends: for "  wolf " first is 2 and the last letter is at 5, which makes a length
    // of 4.
    names.push_back(text.substr(first, text.find_last_not_of(" \t") - first + 1));
  }
  return names;
}

}  // namespace

void MazeComponent::Init(engine::Node& root_node) {
  root_ = engine::Share(root_node);
  engine::Engine& engine = services().engine;
  const auto image = [&](int z, engine::Vec2 anchor) {
    auto sprite = engine::Make<engine::Image>(engine);
    sprite->SetAnchor(anchor);
    sprite->SetVisible(false);
    root_->AddChild(sprite, z);
    return sprite;
  };

  auto shadows = engine::Make<engine::Node>(engine);
  root_->AddChild(shadows, NumberOf(Z::shadow));
  // The first SHOW_MERCENARY_MAX_NUM shadows belong to the party, the rest to the monsters.
  for (auto& shadow : shadows_) {
    shadow = engine::Make<engine::Image>(engine, SHADOW_PATH);
    shadow->SetAnchor({0.5F, 0.4F});
    shadow->SetScale(2);
    shadow->SetVisible(false);
    shadows->AddChild(shadow);
  }
  for (int copy = 0; copy < 3; ++copy) {
    near_layers_[copy] = image(NumberOf(Z::maze_near), {0, 0});
    near_layers_[copy]->SetPosition({NearCopyX(copy), 1});
    near_layers_[copy]->SetScale(MAZE_BG_SCALE);
  }
  // The program repeats the picture across a frame wider than it, which LoadMazeBgImages relies
  // on.
  const std::shared_ptr<engine::Program> tile = services().shader_manager.GetProgram("tile");
  for (size_t i = 0; i < far_layers_.size(); ++i) {
    far_layers_[i] = image(kFarLayers[i].z, {0, kFarLayers[i].anchor_y});
    far_layers_[i]->SetPosition({0, kFarLayers[i].y});
    far_layers_[i]->SetScale(MAZE_BG_SCALE);
    far_layers_[i]->SetProgram(tile);
  }
  for (auto& sprite : monster_sprites_) {
    sprite = image(NumberOf(Z::mercenary_and_monster), {0.5F, 0});
    sprite->SetPosition({visible_width_, MONSTER_END_Y});
  }
  for (size_t slot = 0; slot < mercenary_sprites_.size(); ++slot) {
    mercenary_sprites_[slot] = image(NumberOf(Z::mercenary_and_monster), {0.5F, 0});
    // The party stands in file to the left of MERCENARY_BEGIN_X, slot 0 foremost;
    // LoadAllMercenaryRoles sets no places of its own.
    mercenary_sprites_[slot]->SetPosition(
        {MERCENARY_BEGIN_X - MERCENARY_INTERVAL * static_cast<float>(slot), MERCENARY_BEGIN_Y});
  }

  const engine::Frame blade = engine.pictures().Get(kBladeSheet);
  if (blade) {
    // Five columns by three rows, read row by row, make 15 frames; at 0.06 s each a swing lasts
    // 0.9 s.
    const float width = blade.rect.width / 5;
    const float height = blade.rect.height / 3;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 5; ++column) {
        engine::Frame frame = blade;
        frame.rect = {blade.rect.x + width * static_cast<float>(column),
                      blade.rect.y + height * static_cast<float>(row), width, height};
        sword_frames_.push_back(frame);
      }
    }
  }
}

// Layers count from 1 and copies too: (1, 3) is near_layers_[2], and layer 4 is far_layers_[2],
// whatever the copy. Other numbers throw from at().
const engine::Image& MazeComponent::layer(int layer, int copy) const {
  return layer == 1 ? *near_layers_.at(copy - 1) : *far_layers_.at(layer - 2);
}

void MazeComponent::LoadInfo() {
  const rules::AdventureMazeRow* maze = mirrors().adventure->cur_maze_template_info();
  // Without a current maze, what was loaded before stays.
  if (maze == nullptr) return;
  LoadMazeBgImages(maze->maze_bg_type);
  LoadAllMonsterRoles(maze->monster_sprites);
  // The party is loaded once while the flag stands; a change of maze leaves it walking.
  if (!load_mercenary_flag_) LoadAllMercenaryRoles();
  // Comes after the loading, so that pictures which the new maze shares with the last one are in
  // use and stay.
  services().engine.pictures().PurgeUnused();
}

void MazeComponent::LoadMazeBgImages(int maze_bg_type) {
  engine::Pictures& pictures = services().engine.pictures();
  const rules::MazeBackgroundRow* row = tables().maze_background_config.Find(maze_bg_type);
  // A type missing from the table gives empty names, which hide all five layers.
  const auto name = [&](size_t layer) { return row != nullptr ? row->layer.at(layer) : std::string(); };

  const std::string near = name(0);
  is_layer1_moving_ = false;
  if (near.empty()) {
    for (const auto& copy : near_layers_) copy->SetVisible(false);
  } else {
    const engine::Frame frame = pictures.Get("adventure/" + near + ".png");
    layer_widths_[0] = frame.rect.width * MAZE_BG_SCALE;
    // The dark one is a frame around the whole strip and stands still.
    const bool stands = near == "layer1_dark";
    for (int copy = 0; copy < 3; ++copy) {
      near_layers_[copy]->SetFrame(frame);
      near_layers_[copy]->SetPosition({stands ? 0 : NearCopyX(copy), 1});
      near_layers_[copy]->SetVisible(!stands || copy == 0);
    }
    is_layer1_moving_ = !stands;
  }

  for (size_t i = 0; i < far_layers_.size(); ++i) {
    const std::string file = name(i + 1);
    engine::Image& sprite = *far_layers_[i];
    sprite.SetVisible(!file.empty());
    if (file.empty()) continue;
    engine::Frame frame = pictures.Get("adventure/" + file + ".png");
    // Measured before the rectangle is widened below, since the wrap needs the width of a single
    // picture. The last layer never scrolls and needs none.
    if (i < 3) layer_widths_[i + 1] = frame.rect.width * MAZE_BG_SCALE;
    // The picture repeats across a rectangle of 610 of its pixels; a layer about to wrap still reaches the
    // strip's right edge while the picture is at most 290 pixels wide, as ours are.
    frame.rect.width = MAZE_BG_START_X;
    sprite.SetFrame(frame);
    if (i < 3) sprite.SetPosition({0, kFarLayers[i].y});
  }
  load_bg_flag_ = true;
}

// Moves by a fixed step a call, not by elapsed time: 2 points for the near layer and 1 for layers
// 2 to 4, which gives depth.
void MazeComponent::UpdateMazeBgPos() {
  if (is_layer1_moving_) {
    for (int copy = 0; copy < 3; ++copy) {
      engine::Image& sprite = *near_layers_[copy];
      sprite.SetX(sprite.position().x - 2);
      if (sprite.position().x <= -layer_widths_[0]) sprite.SetX(NearCopyX(copy));
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    engine::Image& sprite = *far_layers_[i];
    sprite.SetX(sprite.position().x - 1);
    // The picture repeats at just this width, so the jump back to 0 does not show.
    if (sprite.position().x <= -layer_widths_[i + 1]) sprite.SetX(0);
  }
}

void MazeComponent::LoadAllMonsterRoles(const std::vector<std::string>& sprites) {
  monsters_images_ = SheetNames(sprites);
  if (monsters_images_.empty()) {
    // Clearing the flag also stops UpdateMonsterPos, and with it the respawns that would draw from
    // an empty list.
    for (Monster& monster : monsters_) monster.role.SetVisible(false);
    load_monster_flag_ = false;
    return;
  }
  for (int slot = 0; slot < MONSTER_NUM; ++slot) LoadSingleMonsterRole(slot);
  load_monster_flag_ = true;
}

// Serves the first load and each respawn, so whatever a monster's last round changed must be set
// again here.
void MazeComponent::LoadSingleMonsterRole(int slot) {
  engine::Random& random = services().engine.random();
  Monster& monster = monsters_.at(slot);
  // Needs at least one name; LoadAllMonsterRoles sets load_monster_flag_ only when there is one.
  const std::string& image = monsters_images_.at(random.Int(0, static_cast<int>(monsters_images_.size()) - 1));
  // From 1 to 800 points beyond the right edge, so that the monsters tend to arrive at different
  // times.
  const float start_x = visible_width_ + static_cast<float>(random.Int(1, RANDOM_MONSTER_START_MAX_POS_X));
  monster.role.Init(monster_sprites_[slot], image, shadows_[SHOW_MERCENARY_MAX_NUM + slot]);
  monster.walk_velocity =
      static_cast<float>(random.Int(RANDOM_MONSTER_WALK_MIN_VELOCITY, RANDOM_MONSTER_WALK_MAX_VELOCITY));
  monster.fly_velocity_x =
      static_cast<float>(random.Int(RANDOM_MONSTER_FLY_MIN_VELOCITY_X, RANDOM_MONSTER_FLY_MAX_VELOCITY_X));
  monster.initial_fly_velocity_y =
      static_cast<float>(random.Int(RANDOM_MONSTER_FLY_MIN_VELOCITY_Y, RANDOM_MONSTER_FLY_MAX_VELOCITY_Y));
  monster.fly_velocity_y = monster.initial_fly_velocity_y;
  monster.fly_acc_y = MONSTER_FLY_ACCELERATED_Y;
  monster.role.SetPosition(start_x, MONSTER_END_Y);
  monster.role.SetShadowPosition(start_x, MONSTER_END_Y);
  monster.role.WalkAnimation(2, 0.2);
  monster.shake_time = 0;
  monster.part_index = Phase::walking_in;
}

// Takes each monster through walking_in, shaking, flying_off and respawn, at most one phase a
// call.
void MazeComponent::UpdateMonsterPos(double dt) {
  const auto step = static_cast<float>(dt);
  for (int slot = 0; slot < MONSTER_NUM; ++slot) {
    Monster& monster = monsters_[slot];
    MazeRole& role = monster.role;
    role.Update(dt);
    engine::Vec2 at = role.GetPosition();
    switch (monster.part_index) {
      case Phase::walking_in:
        // The clamp keeps a long step from overshooting: 4 points before MONSTER_END_X, a step of
        // 6 ends exactly on it, and the arrival test below holds at once.
        at.x = std::max(at.x - monster.walk_velocity * step, MONSTER_END_X);
        role.SetPosition(at.x, at.y);
        if (at.x <= MONSTER_END_X) {
          PlaySwordAnimation();
          monster.part_index = Phase::shaking;
        }
        role.SetShadowPosition(at.x, at.y);
        break;
      case Phase::shaking:
        monster.shake_time += dt;
        if (monster.shake_time <= MONSTER_SHAKE_TIME) {
          // Each shake starts from where the last one ended, so the offsets add up; the flight
          // begins from the place reached.
          at.x +=
              static_cast<float>(services().engine.random().Int(-MONSTER_SHAKE_OFFSET_X, MONSTER_SHAKE_OFFSET_X));
          role.SetPosition(at.x, at.y);
        } else {
          monster.shake_time = 0;
          monster.part_index = Phase::flying_off;
          role.TurnAroundAnimation(TURN_AROUNG_TIME, true);
        }
        role.SetShadowPosition(at.x, at.y);
        break;
      case Phase::flying_off:
        // Stays on the ground while the monster is in the air: only x follows.
        role.SetShadowPosition(at.x, MONSTER_END_Y);
        if (at.x >= visible_width_) {
          monster.part_index = Phase::respawn;
          break;
        }
        at.x += monster.fly_velocity_x * step;
        // With velocity 100 and a step of 0.1 s, y rises by 10 - 1 = 9 and the velocity then drops
        // to 80. The position is moved first, as the formula uses the velocity at the step's
        // start.
        at.y += monster.fly_velocity_y * step + 0.5F * monster.fly_acc_y * step * step;
        monster.fly_velocity_y += monster.fly_acc_y * step;
        // Lands and takes off again on the same arc.
        if (at.y <= MONSTER_END_Y) monster.fly_velocity_y = monster.initial_fly_velocity_y;
        role.SetPosition(at.x, at.y);
        break;
      case Phase::respawn:
        role.SetShadowPosition(at.x, at.y);
        monster.part_index = Phase::walking_in;
        LoadSingleMonsterRole(slot);
        break;
    }
  }
}

void MazeComponent::PlaySwordAnimation() {
  if (sword_frames_.empty()) return;
  if (!sword_) {
    sword_ = engine::Make<engine::Image>(services().engine);
    sword_->SetFrame(sword_frames_.front());
    sword_->SetAnchor({0.5F, 0.5F});
    sword_->SetPosition({MERCENARY_BEGIN_X + MERCENARY_INTERVAL, MERCENARY_BEGIN_Y + 30});
    root_->AddChild(sword_, NumberOf(Z::sword));
  }
  // Monsters share one blade: a second arrival restarts the swing instead of running two at once.
  sword_->StopAction(kSwordAction);
  sword_->RunAction(engine::action::Animate(sword_frames_, kBladeFrameTime), kSwordAction);
}

void MazeComponent::LoadAllMercenaryRoles() {
  const Troop& troop = *mirrors().troop;
  const Formation& members = troop.GetFormationMercenaryList(troop.GetClientFormationId());
  mercenary_images_.clear();
  for (const Mercenary& member : members) {
    // A vacant place is kept as an empty name, so that an index here is still the member's place
    // in the formation.
    mercenary_images_.push_back(member && member->template_info ? member->template_info->sprite : std::string());
  }
  exploring_mercenary_num_ = static_cast<int>(mercenary_images_.size());
  // Members past the shown ones wait as a bench at the end of mercenary_images_.
  show_exploring_mercenary_num_ = std::min(exploring_mercenary_num_, SHOW_MERCENARY_MAX_NUM);
  for (int slot = 0; slot < SHOW_MERCENARY_MAX_NUM; ++slot) {
    MazeRole& role = mercenary_roles_[slot];
    if (slot >= show_exploring_mercenary_num_) {
      mercenary_sprites_[slot]->SetVisible(false);
      shadows_[slot]->SetVisible(false);
      continue;
    }
    role.Init(mercenary_sprites_[slot], mercenary_images_[slot], shadows_[slot]);
    const engine::Vec2 at = role.GetPosition();
    role.SetShadowPosition(at.x, at.y);
    role.WalkAnimation(3, 0.2);
  }
  start_random_mercenary_action_flag_ = true;
  action_time_ = services().engine.random().Int(RANDOM_MERCENARY_ACTION_MIN_TIME, RANDOM_MERCENARY_ACTION_MAX_TIME);
  load_mercenary_flag_ = true;
}

// Starts the next wait even when nobody is on the bench; otherwise a shown member turns round and
// a benched one takes the slot.
void MazeComponent::CreateMercenaryAction() {
  engine::Random& random = services().engine.random();
  calc_mercenary_action_time_ = 0;
  action_time_ = random.Int(RANDOM_MERCENARY_ACTION_MIN_TIME, RANDOM_MERCENARY_ACTION_MAX_TIME);
  if (exploring_mercenary_num_ <= SHOW_MERCENARY_MAX_NUM) return;
  const int slot = random.Int(0, SHOW_MERCENARY_MAX_NUM - 1);
  const int bench = random.Int(SHOW_MERCENARY_MAX_NUM, exploring_mercenary_num_ - 1);
  mercenary_roles_[slot].TurnAroundAnimation(TURN_AROUNG_TIME, false, [this, slot, bench] {
    // The formation may have changed since the turn began.
    if (bench >= static_cast<int>(mercenary_images_.size())) return;
    MazeRole& role = mercenary_roles_[slot];
    role.Init(mercenary_sprites_[slot], mercenary_images_[bench]);
    role.WalkAnimation(3, 0.2);
    // Keeps the names in step with the screen: when D from the bench replaces A, D's name moves to
    // the slot and A's to the bench, from where A can return.
    std::swap(mercenary_images_[slot], mercenary_images_[bench]);
  });
}

void MazeComponent::Update(double dt) {
  if (load_bg_flag_) UpdateMazeBgPos();
  if (load_monster_flag_) UpdateMonsterPos(dt);
  for (int slot = 0; slot < show_exploring_mercenary_num_; ++slot) mercenary_roles_[slot].Update(dt);
  // Set by LoadAllMercenaryRoles, so no swap is timed before a party is there.
  if (!start_random_mercenary_action_flag_) return;
  calc_mercenary_action_time_ += dt;
  if (calc_mercenary_action_time_ >= action_time_) CreateMercenaryAction();
}

}  // namespace game
