/*
 * Sets the stage for a battle and clears it afterwards. `Init` builds what outlasts a battle: the
 * panel, the troops, the shadows and the texts. `Show` adds the sprites and skeletons of one
 * battle, `Play` hands the fragment its record, `Update` drives it frame by frame, and `Hide`
 * takes the battle's own nodes away. The order matters: `Play` uses the skeletons that `Show`
 * makes, and `Update` does nothing until there is a record.
 */
#include "scene/battle/replay_room.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/pictures.h"
#include "engine/skeleton/skeleton.h"
#include "logic/adventure.h"
#include "logic/arena.h"
#include "logic/ladder.h"
#include "logic/social.h"
#include "logic/troop.h"
#include "rules/battle_record.h"
#include "util/client_constants.h"

namespace game {
namespace {

namespace BATTLE = client_constants::BATTLE;
namespace BATTLE_BACKGROUND = client_constants::BATTLE_BACKGROUND;

constexpr engine::Vec2 kCentre{BATTLE::background_x, BATTLE::background_y};
// In seconds. At 30 frames a second the fragment gets 0.0167 of each 0.0333, so its timers run at
// half speed.
constexpr double kLongestFrame = 0.0166667;
// The backgrounds are drawn at half size: this shows their 320 x 578 pixels over the whole screen, with a
// margin for the shake on every side.
constexpr float kBackgroundScale = 2.05F;
// At the scale above this comes to 656 x 1184.9. Centred on 640 x 1136, it leaves 8 to spare at
// the left and right and about 24 above and below. A shake moves by up to half its amplitude, so a
// horizontal one of 16 just stays covered.
constexpr engine::Size kBackgroundRect{320, 578};
// The effect sheets are drawn at half size too.
constexpr float kRoleEffectScale = 2;

constexpr int kBackgroundZ = 0;
// The tint and the centre picture lie between the background and the figures, so the figures keep
// their own colours.
constexpr int kSceneColorZ = 1;
constexpr int kSceneEffectZ = 2;
constexpr int kRoleZ = 100;
constexpr int kRoleEffectZ = 297;
constexpr int kSkeletonZ = 298;
constexpr int kSkillNameZ = 299;
constexpr int kOverlayZ = 300;
constexpr float kSkillNameWidth = 260;
// A change of battle points rises at its side's edge and grows inwards; a very long one is drawn smaller
// rather than past the far edge, with this much of the screen to spare on either side.
constexpr float kNumberMargin = 10;
constexpr engine::Rect kNumberRoom{kNumberMargin, 0, 640 - 2 * kNumberMargin, 1136};

}  // namespace

ReplayRoom::~ReplayRoom() = default;

void ReplayRoom::Init() {
  MakeEventDispatcher();
  engine::Input& input = engine().input();
  // The overlay's controls listen on the room's own dispatcher, which the world scene makes current
  // while a battle shows.
  const std::shared_ptr<engine::Dispatcher> previous = input.dispatcher();
  input.SetDispatcher(GetEventDispatcher());

  SetRootNode(engine::Make<engine::Node>(engine()));
  ui_root_ = std::make_unique<BattlePanel>(context());
  ui_root_->Init();
  root().AddChild(ui_root_->GetRootNode(), kOverlayZ);
  left_troop_ = std::make_unique<BattleTroop>(BATTLE::left_troop_id, tables(), engine().random());
  right_troop_ = std::make_unique<BattleTroop>(BATTLE::right_troop_id, tables(), engine().random());

  scene_color_node_ = engine::Make<engine::Widget>(engine());
  scene_color_node_->SetName("scene_color");
  scene_color_node_->SetVisible(false);
  scene_color_node_->SetSize({BATTLE::background_width, BATTLE::background_height});
  scene_color_node_->SetAnchor({0.5F, 0.5F});
  scene_color_node_->SetPosition(kCentre);
  root().AddChild(scene_color_node_, kSceneColorZ);
  scene_effect_sprite_ = engine::Make<engine::Image>(engine());
  scene_effect_sprite_->SetPosition(kCentre);
  scene_effect_sprite_->SetVisible(false);
  root().AddChild(scene_effect_sprite_, kSceneEffectZ);

  // One batch of shadows under the figures of both sides.
  shadow_batch_ = engine::Make<engine::Node>(engine());
  root().AddChild(shadow_batch_, kRoleZ);
  // Enough for two full sides. `PlaceTroop` takes shadows from here in order and caps each side at
  // `kMaxRoles`, so it cannot run past the end.
  for (int i = 0; i < 2 * kMaxRoles; ++i) {
    shadow_nodes_.push_back(engine::Make<engine::Image>(engine(), "role/shadow.png"));
    shadow_nodes_.back()->SetVisible(false);
    shadow_batch_->AddChild(shadow_nodes_.back());
  }
  for (auto& text : skill_name_texts_) {
    text = engine::Make<engine::Text>(
        engine(), "", engine::TextStyle{.font = client_constants::FONT_FACE::cn, .size = 40, .letter_spacing = 2});
    // The first text is the left side's and the second the right's, as `ShowSkillName` expects.
    text->SetName(&text == &skill_name_texts_[0] ? "skill_name1" : "skill_name2");
    text->SetOutline({engine::kBlack, 3});
    text->SetTextColor({255, 224, 138});
    // Long names break in two rather than run off the screen.
    text->SetSize({kSkillNameWidth, 0});
    text->SetVisible(false);
    root().AddChild(text, kSkillNameZ);
  }
  result_text_ = engine::Make<engine::Text>(engine(), "", engine::TextStyle{.size = 44});
  result_text_->SetOutline({engine::Color::Rgb(0x4a2f22), 3});
  result_text_->SetVisible(false);
  root().AddChild(result_text_, kSkillNameZ);
  fragment_.Init();
  callback_ = nullptr;
  root().SetVisible(false);
  OnClick(ui_root_->skip_btn(), [this] { OnSkip(); });
  // Restored after the panel and the skip handler are made, so that they listen on the room's
  // dispatcher and whatever is built later does not.
  input.SetDispatcher(previous);
}

void ReplayRoom::Show(const event::ShowBattleRoom& battle) {
  Show(battle.battle_type, battle.data, battle.callback);
}

// Needs a `Hide` before the next `Show`: the sprites and skeletons made here are added to the
// root, and `Hide` is what takes them off.
void ReplayRoom::Show(rules::BATTLE_TYPE battle_type, int64_t data, std::function<void()> callback) {
  root().SetVisible(true);
  callback_ = std::move(callback);

  role_effect_sprite_ = engine::Make<engine::Image>(engine());
  role_effect_sprite_->SetName("role_effect");
  role_effect_sprite_->SetVisible(false);
  role_effect_sprite_->SetScale(kRoleEffectScale);
  root().AddChild(role_effect_sprite_, kRoleEffectZ);
  background_sprite_ = engine::Make<engine::Image>(engine());
  background_sprite_->SetPosition(kCentre);
  background_sprite_->SetScale(kBackgroundScale);
  root().AddChild(background_sprite_, kBackgroundZ);
  MakeSkeletons();

  std::vector<std::string> left_names;
  for (const Mercenary& mercenary : mirrors().troop->GetFormationMercenaryList()) {
    // Empty places in the formation are left out, so the figures are numbered without gaps.
    if (mercenary && mercenary->template_info) left_names.push_back(mercenary->template_info->sprite);
  }
  // One counter runs through both sides: with 5 figures on the left, they take shadows 0 to 4 and
  // the right starts at 5. Those left over are hidden, as an earlier battle may have used them.
  size_t next_shadow = 0;
  left_troop_->SetRoleNum(PlaceTroop(*left_troop_, left_names, false, next_shadow));
  left_troop_->UpdateFormation();
  right_troop_->SetRoleNum(PlaceTroop(*right_troop_, RightImageNames(battle_type, data), true, next_shadow));
  right_troop_->UpdateFormation();
  for (size_t i = next_shadow; i < shadow_nodes_.size(); ++i) shadow_nodes_[i]->SetVisible(false);

  for (auto& text : skill_name_texts_) text->SetVisible(false);
  result_text_->SetVisible(false);
  background_sprite_->SetPicture(BackgroundOf(battle_type));
  const engine::Rect whole = background_sprite_->frame().rect;
  background_sprite_->SetTextureRect({whole.x, whole.y, kBackgroundRect.width, kBackgroundRect.height});
  if (const auto& texture = background_sprite_->frame().texture) texture->SetFilter(engine::Filter::kNearest);

  // Must be read before the battle's music starts, or `Hide` would bring back the battle's own.
  old_music_ = audio().GetCurrentMusic();
  using enum rules::BATTLE_TYPE;
  audio().PlayMusic(battle_type == vs_monster ? "maze_battle"
                    : battle_type == vs_golem ? "mining_battle"
                                              : "arena_battle",
                    true);
  fragment_.Reset();
  battle_type_ = battle_type;
  data_ = data;
}

void ReplayRoom::MakeSkeletons() {
  SkeletonManager& skeletons = services().skeleton_manager;
  start_skeleton_ = skeletons.GetNode("battle", 1, true);
  start_skeleton_->SetPosition(kCentre);
  start_skeleton_->OnComplete([this](const engine::AnimationEvent& event) { OnStartComplete(event); });
  root().AddChild(start_skeleton_, kSkeletonZ);
  for (size_t i = 0; i < std::size(skill_skeletons_); ++i) {
    skill_skeletons_[i] = skeletons.GetNode("battle_skill", 1, i == 0);
    root().AddChild(skill_skeletons_[i], kSkeletonZ);
  }
  // The first skeleton carries the skill's name, the second the receiver's change of points and
  // the third the caster's.
  skill_name_tracker_ = SkeletonManager::CreateFocusTracker(skill_skeletons_[0], "skill_name");
  skill_bp1_tracker_ = SkeletonManager::CreateFocusTracker(skill_skeletons_[1], "hp");
  skill_bp2_tracker_ = SkeletonManager::CreateFocusTracker(skill_skeletons_[2], "hp");
}

// Answers how many figures stand, and moves `next_shadow` on by as many. Names past `kMaxRoles`
// are logged and dropped; the battle goes on without them.
int ReplayRoom::PlaceTroop(BattleTroop& troop, const std::vector<std::string>& image_names, bool flip,
                           size_t& next_shadow) {
  if (std::ssize(image_names) > kMaxRoles) {
    services().logger.println("battle: side " + std::to_string(troop.id()) + " has " +
                              std::to_string(image_names.size()) + " figures; the first 25 stand");
  }
  const auto count = std::min(image_names.size(), static_cast<size_t>(kMaxRoles));
  const std::shared_ptr<engine::Program> program = services().shader_manager.GetProgram("battle_role");
  for (size_t i = 0; i < count; ++i) {
    const auto sprite = engine::Make<engine::Image>(engine());
    root().AddChild(sprite, kRoleZ);
    BattleRole& role = troop.RoleAt(i);
    role.Init(sprite, image_names[i], shadow_nodes_[next_shadow++], program);
    role.CreateSpriteFrame(flip);
  }
  return static_cast<int>(count);
}

// What `data` means depends on the type: a monster's id for monsters and golems, the key of a
// rival in the arena, and nothing for a friend or a ladder player, whose rival is held by the
// mirror. If the opponent is not found the list is empty, and the battle plays with nobody on the
// right.
std::vector<std::string> ReplayRoom::RightImageNames(rules::BATTLE_TYPE battle_type, int64_t data) const {
  using enum rules::BATTLE_TYPE;
  switch (battle_type) {
    case vs_monster:
    case vs_golem: {
      const rules::MonsterRow* monster = tables().monster_config.Find(data);
      if (monster == nullptr) services().logger.println("battle: monster " + std::to_string(data) + " has no row");
      return monster ? monster->monster_sprites : std::vector<std::string>{};
    }
    case vs_friend: {
      const auto& rival = mirrors().social->GetRivalInfo();
      return rival ? RivalImageNames(rival->template_id_list) : std::vector<std::string>{};
    }
    case vs_ladder_player: {
      const auto& rival = mirrors().ladder->GetChallengingRivalInfo();
      return rival ? RivalImageNames(rival->template_id_list) : std::vector<std::string>{};
    }
    case vs_arena_player: {
      const RivalInfo* rival = mirrors().arena->GetSingleRivalInfo(static_cast<int>(data));
      return rival ? RivalImageNames(rival->template_id_list) : std::vector<std::string>{};
    }
  }
  return {};
}

// An id without a row is skipped without a log line, so the side just has one figure fewer.
std::vector<std::string> ReplayRoom::RivalImageNames(const std::vector<int>& template_ids) const {
  std::vector<std::string> names;
  for (const int id : template_ids) {
    if (const rules::MercenaryRow* row = tables().mercenary_config.Find(id)) names.push_back(row->sprite);
  }
  return names;
}

std::string ReplayRoom::BackgroundOf(rules::BATTLE_TYPE battle_type) const {
  if (battle_type == rules::BATTLE_TYPE::vs_golem) return BATTLE_BACKGROUND::At(BATTLE_BACKGROUND::kGolemBattle);
  if (battle_type == rules::BATTLE_TYPE::vs_monster) {
    // Outside a maze there is no scene to name, and the battle falls through to a random
    // background.
    if (const rules::AdventureMazeRow* maze = mirrors().adventure->cur_maze_template_info())
      return "res/battle_background/" + maze->scene + ".png";
  }
  // The backgrounds are numbered from 1, so the draw runs up to the size itself.
  const int last = static_cast<int>(BATTLE_BACKGROUND::kFiles.size());
  return BATTLE_BACKGROUND::At(engine().random().Int(1, last));
}

// A battle that cannot be replayed still goes through all of this. The reason travels with the
// record, and the fragment ends the battle with `is_winner` once the opening is over.
void ReplayRoom::Play(const std::string& property, const std::vector<int>& record, bool is_winner) {
  std::optional<std::string> broken;
  std::optional<rules::BattleProperty> sides = rules::ReadBattleProperty(property);
  if (!sides) {
    broken = "the property text \"" + property + "\" lacks a side's numbers";
    // Default numbers stand in, so the troops and the panel still have something to show.
    sides.emplace();
  }
  // A defense of -100 would make the divisor 0, and a lower one would turn it negative; -99 still
  // leaves 1. If both sides fail the test, the right side's reason is the one kept.
  for (const rules::BattleSide* side : {&sides->left, &sides->right}) {
    // Damage is divided by 100 plus the defense.
    if (side->properties.defense <= -100) broken = "a defense of " + std::to_string(side->properties.defense);
  }
  rules::TroopEntity& left = left_troop_->numbers();
  rules::TroopEntity& right = right_troop_->numbers();
  left.SetProperty(static_cast<double>(sides->left.battle_point), right, sides->left.properties);
  right.SetProperty(static_cast<double>(sides->right.battle_point), left, sides->right.properties);
  // The factors wait until both sides have their properties, as each side was given the other as
  // its opponent.
  left.CalcDamageFactor();
  right.CalcDamageFactor();

  scene_color_node_->SetVisible(false);
  fragment_.Play(record, std::move(broken));
  start_skeleton_->SetVisible(false);
  for (const auto& skeleton : skill_skeletons_) skeleton->SetVisible(false);
  is_winner_ = is_winner;
  // Comes last because the panel is handed the troops, whose numbers must be set by then.
  ui_root_->Show(battle_type_, data_, *left_troop_, *right_troop_);
}

void ReplayRoom::Update(double elapsed) {
  if (!GetRootNode() || !IsVisible() || !fragment_.has_record()) return;
  // A slow frame slows the replay down rather than skipping a part of it.
  elapsed = std::min(elapsed, kLongestFrame);
  // Loading first lets a new turn begin in the same frame.
  fragment_.LoadNextFragment(*this);
  fragment_.Update(elapsed, *this);
  FollowResultRibbon();
}

void ReplayRoom::FollowResultRibbon() {
  // The closing loop plays on track 1 while the result's first animation stays on track 0, so
  // track 1 counts when it has one. The prefix test then takes `win` and `win_end` alike.
  const std::string_view result = start_skeleton_->CurrentAnimation(1).empty()
                                      ? start_skeleton_->CurrentAnimation(0)
                                      : start_skeleton_->CurrentAnimation(1);
  const bool is_win = result.starts_with("win");
  result_text_->SetVisible(start_skeleton_->visible() && (is_win || result.starts_with("lose")));
  if (!result_text_->visible()) return;
  const engine::SlotTransform ribbon = start_skeleton_->GetSlotTransform("ribbon");
  result_text_->SetString(i18n().Get(is_win ? "battle_result_win" : "battle_result_lose"));
  result_text_->SetTextColor(is_win ? engine::Color{255, 243, 214} : engine::Color{200, 200, 210});
  result_text_->SetPosition(start_skeleton_->position() + ribbon.position + engine::Vec2{0, 4});
  // The text widens with the ribbon: at a ribbon scale of 1.2 it is drawn at 0.6 of its width, and
  // from 2 upwards at its full width.
  result_text_->SetScale({std::min(ribbon.scale.x / 2, 1.0F), 1});
  result_text_->SetOpacity(ribbon.opacity);
}

// Links the animations: the opening's end hides the skeleton, which the fragment waits for; a
// result's end starts its loop on track 1; and the loop's first round brings the leave button.
// Testing for round 1 keeps later rounds from showing it again.
void ReplayRoom::OnStartComplete(const engine::AnimationEvent& event) {
  if (event.animation == "start") {
    start_skeleton_->SetVisible(false);
    start_skeleton_->SetToSetupPose();
  } else if (event.animation == "win" || event.animation == "lose") {
    start_skeleton_->SetAnimation(1, event.animation + "_end", true);
  } else if ((event.animation == "win_end" || event.animation == "lose_end") && event.loops == 1) {
    ui_root_->ShowLeaveBtn();
  }
}

// The first press jumps to the server's result, and a press after the result asks for the room to
// be hidden.
void ReplayRoom::OnSkip() {
  scene_color_node_->SetVisible(false);
  if (role_effect_sprite_) role_effect_sprite_->SetVisible(false);
  if (fragment_.finished()) return graphic().DispatchEvent(event::HideBattleRoom{});
  // The bars keep what the replay had reached.
  fragment_.ServersWin(*this);
}

// Undoes `Show` and leaves alone what `Init` built, so the room can be shown again.
void ReplayRoom::Hide() {
  root().SetVisible(false);
  result_text_->SetVisible(false);
  if (old_music_) audio().PlayMusic(*old_music_, true);
  if (start_skeleton_) start_skeleton_->ClearTrack(1);
  for (BattleTroop* troop : {left_troop_.get(), right_troop_.get()}) {
    for (const auto& role : troop->roles()) role->Clear();
  }
  for (auto* sprite : {&role_effect_sprite_, &background_sprite_}) {
    if (*sprite) (*sprite)->RemoveFromParent();
    sprite->reset();
  }
  // The trackers were made from the skeletons, so they go first.
  skill_name_tracker_.reset();
  skill_bp1_tracker_.reset();
  skill_bp2_tracker_.reset();
  ReleaseSkeleton(start_skeleton_);
  for (auto& skeleton : skill_skeletons_) ReleaseSkeleton(skeleton);
  services().skeleton_manager.DestroyNode("battle");
  services().skeleton_manager.DestroyNode("battle_skill");
  fragment_.Reset();
  // Runs after the sprites are dropped, since pictures still in use would not be purged.
  engine().pictures().PurgeUnused();
  // Comes last, and `callback_` is emptied before the call. A callback that opens the next battle
  // thus finds the room cleared, and the callback it sets is not wiped.
  if (auto callback = std::exchange(callback_, nullptr)) callback();
}

void ReplayRoom::ReleaseSkeleton(std::shared_ptr<engine::Skeleton>& skeleton) {
  if (!skeleton) return;
  // The handler holds `this`, so it is taken off in case someone else still shares the skeleton.
  skeleton->OnComplete(nullptr);
  skeleton->RemoveFromParent();
  skeleton.reset();
}

void ReplayRoom::ShowSkillName(int troop_id, const std::string& text) {
  const bool is_left = troop_id == BATTLE::left_troop_id;
  engine::Text& label = *skill_name_texts_[is_left ? 0 : 1];
  // 345 degrees is 15 the other way, so the two names lean as mirror images.
  label.SetRotation(is_left ? 15 : 345);
  label.SetString(text);
  const engine::Vec2 at = is_left ? engine::Vec2{BATTLE::left_skill_name_x, BATTLE::left_skill_name_y}
                                  : engine::Vec2{BATTLE::right_skill_name_x, BATTLE::right_skill_name_y};
  skill_name_tracker_->Bind(is_left ? "left" : "right", at, skill_name_texts_[is_left ? 0 : 1],
                            {.opacity = true, .hides_when_done = true});
}

FocusTracker::Follow ReplayRoom::NumberFollow(bool is_left) {
  // The room spans x from 10 to 630, so both pins stand 20 inside its edges, the left at 30 and
  // the right at 610.
  return {.opacity = true, .pinned_x = is_left ? 30.0F : 610.0F, .hides_when_done = true, .within = kNumberRoom};
}

}  // namespace game
