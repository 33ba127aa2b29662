/*
 * Plays the lessons on an overlay above the game. Trigger picks a lesson by asking the conditions,
 * Show starts its first frame, and Update then runs the fade and the steps and moves on through
 * Forward. Taps and server messages merely raise a flag that Update acts on. Init must come first,
 * since it builds the nodes that the steps share and binds the lessons kept for the run. The
 * current frame and steps are held as raw pointers into those lessons, so replacing the script
 * means dropping the pointers too.
 */
#include "scene/novice/novice_sub_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/adventure.h"
#include "logic/login.h"
#include "logic/mining.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "scene/scene_manager.h"
#include "util/services.h"

namespace game {
namespace {

using client_constants::NOVICE_TRIGGER_TYPE;
using client_constants::NOVICE_TYPE;

// The words of a speech are placed from this point as well as the box, because they are not a
// child of the box's skeleton.
constexpr engine::Vec2 kDialoguePlace{320, -8};
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;

// The mask's swing from one darkness and hole to the next: a short dip, then past the target and back.
double Swing(double u) { return 1.01 * std::exp(-std::pow(1.2 * u - 1.5, 4)) - 0.15 * std::sin(6.28 * u); }

}  // namespace

void NoviceSubScene::Init() {
  SetRootNode(engine::Make<engine::Node>(engine()));
  SetName("novice_sub_scene");
  engine::Node& overlay = root();

  black_node_ = engine::Make<engine::Veil>(engine());
  black_node_->SetAnchor({0, 0});
  black_node_->SetSize({kDesignWidth, kDesignHeight});
  black_node_->SetTouchEnabled(false);
  DrawMask(0.7F);
  mask_node_ = engine::Make<engine::Image>(engine(), "ui/novice_mask.png");
  if (mask_node_->frame().texture) raw_mask_ = {mask_node_->frame().rect.width, mask_node_->frame().rect.height};
  // The veil takes its hole from this node, so resizing or moving `mask_node_` inside it reshapes
  // the hole.
  auto hole = engine::Make<engine::Node>(engine());
  hole->AddChild(mask_node_);
  black_node_->SetHole(hole);
  overlay.AddChild(black_node_, 0);
  // The same picture over the hole, whole: its shade deepens towards the rim, so that the hole's edge is soft.
  fuzzy_node_ = engine::Make<engine::Image>(engine(), "ui/novice_mask.png");
  fuzzy_node_->SetName("lesson_hole");
  overlay.AddChild(fuzzy_node_, 0);
  mask_node_->SetVisible(false);
  fuzzy_node_->SetVisible(false);

  gesture_ = services().skeleton_manager.GetNode("novice_gesture");
  gesture_->SetName("lesson_pointer");
  talker_ = services().skeleton_manager.GetNode("novice_talker");
  dialogue_ = services().skeleton_manager.GetNode("novice_dialogue");
  mercenary_img_ = engine::Make<engine::Image>(engine());
  // Layers rise from the mask at 0 through the pointer, talker and portrait at 1 and the speech
  // box at 2 to the words at 3, so text is never covered by its box.
  for (const auto& skeleton : {gesture_, talker_}) {
    skeleton->SetVisible(false);
    overlay.AddChild(skeleton, 1);
  }
  talker_->SetPosition({0, 0});
  mercenary_img_->SetVisible(false);
  overlay.AddChild(mercenary_img_, 1);
  dialogue_->SetVisible(false);
  dialogue_->SetPosition(kDialoguePlace);
  overlay.AddChild(dialogue_, 2);

  engine::TextStyle style;
  style.font = client_constants::FONT_FACE::cn;
  style.size = 28;
  text1_ = engine::Make<engine::Text>(engine(), "", style);
  text1_->SetName("text1");
  text1_->SetTextColor(engine::Color::Rgb(0xffffff));
  // The pointer's words also stand on a clear mask, over whatever the screen shows.
  text1_->SetOutline({engine::kBlack, 3});
  text1_->SetAlign(engine::Align::kCenter, engine::Align::kCenter);
  text1_->SetFit(engine::Fit::kWrap);
  text2_ = engine::Make<engine::Text>(engine(), "", style);
  text2_->SetTextColor(engine::Color::Rgb(0x000000));
  text2_->SetAnchor({0, 0.5F});
  // The speech's lines run across the box, clear of its frame, and stop short of the arrow in its lower right
  // corner.
  text2_->SetWrapWidth(490);
  for (const auto& text : {text1_, text2_}) {
    text->SetVisible(false);
    overlay.AddChild(text, 3);
  }

  // A non-looping animation that has played out finishes the step that started it.
  const auto finish = [](NoviceStep*& step) {
    // Captures the member pointer itself, not its value, which is still null here. When an
    // animation ends, the callback therefore marks whichever step is current then.
    return [&step](const engine::AnimationEvent& event) {
      if (step != nullptr && !event.interrupted) step->is_finish = true;
    };
  };
  dialogue_->OnComplete(finish(cur_dialogue_step_));
  gesture_->OnComplete(finish(cur_animation_step_));
  talker_->OnComplete(finish(cur_talker_step_));

  root().SetVisible(false);
  cur_group_.reset();
  is_finish_ = false;
  can_swallow_touch_event_ = false;
  conditions_ = MakeConditions();
  // The cast gives null when nothing is kept yet, and the script is then loaded; a later player
  // takes over the lessons already read.
  lessons_ = std::dynamic_pointer_cast<NoviceLessons>(services().process.novice_lessons);
  if (!lessons_) LoadScript();
}

// Once in the run: the texts are those of the language of the moment, and "leader" becomes the template of
// the leader of the moment.
void NoviceSubScene::LoadScript() {
  const std::string file = "util/novice_data.json";
  lessons_ = std::make_shared<NoviceLessons>();
  services().process.novice_lessons = lessons_;
  groups() = ParseNoviceScript(file, engine().files().Require(file), i18n(), SceneManager::Of(context()).screens());
  Register();
  // A lesson without a condition cannot be started by Trigger. That is logged and does not stop
  // the load.
  for (const auto& [id, frames] : groups()) {
    if (!conditions_.contains(id)) services().logger.nslog(fmt::format("novice: lesson {} has no condition", id));
  }
}

void NoviceSubScene::Register() {
  const std::string leader = std::to_string(mirrors().troop->GetLeaderTempateId());
  for (auto& [id, frames] : groups()) {
    for (NoviceFrame& frame : frames) {
      for (NoviceStep& step : frame.steps) {
        // The word is overwritten in the kept record, so a later change of leader does not alter
        // it, and a second pass finds nothing to replace.
        if (step.type == NOVICE_TYPE::talker && step.mercenary_id == "leader") step.mercenary_id = leader;
      }
    }
  }
}

void NoviceSubScene::UseScript(NoviceScript script, std::map<int, Condition> conditions) {
  groups() = std::move(script);
  // Must precede playing: ShowPortrait converts the id with atoi, which would turn "leader" into
  // 0.
  Register();
  conditions_ = std::move(conditions);
  cur_group_.reset();
  // What pointed into the script it replaces: an animation still playing out must not finish a step of it.
  lesson_ = {};
  cur_dialogue_step_ = cur_animation_step_ = cur_talker_step_ = nullptr;
}

NoviceSubScene::Condition NoviceSubScene::FirstUseFeature(int feature_mark) {
  User& user = *mirrors().user;
  return Condition{NOVICE_TRIGGER_TYPE::first_use_feature, [&user, feature_mark](int mark) {
                     return mark == feature_mark &&
                            !user.GetPermanentMark(static_cast<rules::PERMANENT_MARK>(mark));
                   }};
}

// The keys are lesson numbers, and Trigger walks them in ascending order, so of two conditions
// that hold for one report the lower lesson starts.
std::map<int, NoviceSubScene::Condition> NoviceSubScene::MakeConditions() {
  std::map<int, Condition> conditions;
  const auto solve = [](int event_id) {
    return Condition{NOVICE_TRIGGER_TYPE::solve_event, [event_id](int reported) { return reported == event_id; },
                     event_id};
  };
  // Each pair is {lesson, event}: a report of event 1000010 starts lesson 5. Lessons 1, 16 and 17
  // have conditions of their own below.
  const std::pair<int, int> kSolveEvents[] = {
      {2, 1000001},  {3, 1000002},  {4, 1000005},  {5, 1000010},  {6, 1000013},  {7, 1000015},
      {8, 1000018},  {9, 1000008},  {10, 1000020}, {11, 1000003}, {12, 1000025}, {13, 1000030},
      {14, 1000031}, {15, 1000045}, {18, 1000006}, {19, 1000021}, {20, 1000035},
  };
  for (const auto& [lesson, event_id] : kSolveEvents) conditions.emplace(lesson, solve(event_id));
  Mirrors& game = mirrors();
  conditions.emplace(1, Condition{NOVICE_TRIGGER_TYPE::create_leader, [&game](int) {
                                    // Asking uses the flag up: the first call answers true and
                                    // clears it, so another report does not start the lesson
                                    // again.
                                    if (!game.user->IsJustCreateLeader()) return false;
                                    game.user->SetJustCreateLeader(false);
                                    return true;
                                  }});
  conditions.emplace(16, Condition{NOVICE_TRIGGER_TYPE::first_battle_failure, [&game](int) {
                                     // Tested before the mark is touched, so a defeat in another
                                     // area leaves the lesson available for a later one in area 1.
                                     if (game.adventure->cur_area_id() != 1) return false;
                                     if (game.user->GetPermanentMark(rules::PERMANENT_MARK::first_battle_failure))
                                       return false;
                                     game.user->SetPermanentMark(rules::PERMANENT_MARK::first_battle_failure);
                                     return true;
                                   }});
  conditions.emplace(17, Condition{NOVICE_TRIGGER_TYPE::first_discover_golem, [&game](int) {
                                     // The mark is set only once a golem has been discovered, and
                                     // from then on this condition answers false.
                                     if (!game.mining->is_discover_golem()) return false;
                                     if (game.user->GetPermanentMark(rules::PERMANENT_MARK::first_discover_golem))
                                       return false;
                                     game.user->SetPermanentMark(rules::PERMANENT_MARK::first_discover_golem);
                                     return true;
                                   }});
  return conditions;
}

bool NoviceSubScene::Trigger(NOVICE_TRIGGER_TYPE type, int parameter) {
  // Returns before any condition is asked, so no one-time mark is spent on a lesson that will not
  // play.
  if (services().process.AUTH_MODE || mirrors().login->IsAdmin()) return false;
  // NOLINTNEXTLINE(readability-use-anyofallof): the first lesson that fits starts.
  for (auto& [id, condition] : conditions_) {
    // The check has to come last because some checks set a mark when they answer true. Asked
    // earlier, one could use up its only chance for a lesson that the script does not hold.
    if (condition.type != type || !groups().contains(id) || !condition.check(parameter)) continue;
    // A lesson that shows is replaced as it stands: the new one's steps take the shared nodes over.
    cur_group_ = id;
    // Puts the index back to 1 and clears the current frame, so the first Forward sees no previous
    // frame and fades in from darkness 0. Until then AdvanceLesson has nothing to advance.
    lesson_ = {};
    is_finish_ = false;
    return true;
  }
  return false;
}

void NoviceSubScene::Show() {
  root().SetVisible(true);
  can_swallow_touch_event_ = true;
  if (!cur_group_) return;
  if (services().system.isTailand()) {
    const auto condition = conditions_.find(*cur_group_);
    // Only lessons started by a solved event carry an id; the others give 0 and are logged without
    // a number.
    const int event_id = condition == conditions_.end() ? 0 : condition->second.event_id;
    services().logger.nslog("novice triggered:" + (event_id != 0 ? std::to_string(event_id) : std::string()));
    if (event_id == 1000010) services().platform.reportAppsFlyer("5minutes", "");
    if (event_id == 1000020) services().platform.reportAppsFlyer("30minutes", "");
  }
  // After a Trigger this starts frame 1. Show called again in the middle of a lesson moves it to
  // the next frame, and after its last frame Forward answers true at once, so the overlay hides
  // again.
  is_finish_ = Forward();
  if (is_finish_) Hide();
}

void NoviceSubScene::Hide() {
  can_swallow_touch_event_ = false;
  // Cleared so that the next Show starts unfinished. `cur_group_` stays set, and it is the hidden
  // root that keeps Update idle.
  is_finish_ = false;
  // A talker that never left stays, and comes back with the overlay.
  root().SetVisible(false);
}

void NoviceSubScene::StopFrame() {
  if (lesson_.cur_steps == nullptr) return;
  for (NoviceStep& step : lesson_.cur_steps->steps) StopStep(step);
}

// Leaves the frame being played and starts the next. Answers true when there is none.
bool NoviceSubScene::Forward() {
  std::vector<NoviceFrame>& frames = groups().at(*cur_group_);
  // Comes before the test for the end, so that the last frame's pointer and words are cleared away
  // too.
  StopFrame();
  // The index counts from 1 and names the frame to start. With two frames, calls at 1 and 2 play
  // them, and the call at 3 reports the end.
  if (lesson_.cur_step_index > static_cast<int>(frames.size())) return true;
  NoviceFrame* previous = lesson_.cur_steps;
  NoviceFrame& frame = frames[lesson_.cur_step_index - 1];
  // The fade starts from the darkness of the frame being left, or from none for the first frame.
  lesson_.cur_alpha = previous ? previous->mask_info.alpha : 0;
  lesson_.next_alpha = frame.mask_info.alpha;
  lesson_.last_mask_info = previous ? &previous->mask_info : nullptr;
  lesson_.transition_time = frame.mask_info.transition_time;
  lesson_.delta_time = 0;
  lesson_.auto_play_next_step = frame.auto_play_next_step;
  lesson_.waiting_transition = frame.mask_info.waiting_transition;
  lesson_.cur_steps = &frame;
  // Uses up the request to move on; left set, it would skip through the following frames as soon
  // as each had faded in.
  enable_forward_ = false;
  ++lesson_.cur_step_index;
  lesson_.is_playing = false;
  lesson_.is_cur_step_finish = false;

  const NoviceMask& mask = frame.mask_info;
  // Without an earlier hole there is nothing to glide from, so the new one is put in place at once
  // or both pictures are hidden. Between two frames with holes, AdvanceLesson does the moving.
  if (previous == nullptr || !previous->mask_info.x) {
    if (mask.x) {
      SetMaskSize(*mask.x, mask.y.value_or(0), mask.width, mask.height, mask.padding);
    } else {
      mask_node_->SetVisible(false);
      fuzzy_node_->SetVisible(false);
    }
  }
  // A frame that waits for its transition gets its steps started by AdvanceLesson after the fade.
  if (!lesson_.waiting_transition) DoPlay();
  return false;
}

void NoviceSubScene::DoPlay() {
  lesson_.is_playing = true;
  for (NoviceStep& step : lesson_.cur_steps->steps) PlayStep(step);
}

void NoviceSubScene::Update(double elapsed) {
  if (!cur_group_ || !root().visible()) return;
  AdvanceLesson(elapsed);
  // Runs after AdvanceLesson, so a frame that finishes in this update can be left in it. The time
  // test is needed because the steps of an auto frame may finish while the mask is still fading.
  if (!is_finish_ && enable_forward_ && lesson_.delta_time >= lesson_.transition_time) is_finish_ = Forward();
  if (is_finish_) Hide();
}

void NoviceSubScene::AdvanceLesson(double elapsed) {
  NoviceFrame* frame = lesson_.cur_steps;
  if (frame == nullptr) return;
  if (lesson_.is_playing) {
    int finished = 0;
    for (NoviceStep& step : frame->steps) {
      UpdateStep(step);
      if (StepIsFinished(step)) ++finished;
    }
    // A frame without steps passes too, as 0 equals 0.
    if (finished == static_cast<int>(frame->steps.size())) {
      lesson_.is_cur_step_finish = true;
      if (lesson_.auto_play_next_step) enable_forward_ = true;
    }
  }
  lesson_.delta_time += elapsed;
  const NoviceMask& mask = frame->mask_info;
  if (lesson_.delta_time <= lesson_.transition_time) {
    // The factor leaves the range 0 to 1: it is about -0.02 a quarter of the way through and 1.04
    // at three quarters. Darkness is clamped because DrawMask casts it to a byte. The hole is not,
    // so one going from x 100 to 200 passes about 98 and then 204.
    const double p = Swing(lesson_.delta_time / lesson_.transition_time);
    DrawMask(
        static_cast<float>(std::clamp(lesson_.cur_alpha + (lesson_.next_alpha - lesson_.cur_alpha) * p, 0.0, 1.0)));
    const NoviceMask* last = lesson_.last_mask_info;
    if (last != nullptr && last->HasHole() && mask.HasHole()) {
      const auto tween = [p](float from, float to) { return static_cast<float>(from + (to - from) * p); };
      SetMaskSize(tween(*last->x, *mask.x), tween(*last->y, *mask.y), tween(last->width, mask.width),
                  tween(last->height, mask.height), mask.padding);
    }
    return;
  }
  // The curve does not end on exactly 1 and the last tween may fall short of the end, so the hole
  // is set to its exact place here.
  if (mask.HasHole()) SetMaskSize(*mask.x, *mask.y, mask.width, mask.height, mask.padding);
  // Reached with nothing playing when the frame held its steps back for the fade; DoPlay sets the
  // flag, so they start once.
  if (!lesson_.is_playing) DoPlay();
}

void NoviceSubScene::OnTouch() {
  audio().PlayEffect("click");
  if (is_finish_ || !cur_group_) return;
  // Steps take no notice of taps; the frame does.
  TapOrMessage();
}

void NoviceSubScene::OnRecvMsg(const std::string& /*name*/, const protocol::Message& /*content*/) {
  if (!cur_group_) return;
  TapOrMessage();
}

// A waiting frame that has finished and faded in moves on at a tap or a server message.
void NoviceSubScene::TapOrMessage() {
  // A tap that comes too early is dropped, not remembered. One that counts only raises the flag,
  // and the frame changes in the next Update instead of inside the touch or message handler.
  if (lesson_.is_cur_step_finish && !lesson_.auto_play_next_step && lesson_.delta_time >= lesson_.transition_time)
    enable_forward_ = true;
}

void NoviceSubScene::SetMaskSize(float x, float y, float width, float height, float padding) {
  const engine::Insets insets{padding, padding, padding, padding};
  // Both pictures get the same geometry, or the soft rim would no longer lie on the edge of the
  // hole.
  for (const auto& node : {fuzzy_node_, mask_node_}) {
    node->SetSlices(insets);
    node->SetSize({width, height});
    node->SetPosition({x, y});
    node->SetVisible(true);
  }
}

void NoviceSubScene::DrawMask(float alpha) {
  // Expects an alpha from 0 to 1: 0.6 gives 153, and a value outside would not fit the byte.
  black_node_->SetBackground(engine::Color::Rgb(0x000000, static_cast<uint8_t>(std::lround(alpha * 255))));
}

void NoviceSubScene::PlayStep(NoviceStep& step) {
  switch (step.type) {
    case NOVICE_TYPE::animation:
      gesture_->SetVisible(true);
      gesture_->SetPosition({step.x.value_or(0), step.y.value_or(0)});
      gesture_->SetAnimation(0, step.animation_name, step.is_loop);
      gesture_->SetRotation(step.rotation);
      cur_animation_step_ = &step;
      step.is_finish = step.is_loop;
      break;
    case NOVICE_TYPE::text:
      text1_->SetVisible(true);
      text1_->SetPosition({step.x.value_or(0), step.y.value_or(0)});
      text1_->SetSize({step.width, step.height});
      text1_->SetString(step.content);
      break;
    case NOVICE_TYPE::dialogue:
      dialogue_->SetVisible(true);
      dialogue_->SetAnimation(0, step.animation_name, step.is_loop);
      cur_dialogue_step_ = &step;
      // A loop has no end to wait for, so it counts as finished at once. For a single run this
      // clears the mark left by an earlier playing, since the records outlive the lesson.
      step.is_finish = step.is_loop;
      dialogue_->SetPosition(kDialoguePlace);
      text2_->SetVisible(true);
      text2_->SetString(step.content);
      // Places the words from the box's slot straight away, rather than leaving them where the
      // previous speech put them until the next update.
      UpdateStep(step);
      break;
    case NOVICE_TYPE::talker:
      talker_->SetVisible(true);
      talker_->SetAnimation(0, step.animation_name, step.is_loop);
      cur_talker_step_ = &step;
      step.is_finish = step.is_loop;
      ShowPortrait(step.mercenary_id);
      UpdateStep(step);
      break;
    // ParseStep fills `screen` for both opening kinds; a script built in code and given to
    // UseScript must do so itself.
    case NOVICE_TYPE::open_panel: OpenPanel(*step.screen); break;
    case NOVICE_TYPE::open_sub_scene: OpenSubScene(*step.screen); break;
    case NOVICE_TYPE::sim_levelup:
      if (const Mercenary& leader = mirrors().troop->GetLeader())
        mirrors().troop->AllocMercenaryExp(leader->instance_id, 1);
      break;
    case NOVICE_TYPE::sim_dig_block: mirrors().mining->DigOrCollectBlock(step.block_x, step.block_y); break;
    case NOVICE_TYPE::sim_battle:
      // Other battle types do nothing here, and the step still counts as finished.
      if (step.battle_type == rules::BATTLE_TYPE::vs_monster) mirrors().adventure->SolveEvent(step.event_id);
      break;
    case NOVICE_TYPE::sim_enter_maze: mirrors().adventure->EnterNextMaze(); break;
    case NOVICE_TYPE::sim_touch:
      if (!step.x || !step.y) break;
      // Converted as it plays: the window may have changed its size since the script was read.
      can_swallow_touch_event_ = false;
      // The overlay stops swallowing touches just for this call, so that the simulated one reaches
      // the control below, and takes them again afterwards.
      services().device.quelt().simTouch(engine().view().ToFrame({*step.x, *step.y}));
      can_swallow_touch_event_ = true;
      break;
    // Nothing to play: in a frame that is not auto, the server message arriving through OnRecvMsg
    // can move the lesson on.
    case NOVICE_TYPE::network_sync: break;
  }
}

void NoviceSubScene::StopStep(NoviceStep& step) {
  switch (step.type) {
    case NOVICE_TYPE::animation:
      gesture_->SetVisible(false);
      gesture_->ClearTrack(0);
      break;
    case NOVICE_TYPE::text: text1_->SetVisible(false); break;
    case NOVICE_TYPE::dialogue:
      dialogue_->SetVisible(false);
      dialogue_->ClearTrack(0);
      text2_->SetVisible(false);
      break;
    case NOVICE_TYPE::talker:
      // Without this mark the talker and portrait stay visible into the next frames, so one
      // speaker can stand through several speeches.
      if (step.hide_on_stop) {
        talker_->SetVisible(false);
        mercenary_img_->SetVisible(false);
      }
      talker_->ClearTrack(0);
      break;
    // The remaining kinds act on the game and put nothing on the overlay, so there is nothing to
    // take down.
    default: break;
  }
}

void NoviceSubScene::UpdateStep(NoviceStep& step) {
  if (step.type == NOVICE_TYPE::dialogue) {
    // The animation moves, scales and tints the words through this slot, so it is read again at
    // each update while the step plays.
    const engine::SlotTransform slot = dialogue_->GetSlotTransform("txt1");
    text2_->SetPosition({kDialoguePlace.x + slot.position.x, slot.position.y + kDialoguePlace.y});
    text2_->SetScale(slot.scale);
    text2_->SetColor(slot.color);
  } else if (step.type == NOVICE_TYPE::talker) {
    const engine::SlotTransform slot = talker_->GetSlotTransform("talker");
    // The portrait is a separate node, so the slot's offset is added to 320, half the design
    // width: a slot at x -100 puts it at 220.
    mercenary_img_->SetPosition({320 + slot.position.x, slot.position.y});
    mercenary_img_->SetScale(slot.scale * 2.0F);
    mercenary_img_->SetColor(slot.color);
  }
}

bool NoviceSubScene::StepIsFinished(const NoviceStep& step) {
  switch (step.type) {
    case NOVICE_TYPE::dialogue:
    // Only these two hold a frame back until their animation ends. A pointing gesture never does,
    // even when it does not loop.
    case NOVICE_TYPE::talker: return step.is_finish;
    default: return true;
  }
}

void NoviceSubScene::ShowPortrait(const std::string& mercenary_id) {
  const int template_id = std::atoi(mercenary_id.c_str());
  const rules::MercenaryRow* row = tables().mercenary_config.Find(template_id);
  // An unknown id or a row without a picture hides the portrait, so that the previous speaker's
  // face does not stay beside new words.
  if (row == nullptr || row->sprite.empty()) {
    mercenary_img_->SetVisible(false);
    return;
  }
  mercenary_img_->SetPicture(client_constants::MERCENARY_ROLE_IMG_PATH + row->sprite + ".png");
  mercenary_img_->SetVisible(true);
}

}  // namespace game
