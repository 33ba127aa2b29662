/*
 * Turns touches into clicks through replaceable hooks, and adds anchor geometry, timers,
 * action-built effects and numbered picture names. A touch runs from the dispatcher listener
 * through the hit test, which stores its start, to the began hook, which arms the click; a move
 * that strays too far disarms it, and an end while armed fires `onClicked`. `enable_`, `initpos_`
 * and `mask_` carry that state, and the springy press in `scaleTo` reads them again before its
 * late click. No touch arrives until `setEnableTouch` is on, and the content box holds zeros until
 * a border setter or `space` has run.
 */
#include "lib/q_widget.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/pictures.h"
#include "engine/render/view.h"
#include "engine/scene/action.h"
#include "engine/widget/image.h"
#include "lib/guide_manager.h"
#include "util/audio_manager.h"
#include "util/format.h"
#include "util/shader_manager.h"

namespace game {

using engine::Touch;
using engine::Vec2;

namespace {

// Which of the three columns of an edge table an anchor falls in: its near side, its middle, or
// its far side. Only the named anchors count; any other is the far side.
enum class Side { kNear, kMiddle, kFar };

// The match is exact, with no tolerance, so an anchor worked out by arithmetic may miss a named
// one by a rounding error.
bool Is(Vec2 anchor, Vec2 named) { return QWidget::pointEqual(anchor, named); }

// An anchor of {0.25, 0} matches no name and so lands on the far side, although it lies nearer the
// left edge.
Side Horizontal(Vec2 anchor) {
  if (Is(anchor, QWidget::ANCHOR_TOPLEFT) || Is(anchor, QWidget::ANCHOR_BOTTOMLEFT) ||
      Is(anchor, QWidget::ANCHOR_LEFTCENTER)) {
    return Side::kNear;
  }
  if (Is(anchor, QWidget::ANCHOR_TOPCENTER) || Is(anchor, QWidget::ANCHOR_BOTTOMCENTER) ||
      Is(anchor, QWidget::ANCHOR_CENTER)) {
    return Side::kMiddle;
  }
  return Side::kFar;
}

// Near means the top here, since y grows upwards and the named top anchors have y = 1.
Side Vertical(Vec2 anchor) {
  if (Is(anchor, QWidget::ANCHOR_TOPLEFT) || Is(anchor, QWidget::ANCHOR_TOPRIGHT) ||
      Is(anchor, QWidget::ANCHOR_TOPCENTER)) {
    return Side::kNear;
  }
  if (Is(anchor, QWidget::ANCHOR_LEFTCENTER) || Is(anchor, QWidget::ANCHOR_RIGHTCENTER) ||
      Is(anchor, QWidget::ANCHOR_CENTER)) {
    return Side::kMiddle;
  }
  return Side::kFar;
}

}  // namespace

// The values fill `Fonts` by position, so their order must follow the order of its fields.
QWidget::Fonts QWidget::FontsFor(bool is_android) {
  if (is_android) return {"fonts/simhei.ttf", "fonts/simhei.ttf", "", "fonts/simhei.ttf", "fonts/simhei.ttf"};
  return {"fonts/simhei.ttf", "fonts/pangwa.TTF", "arial", "fonts/pangwa.TTF", "fonts/simhei.ttf"};
}

// Installs the default hooks. They capture `this` and work on its private state, so a replacement
// takes over the whole step, not just an addition to it.
QWidget::QWidget(engine::Engine& engine, engine::Size size) : Node(engine) {
  SetAnchor(DEFAULT_ANCHOR_POINT);
  SetSize(size);
  isTouchInNode = [this](const Touch& touch) {
    if (!visible() || !engine::Rect::Of(this->size()).Contains(ToLocal(touch.location))) return false;
    // `isCancelClickEvent` measures from this point. A replacement hit test cannot set it, so the
    // default stray check would then measure from an older start.
    initpos_ = touch.location;
    return true;
  };
  // Assigns and returns in one step: the click is armed and the touch is taken.
  onTouchBegan = [this](const Touch&) { return enable_ = true; };
  onTouchMoved = [this](const Touch& touch) {
    // `isCancelClickEvent` has already cleared `enable_` when it answers true, so the default end
    // hook called here does not click.
    if (isCancelClickEvent(touch)) engine::Notify(onTouchEnded, touch);
  };
  onTouchEnded = [this](const Touch&) {
    if (enable_) engine::Notify(onClicked);
  };
  onAccelerated = [this](double x, double y, double z, double timestamp) {
    this->engine().console().Print(
        fmt::format("accelerated: x = {} y = {} z = {} timestamp = {}", x, y, z, timestamp));
  };
  setFocus = [](bool) {};
  onGotFocus = [](engine::Node*, int) {};
  onLostFocus = [](engine::Node*, int) {};
}

void QWidget::setBorderTop(float top) {
  content_.top = top;
  space();
}

void QWidget::setBorderBottom(float bottom) {
  content_.bottom = bottom;
  space();
}

void QWidget::setBorderLeft(float left) {
  content_.left = left;
  space();
}

void QWidget::setBorderRight(float right) {
  content_.right = right;
  space();
}

void QWidget::setBorder(float top, float bottom, float left, float right) {
  content_.top = top;
  content_.bottom = bottom;
  content_.left = left;
  content_.right = right;
  space();
}

// Only the border setters call this, so call it yourself after a resize. For a size of 100 by 50
// with borders top 10, bottom 5, left 20 and right 10, the top left is {20, 40}, the bottom right
// {90, 5}, the inner size 70 by 35 and the centre {55, 22.5}.
void QWidget::space() {
  ContentBox& box = content_;
  box.topleft = {box.left, h() - box.top};
  box.topright = {w() - box.right, h() - box.top};
  box.bottomleft = {box.left, box.bottom};
  box.bottomright = {w() - box.right, box.bottom};
  box.width = w() - box.left - box.right;
  box.height = h() - box.top - box.bottom;
  // The mid-points are averages of corners, so the four corners must be set before this line.
  box.center = (box.bottomleft + box.topright) / 2.0F;
  box.topcenter = (box.topleft + box.topright) / 2.0F;
  box.bottomcenter = (box.bottomleft + box.bottomright) / 2.0F;
  box.leftcenter = (box.bottomleft + box.topleft) / 2.0F;
  box.rightcenter = (box.bottomright + box.topright) / 2.0F;
}

void QWidget::pos3d(float to_x, float to_y, int to_z) {
  SetPosition({to_x, to_y});
  SetZ(to_z);
}

void QWidget::cfg(float to_x, float to_y, float anchor_x, float anchor_y, float width, float height) {
  SetPosition({to_x, to_y});
  SetAnchor({anchor_x, anchor_y});
  SetSize({width, height});
}

// Only the origin goes through the world transform; the width and height are the node's own.
engine::Rect QWidget::getWorldRect() const {
  const Vec2 origin = ToWorld(Vec2{0, 0});
  return {origin.x, origin.y, w(), h()};
}

// Builds a throw-away image node just to read its size, so calling this often costs a node each
// time.
engine::Size QWidget::getResSize(const std::string& name) const {
  return engine::Make<engine::Image>(engine(), name)->size();
}

// Takes off the part of the width that lies left of the anchor: with x = 200 and a width of 100, a
// centred anchor gives 150 and a right-hand one 100.
float QWidget::left() const {
  switch (Horizontal(anchor())) {
    case Side::kNear: return x();
    case Side::kMiddle: return x() - w() / 2;
    case Side::kFar: return x() - w();
  }
  return x();
}

float QWidget::right() const {
  switch (Horizontal(anchor())) {
    case Side::kNear: return x() + w();
    case Side::kMiddle: return x() + w() / 2;
    case Side::kFar: return x();
  }
  return x();
}

// With y = 200 and a height of 40, a top anchor gives 200, a middle one 220 and a bottom one 240.
float QWidget::top() const {
  switch (Vertical(anchor())) {
    case Side::kNear: return y();
    case Side::kMiddle: return y() + h() / 2;
    case Side::kFar: return y() + h();
  }
  return y();
}

float QWidget::bottom() const {
  switch (Vertical(anchor())) {
    case Side::kNear: return y() - h();
    case Side::kMiddle: return y() - h() / 2;
    case Side::kFar: return y();
  }
  return y();
}

// A 40 by 20 area anchored top left at {100, 200} has the row {1, -1}, which gives {100 + 20, 200
// - 10} = {120, 190}.
Vec2 QWidget::center() const {
  // Each named anchor moves the point half the size towards the middle; the bottom centre and
  // any unnamed anchor take the default, half the height up.
  struct Row {
    Vec2 anchor;
    Vec2 halves;
  };
  constexpr Row kRows[] = {{ANCHOR_TOPLEFT, {1, -1}},   {ANCHOR_TOPRIGHT, {-1, -1}},   {ANCHOR_TOPCENTER, {0, -1}},
                           {ANCHOR_LEFTCENTER, {1, 0}}, {ANCHOR_RIGHTCENTER, {-1, 0}}, {ANCHOR_CENTER, {0, 0}},
                           {ANCHOR_BOTTOMLEFT, {1, 1}}, {ANCHOR_BOTTOMRIGHT, {-1, 1}}};
  Vec2 halves{0, 1};
  for (const Row& row : kRows) {
    if (Is(anchor(), row.anchor)) {
      halves = row.halves;
      break;
    }
  }
  return position() + halves * Vec2{w() / 2, h() / 2};
}

void QWidget::add(std::shared_ptr<engine::Node> child, int z, int tag) {
  // The tag goes on first, because the move below empties `child`. A null child is not allowed.
  child->SetTag(tag);
  AddChild(std::move(child), z);
}

void QWidget::removeInst() {
  if (inst_ == nullptr) return;
  // The local pointer keeps the node alive until it is detached, while `inst_` is already empty
  // for anything the removal calls.
  const std::shared_ptr<engine::Node> inst = std::move(inst_);
  inst_ = nullptr;
  inst->RemoveFromParent();
}

// Returns null when no scene is running, so callers must check.
engine::Node* QWidget::getDefaultContainer() const {
  engine::Node* scene = engine().stage().running_scene();
  if (scene == nullptr || scene->children().empty()) return scene;
  return scene->children().front().get();
}

std::shared_ptr<QWidget> QWidget::getRenderNode() {
  auto picture = std::make_shared<engine::Texture>(engine().DrawNode(*this, size()));
  auto copy = engine::Make<QWidget>(engine(), size());
  auto& image = copy->Add<engine::Image>();
  image.SetFrame(engine::Frame::Whole(std::move(picture)));
  // Anchored at its bottom left corner, the picture covers the copy exactly from the copy's local
  // origin.
  image.SetAnchor({0, 0});
  return copy;
}

void QWidget::gc() { engine().pictures().PurgeUnused(); }

void QWidget::gc2() {
  engine().console().Print("gc2()--------------");
  gc();
}

// An empty tick returns before the erase, so an existing timer of that name keeps running. A
// paused entry holds an empty subscription, yet `isScheduled` still answers true for it.
std::optional<int> QWidget::scheduleFunc(const std::string& name, engine::Scheduler::Tick tick, double interval,
                                         bool paused) {
  if (!tick) return std::nullopt;
  // `emplace` leaves an existing key alone, so without this erase the new timer would be dropped
  // and the old one kept.
  timers_.erase(name);
  // Ids run on across every area, so that one never names two entries.
  static int last_id = 0;
  const int id = ++last_id;
  timers_.emplace(
      name, Entry{id, paused ? engine::Subscription{} : engine().scheduler().Every(interval, std::move(tick))});
  return id;
}

// With `paused` set, a call still waiting is dropped and nothing replaces it; with empty work, the
// waiting call stays.
void QWidget::scheduleFuncOnce(std::function<void()> work, double delay, bool paused) {
  if (!work) return engine().console().Print("func is not Function");
  if (paused) {
    once_ = {};
    return;
  }
  once_ = engine().scheduler().After(delay, [this, work = std::move(work)]() mutable {
    // Taken out first, since dropping the timer drops this closure too, and the work may set another.
    const std::function<void()> run = std::move(work);
    // Fetched while the captured `this` still exists. Once `once_` is cleared the closure is gone,
    // so the lines after it may use locals only.
    engine::Console& console = engine().console();
    once_ = {};
    run();
    console.Print("countDown is end");
  });
}

void QWidget::setEnableTouch(bool on, bool swallow) {
  using engine::Claim;
  // Dropping the old listener first keeps a second switch-on from delivering each touch twice, and
  // lets the new `swallow` take effect.
  touch_listener_.Cancel();
  if (!on) return;
  touch_listener_ = engine().input().dispatcher()->AddTouchListener(*this, {[this, swallow](const Touch& touch) {
    if (touch.phase == engine::TouchPhase::kMoved) engine::Notify(onTouchMoved, touch);
    if (touch.phase == engine::TouchPhase::kEnded) engine::Notify(onTouchEnded, touch);
    if (touch.phase == engine::TouchPhase::kCancelled) engine::Notify(onTouchCancelled, touch);
    if (touch.phase != engine::TouchPhase::kBegan) return Claim::kPass;
    // This hook and `onTouchBegan` are called directly because their answers are needed, so
    // neither may be left empty: an empty `std::function` throws when called.
    if (!isTouchInNode(touch)) return Claim::kPass;
    // Sounds before `onTouchBegan` is asked, so a touch inside the area is heard even if that hook
    // then refuses it.
    if (touch_effect_ && touch_effect_player_ != nullptr) touch_effect_player_->PlayEffect(*touch_effect_);
    if (!onTouchBegan(touch)) return Claim::kPass;
    return swallow ? Claim::kSwallow : Claim::kShare;
  }});
}

// Keeps a bare pointer without owning the player, which must outlive every touch this widget can
// receive.
void QWidget::setOnTouchEffect(std::string sound, AudioManager& player) {
  touch_effect_ = std::move(sound);
  touch_effect_player_ = &player;
}

void QWidget::setEnableMultiTouch(bool on) {
  multi_touch_listener_.Cancel();
  if (!on) return;
  multi_touch_listener_ =
      engine().input().dispatcher()->AddMultiTouchListener(*this, [this](std::span<const Touch> touches) {
        if (touches.empty()) return;
        // The first finger's phase decides the hook for the whole batch; the empty check above
        // keeps `front` valid.
        switch (touches.front().phase) {
          case engine::TouchPhase::kBegan: engine::Notify(onTouchesBegan, touches); break;
          case engine::TouchPhase::kMoved: engine::Notify(onTouchesMoved, touches); break;
          case engine::TouchPhase::kEnded: engine::Notify(onTouchesEnded, touches); break;
          case engine::TouchPhase::kCancelled: break;
        }
      });
}

void QWidget::setEnableAccelerometer(bool on) {
  acceleration_listener_.Cancel();
  engine::Input& input = engine().input();
  // The switch sits on the engine's input, not on this widget, so turning it off here affects
  // other users of the accelerometer too.
  input.SetAccelerometerOn(on);
  if (!on) return;
  acceleration_listener_ =
      input.dispatcher()->AddAccelerationListener(*this, [this](const engine::Acceleration& a) {
        if (onAccelerated) onAccelerated(a.x, a.y, a.z, a.timestamp);
      });
}

// The closures look the hooks up as each event comes, so a hook may be set or replaced after this
// call.
void QWidget::setEnableNodeEvent(bool on) {
  if (!on) return;
  OnCleanup([this] { engine::Notify(onCleanup); });
  OnEnter([this] {
    engine::Notify(onEnter);
    engine::Notify(onEnterTransitionFinish);
  });
  OnExit([this] {
    engine::Notify(onExitTransitionStart);
    engine::Notify(onExit);
  });
}

// Each axis is tested alone: a stray of {59, 59} still counts as a click though it is about 83
// points long, while {60, 0} ends it.
bool QWidget::isCancelClickEvent(const Touch& touch) {
  const Vec2 strayed = touch.location - initpos_;
  if (std::abs(strayed.x) < TOUCH_MOVE_CANCELED_DIS && std::abs(strayed.y) < TOUCH_MOVE_CANCELED_DIS) return false;
  enable_ = false;
  is_using_ = false;
  if (mask_ != nullptr) {
    const std::shared_ptr<engine::Node> mask = std::move(mask_);
    mask_ = nullptr;
    mask->RemoveFromParent();
  }
  return true;
}

namespace {

// The picture names' forms; nothing in the game ships these files yet.
constexpr char RES_HEAD_ROLE_PRE[] = "image/head/role_%d_%d.png";
constexpr char RES_HEAD_PRE[] = "image/head/head_%d.png";
constexpr char RES_HALF_ROLE_PRE[] = "image/half/role_%d_%d.png";
constexpr char RES_HALF_PRE[] = "image/half/half_%d.png";
constexpr char RES_CR_PORTRAIT_PRE[] = "image/portrait/cr_%d_%d.png";
constexpr char RES_ITEM_PRE[] = "image/item/item_%d.png";
constexpr char RES_EMOTION_PRE[] = "image/emotion/face_%d.png";

// `Stage(3, "_bg.png")` gives "image/stageImage/image_3_bg.png".
std::string Stage(int image_id, std::string_view ending) {
  return Format("image/stageImage/image_%d", {image_id}) + std::string(ending);
}

}  // namespace

// Zero is an ordinary id: 0 gives "image/head/head_0.png", while -1 with job 2 and sex 1 gives
// "image/head/role_2_1.png".
std::string ResourceNames::getHeadResName(int id) const {
  return id < 0 ? getHeadResName(player.job, player.sex) : Format(RES_HEAD_PRE, {id});
}

std::string ResourceNames::getHeadResName(int job, int sex) { return Format(RES_HEAD_ROLE_PRE, {job, sex}); }

// Reads from the half pictures; the names under "image/portrait" come from `getRoleResName`.
std::string ResourceNames::getPortraitResName(int id) const {
  return id < 0 ? getPortraitResName(player.job, player.sex) : Format(RES_HALF_PRE, {id});
}

std::string ResourceNames::getPortraitResName(int job, int sex) { return Format(RES_HALF_ROLE_PRE, {job, sex}); }

// The first number is lowered by one for the file name, so (1, 0) gives
// "image/portrait/cr_0_0.png".
std::string ResourceNames::getRoleResName(int a, int b) { return Format(RES_CR_PORTRAIT_PRE, {a - 1, b}); }

std::string ResourceNames::getItemResName(int icon_id) { return Format(RES_ITEM_PRE, {icon_id}); }

std::string ResourceNames::getFaceResName(int face_id) { return Format(RES_EMOTION_PRE, {face_id}); }

// The two forms differ in stem as well as in numbers: job 2 and sex 1 give "ani_2_1.ctn", icon 7
// gives "image7.ctn".
std::string ResourceNames::getCtnResName(int icon_id) const {
  if (icon_id < 0) return Format("image/animation/ani_%d_%d.ctn", {player.job, player.sex});
  return Format("image/animation/image%d.ctn", {icon_id});
}

std::string ResourceNames::getBgResName(int image_id) { return Stage(image_id, ".jpg"); }
std::string ResourceNames::getBgResBg(int image_id) { return Stage(image_id, "_bg.png"); }
std::string ResourceNames::getBgResFg(int image_id) { return Stage(image_id, "_fg.png"); }
std::string ResourceNames::getBgResMid(int image_id) { return Stage(image_id, "_mid.png"); }

namespace {
using namespace engine::action;
using engine::Easing;
}  // namespace

// The repeat calls first and waits afterwards, so a delay of 2 and an interval of 5 call at 2, 7
// and 12 seconds.
void QWidget::runCallFunc(std::function<void()> function, double delay, double interval) {
  std::vector<engine::Action> steps;
  if (delay > 0) steps.push_back(Delay(delay));
  if (interval > 0) {
    steps.push_back(Forever(Sequence({Call(function), Delay(interval)})));
  } else {
    steps.push_back(Call(std::move(function)));
  }
  // Tags count up from 1000, clear of the fixed `ACTION_TAG_` values, and 0 is kept to mean that
  // nothing was started.
  call_func_tag_ = next_call_func_tag_++;
  RunAction(Sequence(std::move(steps)), call_func_tag_);
}

void QWidget::stopCallFunc() {
  if (call_func_tag_ == 0) return;
  StopAction(std::exchange(call_func_tag_, 0));
}

// The wait lives on the carrier, so it ends uncalled if the carrier goes first. Removal comes last
// in the sequence, after the call has run.
void QWidget::startFunc(std::function<void()> function, double delay, engine::Node& parent) {
  auto& carrier = parent.Add<engine::Node>();
  carrier.RunAction(Sequence({Delay(delay), Call(std::move(function)), RemoveSelf()}));
}

// `shared_from_this` needs the widget to be held by a `shared_ptr` already.
void QWidget::pop(engine::Node& owner) { owner.AddChild(shared_from_this(), ZORDER_UI); }

void QWidget::show(GuideManager& guide) {
  const engine::Size screen = engine().view().design_size();
  SetPosition({screen.width / 2, screen.height / 2});
  // Without the cascade only the widget itself would fade, and its children would appear at full
  // strength at once.
  SetCascadeOpacity(true);
  SetOpacity(0);
  guide.pushUI(shared_from_this());
  RunAction(FadeTo(1, 255));
}

void QWidget::popClose() {
  // Marked before the removal, which may let go of the last owner and leave no object to write to.
  isDeath = true;
  RemoveFromParent();
}

// The steps add up to zero, through 15, 0, -15, 0 and the same again, so the widget ends where it
// began after 8 x 0.03 = 0.24 seconds. `isShaking` is shared with `crit2`, so the two never
// overlap.
void QWidget::shake() {
  if (isShaking) return;
  isShaking = true;
  std::vector<engine::Action> steps;
  for (const float step : {15, -15, -15, 15, 15, -15, -15, 15}) steps.push_back(MoveBy(0.03, {step, 0}));
  steps.push_back(Call([this] { isShaking = false; }));
  RunAction(Sequence(std::move(steps)));
}

void QWidget::crit2(float amplitude) {
  if (isShaking) return;
  isShaking = true;
  engine().console().Print(fmt::format("---------振幅： {}", amplitude));
  constexpr double kStep = 0.02;
  const engine::Size screen = engine().view().design_size();
  // On a 960 by 640 screen an amplitude of 30 gives 20 points up and down.
  const float vertical = amplitude * screen.height / screen.width;
  // Each move is followed by its exact opposite, so the fractions below can be changed freely
  // without the widget drifting.
  const auto there_and_back = [](std::vector<engine::Action>& steps, double seconds, engine::Vec2 move) {
    steps.push_back(Eased(Easing::kSineOut, MoveBy(seconds, move)));
    steps.push_back(Eased(Easing::kSineIn, MoveBy(seconds, -move)));
  };
  std::vector<engine::Action> up_down;
  for (const float d : {1.F / 9, -1.F / 9, 1.F / 7, -2.F / 3, 8.F / 9, -1.F, 5.F / 9, -1.F / 3, 2.F / 9, -1.F / 6,
                        1.F / 9, -4.F / 45, 2.F / 45, -2.F / 45}) {
    there_and_back(up_down, kStep, {0, vertical * d});
  }
  // The flag is cleared on the longer track: 14 pairs of 0.02 second moves take 0.56 seconds,
  // against 0.24 for the sideways one.
  up_down.push_back(Call([this] { isShaking = false; }));
  std::vector<engine::Action> sideways;
  for (const float d : {1, -1, -1, 1}) there_and_back(sideways, 1.5 * kStep, {amplitude * d, 0});
  RunAction(Parallel({Sequence(std::move(up_down)), Sequence(std::move(sideways))}));
}

// One round is a hop of a second, half the widget's height, and a rest of two.
void QWidget::jump(bool on) {
  if (!on) {
    StopAction(ACTION_TAG_JUMP);
    // The hop may be stopped in mid-air, so the widget goes back to its stored start; any move
    // made since the hop began is lost.
    if (jumping) SetPosition({initx, inity});
    jumping = false;
    return;
  }
  // A second switch-on would otherwise store a mid-air point as the start.
  if (jumping) return;
  initx = position().x;
  inity = position().y;
  RunAction(Forever(Sequence({Eased(Easing::kBounceOut, JumpBy(1, {0, 0}, size().height / 2, 1)), Delay(2)})),
            ACTION_TAG_JUMP);
  jumping = true;
}

void QWidget::scaleTo(double duration, float scale, bool click) {
  // Stops everything running on this node, including a hop and the calls of `runCallFunc`.
  StopAllActions();
  // Snaps back to the resting scale first, so that repeated presses do not start from a
  // half-sprung size. When the target is the resting scale itself, it springs from the present
  // size.
  if (oldScale && *oldScale != scale) SetScale(*oldScale);
  RunAction(Parallel({Eased(Easing::kElasticOut, ScaleTo(duration, engine::Vec2(scale))),
                      Sequence({Delay(0.1), Call([this, click] {
                                  // Checked as the delay ends, not when the press starts, so a
                                  // finger that strayed meanwhile has cleared `enable_` and no
                                  // click follows.
                                  if (!click || !enable_ || !onClicked) return;
                                  // Cleared before the hook runs, so the same press cannot click
                                  // again.
                                  enable_ = false;
                                  if (mask_) std::exchange(mask_, nullptr)->RemoveFromParent();
                                  onClicked();
                                  is_using_ = false;
                                })})}));
}

// Reaches direct children that are images; pictures nested deeper and other kinds of node keep
// their look.
void QWidget::gray(const ShaderManager& shaders) {
  const std::shared_ptr<engine::Program> grey = shaders.GetProgram("greyScale");
  for (const auto& child : children()) {
    if (auto* picture = dynamic_cast<engine::Image*>(child.get())) picture->SetProgram(grey);
  }
}

// A null program takes off the one set by `gray`, for the same direct children.
void QWidget::normal() {
  for (const auto& child : children()) {
    if (auto* picture = dynamic_cast<engine::Image*>(child.get())) picture->SetProgram(nullptr);
  }
}

}  // namespace game
