/*
 * Steps a battle through its record as a state machine: `part_index_` names the part on show, and
 * `Update` runs it until its timers and figures are done. `LoadNextFragment` comes first in a
 * frame and acts when `fetch_next_fragment_` is set, which the end of the opening and `EndEffect`
 * do. Loading a turn settles its numbers; the parts then show them. The cast, hit and end effects
 * share one sprite, one timer and one list of frames, so each must be over before the next starts.
 */
#include "scene/battle/battle_fragment.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/render/pictures.h"
#include "engine/skeleton/skeleton.h"
#include "scene/battle/replay_room.h"
#include "util/client_constants.h"

namespace game {
namespace {

namespace BATTLE = client_constants::BATTLE;

constexpr engine::Vec2 kBackgroundHome{BATTLE::background_x, BATTLE::background_y};
// A skill's centre picture shows this much of its image, from the top left.
constexpr engine::Size kCenterPicSize{580, 444};

// Answers an offset of up to half the amplitude either way. With amplitude 10, a draw of 1 gives
// -4.9, 50 gives 0 and 100 gives 5.
double Jitter(engine::Random& random, int amplitude) { return (random.Int(1, 100) / 100.0 - 0.5) * amplitude; }

}  // namespace

void BattleFragment::Init() {
  part_index_ = FRAGMENT_PART::none;
  Reset();
}

// Without a record, `ReplayRoom::Update` returns before it reaches this object. The troop pointers
// are not owned; they point into the room.
void BattleFragment::Reset() {
  record_.reset();
  broken_.reset();
  caster_troop_id_ = 0;
  caster_ = receiver_ = nullptr;
  fetch_next_fragment_ = false;
}

// Nothing loads yet, because the request flag stays false until the opening animation is hidden. A
// `broken` reason waits for that first load too, so the opening plays even for a battle that
// cannot be replayed.
void BattleFragment::Play(std::vector<int> record, std::optional<std::string> broken) {
  record_ = std::move(record);
  broken_ = std::move(broken);
  turn_ = 0;
  finished_ = false;
  caster_troop_id_ = 0;
  caster_ = receiver_ = nullptr;
  fetch_next_fragment_ = false;
  role_effect_time_ = 0;
  scene_color_ = {1, 1, 1, 1};
  part_index_ = FRAGMENT_PART::battle_begin;
}

void BattleFragment::LoadNextFragment(ReplayRoom& room) {
  if (!fetch_next_fragment_ || !record_) return;
  fetch_next_fragment_ = false;
  if (broken_) return Fail(room, *broken_);

  const std::vector<int>& record = *record_;
  // The record is flat, a skill id and a dodge flag for each turn. `turn_` still counts the turns
  // already loaded, so after three turns the next pair is at 6 and 7.
  const auto at = static_cast<size_t>(2 * turn_);
  BattleTroop& left = room.left_troop();
  BattleTroop& right = room.right_troop();
  // The record ran out before a receiver fell, so the higher battle points win, and equal points
  // go to the left.
  if (at >= record.size()) {
    return left.numbers().cur_bp() >= right.numbers().cur_bp() ? LeftTroopWin(room) : RightTroopWin(room);
  }
  const int skill_id = record[at];
  const bool is_dodge = at + 1 < record.size() && record[at + 1] == 1;

  ++turn_;
  // The answer is compared by address, so `FirstCaster` must return one of the two objects it was
  // given. After the first turn the sides simply alternate.
  if (turn_ == 1) {
    caster_troop_id_ = &rules::FirstCaster(left.numbers(), right.numbers()) == &left.numbers()
                           ? BATTLE::left_troop_id
                           : BATTLE::right_troop_id;
  } else {
    caster_troop_id_ = caster_troop_id_ == BATTLE::left_troop_id ? BATTLE::right_troop_id : BATTLE::left_troop_id;
  }
  is_dodge_ = is_dodge;
  room.ui_root().UpdateTurn(turn_);

  const rules::ConfigManager& tables = room.tables();
  const rules::ActiveSkillRow* cast = tables.active_skill_config.Find(skill_id);
  if (cast == nullptr) return Fail(room, fmt::format("turn {} names skill {}, which has no row", turn_, skill_id));
  caster_ = caster_troop_id_ == BATTLE::left_troop_id ? &left : &right;
  receiver_ = caster_ == &left ? &right : &left;
  // The battle points change here, well before the panel shows them: the receiver's after the cast
  // action, the caster's after the receiver's reaction. Whoever reads `cur_bp` in between already
  // sees the turn's result.
  caster_->numbers().UseSkill(*cast, is_dodge_);

  // A copy looks like what it copied, but keeps its own name and its own tint.
  skill_ = cast;
  skill_name_ = cast->name;
  const rules::ActiveSkillRow* copied = receiver_->numbers().last_turn_skill();
  if (cast->effect_type == rules::ACTIVE_SKILL_EFFECT_TYPE::copy_skill && copied != nullptr) skill_ = copied;

  end_effect_id_ = skill_->end_effect;
  cast_effect_id_ = skill_->cast_effect;
  be_hitted_effect_id_ = skill_->be_hitted_effect;
  // A missing row here costs the shake alone, since a frequency of 0 turns it off. A missing scene
  // effect row, below, ends the battle.
  scene_action_ = skill_->scene_action != 0 ? tables.scene_action_config.Find(skill_->scene_action) : nullptr;
  vibration_duration_ = 0;
  vibration_freq_ = scene_action_ ? scene_action_->vibration_freq / 1000.0 : 0;
  scene_effect_id_ = cast->scene_effect;
  scene_effect_ = nullptr;
  if (scene_effect_id_ != 0) {
    scene_effect_ = tables.scene_effect_config.Find(scene_effect_id_);
    if (scene_effect_ == nullptr)
      return Fail(room,
                  fmt::format("skill {} names scene effect {}, which has no row", cast->ID, scene_effect_id_));
  }
  part_index_ = FRAGMENT_PART::load_scene_effect;
}

// Runs one part per call; a part that is done names the next, which starts on the following call.
// The figures and trackers advance in every part, so they keep moving after the result as well.
void BattleFragment::Update(double elapsed, ReplayRoom& room) {
  using enum FRAGMENT_PART;
  switch (part_index_) {
    case none: break;
    case battle_begin:
      part_index_ = play_battle_start_animation;
      room.start_skeleton_->SetToSetupPose();
      room.start_skeleton_->SetAnimation(0, "start", false);
      room.start_skeleton_->SetVisible(true);
      break;
    case play_battle_start_animation:
      // `ReplayRoom::OnStartComplete` hides the skeleton when the opening ends, and that is the
      // signal to load the first turn.
      if (!room.start_skeleton_->visible()) fetch_next_fragment_ = true;
      break;
    case load_scene_effect: LoadSceneEffect(room); break;
    case play_scene_effect: PlaySceneEffect(elapsed, room); break;
    case cast_effect: CastEffect(elapsed, room); break;
    case cast_action: CastAction(elapsed, room); break;
    case receiver_effect_and_action: ReceiverEffectAndAction(elapsed, room); break;
    case end_effect: EndEffect(elapsed, room); break;
    case battle_end:
      if (!room.left_troop().IsPlayAction() && !room.right_troop().IsPlayAction()) part_index_ = none;
      break;
  }
  room.left_troop().Update(elapsed);
  room.right_troop().Update(elapsed);
  room.skill_name_tracker_->Update();
  room.skill_bp1_tracker_->Update();
  room.skill_bp2_tracker_->Update();
  CheckActions(room);
}

void BattleFragment::LoadSceneEffect(ReplayRoom& room) {
  engine::Image& picture = *room.scene_effect_sprite_;
  if (scene_effect_ != nullptr) {
    // Red sits in the highest of the three bytes: 0xFF8000 gives 1, about 0.5 and 0. The alpha of
    // 1 is replaced when the tint is drawn.
    const uint32_t rgb = scene_effect_->target_color;
    scene_color_ = {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, 1};
    color_fade_in_remain_time_ = scene_effect_->color_fade_in_time / 1000.0;
    color_fade_out_remain_time_ = scene_effect_->color_fade_out_time / 1000.0;
    pic_fade_in_remain_time_ = scene_effect_->pic_fade_in_time / 1000.0;
    pic_wait_remain_time_ = scene_effect_->pic_wait_time / 1000.0;
    pic_fade_out_remain_time_ = scene_effect_->pic_fade_out_time / 1000.0;
    if (!scene_effect_->center_pic.empty()) {
      picture.SetPicture("res/effect/" + scene_effect_->center_pic + ".png");
      const engine::Rect whole = picture.frame().rect;
      picture.SetTextureRect({whole.x, whole.y, kCenterPicSize.width, kCenterPicSize.height});
      picture.SetOpacity(0);
      picture.SetVisible(true);
    }
  } else {
    // With all timers at 0, `PlaySceneEffect` passes in one call and does not touch the scene
    // effect, which is null here.
    color_fade_in_remain_time_ = color_fade_out_remain_time_ = 0;
    pic_fade_in_remain_time_ = pic_wait_remain_time_ = pic_fade_out_remain_time_ = 0;
    picture.SetVisible(false);
  }
  room.ShowSkillName(caster_troop_id_, skill_name_);
  part_index_ = FRAGMENT_PART::play_scene_effect;
}

// The tint and the picture fade side by side, while the picture's own three phases follow one
// another. A timer starts above 0 only if its time in the row does, so no division here is by 0.
void BattleFragment::PlaySceneEffect(double elapsed, ReplayRoom& room) {
  if (color_fade_in_remain_time_ > 0) {
    color_fade_in_remain_time_ -= elapsed;
    // With 200 ms in all, 0.05 s left and a `color_alpha` of 0.6, the alpha is 0.6 * (1 - 50 /
    // 200) = 0.45. The last step can take the timer below 0, hence the cap.
    DrawSceneColor(room, std::min(scene_effect_->color_alpha *
                                      (1 - color_fade_in_remain_time_ * 1000 / scene_effect_->color_fade_in_time),
                                  1.0));
  }
  engine::Image& picture = *room.scene_effect_sprite_;
  if (pic_fade_in_remain_time_ > 0) {
    pic_fade_in_remain_time_ -= elapsed;
    const double opacity = std::min(
        scene_effect_->pic_alpha * (1 - pic_fade_in_remain_time_ * 1000 / scene_effect_->pic_fade_in_time), 1.0);
    picture.SetOpacity(static_cast<float>(std::max(opacity, 0.0) * 255));
  } else if (pic_wait_remain_time_ > 0) {
    pic_wait_remain_time_ -= elapsed;
  } else if (pic_fade_out_remain_time_ > 0) {
    pic_fade_out_remain_time_ -= elapsed;
    const double opacity = std::max(
        scene_effect_->pic_alpha * pic_fade_out_remain_time_ * 1000 / scene_effect_->pic_fade_out_time, 0.0);
    picture.SetOpacity(static_cast<float>(std::min(opacity, 1.0) * 255));
  }
  // The fade-out timer is not touched until the picture's fade-in and wait are spent, so while it
  // is above 0 the picture still has something to show.
  if (pic_fade_out_remain_time_ > 0 || color_fade_in_remain_time_ > 0) return;
  // The tint stays on the screen until the caster's action is over.
  picture.SetVisible(false);
  role_effect_time_ = cast_effect_id_ != 0 ? CreateRoleEffect(room, cast_effect_id_, caster_->effect_point()) : 0;
  part_index_ = FRAGMENT_PART::cast_effect;
}

void BattleFragment::CastEffect(double elapsed, ReplayRoom& room) {
  UpdateRoleEffect(elapsed, room);
  if (role_effect_time_ > 0) return;
  // The part is set before the action starts, because `StartAction` may fail the battle and set
  // `battle_end`; the other order would overwrite that. `CastAction` keeps the same order.
  part_index_ = FRAGMENT_PART::cast_action;
  StartAction(room, *caster_, skill_->cast_action);
  room.role_effect_sprite_->SetVisible(false);
}

void BattleFragment::CastAction(double elapsed, ReplayRoom& room) {
  if (color_fade_out_remain_time_ > 0 && scene_effect_ != nullptr) {
    color_fade_out_remain_time_ -= elapsed;
    DrawSceneColor(room, std::max(scene_effect_->color_alpha * color_fade_out_remain_time_ * 1000 /
                                      scene_effect_->color_fade_out_time,
                                  0.0));
  }
  // The action's end decides, not the fade: whatever is left of the tint is dropped then.
  if (caster_->IsPlayAction()) return;
  ClearSceneColor(room);
  if (be_hitted_effect_id_ != 0 && !is_dodge_) {
    role_effect_time_ = CreateRoleEffect(room, be_hitted_effect_id_, receiver_->effect_point());
  } else {
    room.role_effect_sprite_->SetVisible(false);
    role_effect_time_ = 0;
  }
  if (is_dodge_) room.ShowSkillName(receiver_->id(), room.i18n().Get("battle_dodge"));
  const BattlePanel::BattlePointChange change =
      room.ui_root().UpdateBattlePoint(receiver_->id(), receiver_->numbers().cur_bp());
  // The two changes of a turn have a tracker each, so the caster's number can start while the
  // receiver's is still on the screen.
  room.skill_bp1_tracker_->Bind("hp", change.anchor, change.label ? engine::Share(*change.label) : nullptr,
                                ReplayRoom::NumberFollow(change.is_left));
  part_index_ = FRAGMENT_PART::receiver_effect_and_action;
  StartAction(room, *receiver_, is_dodge_ ? skill_->dodge_action : skill_->be_hitted_action);
}

void BattleFragment::ReceiverEffectAndAction(double elapsed, ReplayRoom& room) {
  if (!is_dodge_ && scene_action_ != nullptr && vibration_freq_ > 0) {
    vibration_duration_ += elapsed;
    if (vibration_duration_ >= vibration_freq_) {
      vibration_duration_ = 0;
      engine::Random& random = room.engine().random();
      const double vx = Jitter(random, scene_action_->vibration_x);
      const double vy = Jitter(random, scene_action_->vibration_y);
      // The offset is taken from the home point and not from the last position, so shakes do not
      // add up and the background cannot wander off.
      room.background_sprite_->SetPosition(kBackgroundHome +
                                           engine::Vec2{static_cast<float>(vx), static_cast<float>(vy)});
    }
  }
  UpdateRoleEffect(elapsed, room);
  if (receiver_->IsPlayAction() || role_effect_time_ > 0) return;
  part_index_ = FRAGMENT_PART::end_effect;
  if (end_effect_id_ != 0) {
    role_effect_time_ = CreateRoleEffect(room, end_effect_id_, caster_->effect_point());
  } else {
    room.role_effect_sprite_->SetVisible(false);
    role_effect_time_ = 0;
  }
  const BattlePanel::BattlePointChange change =
      room.ui_root().UpdateBattlePoint(caster_->id(), caster_->numbers().cur_bp());
  room.skill_bp2_tracker_->Bind("hp", change.anchor, change.label ? engine::Share(*change.label) : nullptr,
                                ReplayRoom::NumberFollow(change.is_left));
}

void BattleFragment::EndEffect(double elapsed, ReplayRoom& room) {
  room.background_sprite_->SetPosition(kBackgroundHome);
  UpdateRoleEffect(elapsed, room);
  if (role_effect_time_ > 0) return;
  // A receiver who is down ends the battle even if the record has turns left, and the caster's
  // side wins.
  if (receiver_->numbers().cur_bp() <= 0) {
    return caster_->is_left() ? LeftTroopWin(room) : RightTroopWin(room);
  }
  fetch_next_fragment_ = true;
  part_index_ = FRAGMENT_PART::none;
}

// The left side is the player's own, so this is the result with the win music. `OnStartComplete`
// in the room picks up the animation's end and leads on to the leave button. `RightTroopWin`
// mirrors all of it.
void BattleFragment::LeftTroopWin(ReplayRoom& room) {
  room.left_troop().PlayVictoryAction();
  room.right_troop().PlayDeathAction();
  room.audio().PlayMusic("battle_win");
  room.start_skeleton_->SetVisible(true);
  room.start_skeleton_->SetAnimation(0, "win", false);
  part_index_ = FRAGMENT_PART::battle_end;
  // A skip can come between two turns, when a request is pending; clearing it keeps another turn
  // from loading over the result.
  fetch_next_fragment_ = false;
  finished_ = true;
}

void BattleFragment::RightTroopWin(ReplayRoom& room) {
  room.right_troop().PlayVictoryAction();
  room.left_troop().PlayDeathAction();
  room.audio().PlayMusic("battle_lose");
  room.start_skeleton_->SetVisible(true);
  room.start_skeleton_->SetAnimation(0, "lose", false);
  part_index_ = FRAGMENT_PART::battle_end;
  fetch_next_fragment_ = false;
  finished_ = true;
}

void BattleFragment::ServersWin(ReplayRoom& room) { room.is_winner() ? LeftTroopWin(room) : RightTroopWin(room); }

// Clears what a half-played part left on the screen, since no later part will run to do it.
void BattleFragment::Fail(ReplayRoom& room, const std::string& why) {
  room.services().logger.println("battle: " + why + "; the server's winner stands");
  ClearSceneColor(room);
  room.role_effect_sprite_->SetVisible(false);
  room.scene_effect_sprite_->SetVisible(false);
  room.background_sprite_->SetPosition(kBackgroundHome);
  role_effect_time_ = 0;
  // A final action that lacks its row only ends the figures' show.
  if (!finished_) ServersWin(room);
}

void BattleFragment::StartAction(ReplayRoom& room, BattleTroop& troop, int action_id) {
  troop.SetAction(action_id);
  troop.StartPlayAction();
  CheckActions(room);
}

// Answers false once it has failed the battle, and stops at that troop, since the result may have
// given both sides new actions.
bool BattleFragment::CheckActions(ReplayRoom& room) {
  for (BattleTroop* troop : {&room.left_troop(), &room.right_troop()}) {
    if (const std::optional<int> missing = troop->TakeMissingAction()) {
      Fail(room, fmt::format("action {} has no row", *missing));
      return false;
    }
  }
  return true;
}

void BattleFragment::DrawSceneColor(ReplayRoom& room, double alpha) {
  const auto channel = [](double value) { return engine::Color::Channel(static_cast<float>(value * 255)); };
  scene_color_[3] = alpha;
  room.scene_color_node_->SetVisible(true);
  room.scene_color_node_->SetBackground(
      {channel(scene_color_[0]), channel(scene_color_[1]), channel(scene_color_[2]), channel(alpha)});
}

void BattleFragment::ClearSceneColor(ReplayRoom& room) { room.scene_color_node_->SetVisible(false); }

// Sets up the shared sprite and also stores the length in `role_effect_time_`. An id without a row
// does not fail the battle: the 0 lets the waiting part move on.
double BattleFragment::CreateRoleEffect(ReplayRoom& room, int effect_id, engine::Vec2 at) {
  const rules::RoleEffectRow* row = room.tables().role_effect_config.Find(effect_id);
  if (row == nullptr) return role_effect_time_ = 0;
  engine::Image& sprite = *room.role_effect_sprite_;
  const engine::Frame sheet = room.engine().pictures().Get("res/effect/" + row->sprite + ".png");
  if (sheet.texture) sheet.texture->SetFilter(engine::Filter::kNearest);
  // A zero in the table counts as one, so the sheet's size is not divided by 0 and `frames_` holds
  // at least one cell.
  const int columns = std::max(row->frame_col, 1);
  const int rows = std::max(row->frame_row, 1);
  const float width = sheet.rect.width / static_cast<float>(columns);
  const float height = sheet.rect.height / static_cast<float>(rows);
  frames_.clear();
  // Cells are cut row by row: a 400 x 200 sheet of 4 columns and 2 rows gives cells of 100 x 100,
  // and `frames_[5]` starts at 100, 100.
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j)
      frames_.push_back({static_cast<float>(j) * width, static_cast<float>(i) * height, width, height});
  }
  sprite.SetFrame(sheet);
  sprite.SetTextureRect(frames_.front());
  effect_frame_index_ = 0;
  effect_time_per_frame_ = row->frame_speed / 1000.0;
  role_effect_time_delta_ = 0;
  sprite.SetPosition(at);
  sprite.SetVisible(true);
  if (!row->sound_effect.empty()) room.audio().PlayEffect(row->sound_effect);
  // `frame_speed` is in milliseconds per frame, so 50 with 8 frames lasts 0.4 s. If `frame_num`
  // exceeds the number of cells, `UpdateRoleEffect` holds the last one.
  return role_effect_time_ = row->frame_speed * row->frame_num / 1000.0;
}

void BattleFragment::UpdateRoleEffect(double elapsed, ReplayRoom& room) {
  if (role_effect_time_ <= 0) return;
  role_effect_time_ -= elapsed;
  role_effect_time_delta_ += elapsed;
  if (role_effect_time_ <= 0) {
    room.role_effect_sprite_->SetVisible(false);
  } else if (role_effect_time_delta_ > effect_time_per_frame_) {
    // The counter restarts at 0 and drops the excess, so a cell lasts a whole number of calls: at
    // 40 ms per cell and 16.7 ms per call, it changes on every third.
    role_effect_time_delta_ = 0;
    effect_frame_index_ = std::min(effect_frame_index_ + 1, frames_.size() - 1);
    room.role_effect_sprite_->SetTextureRect(frames_[effect_frame_index_]);
  }
}

}  // namespace game
