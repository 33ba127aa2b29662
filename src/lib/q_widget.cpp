#include "lib/q_widget.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/view.h"
#include "engine/widget/image.h"
#include "util/shader_manager.h"

namespace game {

using engine::Touch;

QWidget::QWidget(engine::Engine& engine, engine::Size size) : Node(engine) {
  SetAnchor({0.5F, 0.5F});
  SetSize(size);
  isTouchInNode = [this](const Touch& touch) {
    return visible() && engine::Rect::Of(this->size()).Contains(ToLocal(touch.location));
  };
  onTouchBegan = [this](const Touch&) { return may_click_ = enable = true; };
  onTouchMoved = [this](const Touch& touch) {
    const engine::Vec2 strayed = touch.location - touch.start;
    if (std::max(std::abs(strayed.x), std::abs(strayed.y)) >= TOUCH_MOVE_CANCELED_DIS) may_click_ = enable = false;
  };
  onTouchEnded = [this](const Touch&) {
    if (may_click_) engine::Notify(onClicked);
  };
}

void QWidget::setEnableTouch(bool on, bool swallow) {
  using engine::Claim;
  touch_listener_.Cancel();
  if (!on) return;
  touch_listener_ = engine().input().dispatcher()->AddTouchListener(*this, {[this, swallow](const Touch& touch) {
    if (touch.phase == engine::TouchPhase::kMoved) engine::Notify(onTouchMoved, touch);
    if (touch.phase == engine::TouchPhase::kEnded) engine::Notify(onTouchEnded, touch);
    const bool takes = touch.phase == engine::TouchPhase::kBegan && isTouchInNode(touch) && onTouchBegan(touch);
    return !takes ? Claim::kPass : swallow ? Claim::kSwallow : Claim::kShare;
  }});
}

namespace {
using namespace engine::action;
using engine::Easing;
}  // namespace

void QWidget::runCallFunc(std::function<void()> function, double delay, double interval) {
  std::vector<engine::Action> steps;
  if (delay > 0) steps.push_back(Delay(delay));
  if (interval > 0) {
    steps.push_back(Forever(Sequence({Call(function), Delay(interval)})));
  } else {
    steps.push_back(Call(std::move(function)));
  }
  call_func_tag_ = next_call_func_tag_++;
  RunAction(Sequence(std::move(steps)), call_func_tag_);
}

void QWidget::stopCallFunc() {
  if (call_func_tag_ == 0) return;
  StopAction(std::exchange(call_func_tag_, 0));
}

void QWidget::startFunc(std::function<void()> function, double delay, engine::Node& parent) {
  auto& carrier = parent.Add<engine::Node>();
  carrier.RunAction(Sequence({Delay(delay), Call(std::move(function)), RemoveSelf()}));
}

void QWidget::pop(engine::Node& owner) { owner.AddChild(shared_from_this(), ZORDER_UI); }

void QWidget::show() {
  const engine::Size screen = engine().view().design_size();
  SetPosition({screen.width / 2, screen.height / 2});
  SetCascadeOpacity(true);
  SetOpacity(0);
  RunAction(FadeTo(1, 1));
}

void QWidget::popClose() {
  isDeath = true;
  RemoveFromParent();
}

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
  engine().console().Print("---------振幅： " + std::to_string(amplitude));
  constexpr double kStep = 0.02;
  const engine::Size screen = engine().view().design_size();
  const float vertical = amplitude * screen.height / screen.width;
  const auto there_and_back = [](std::vector<engine::Action>& steps, double seconds, engine::Vec2 move) {
    steps.push_back(Eased(Easing::kSineOut, MoveBy(seconds, move)));
    steps.push_back(Eased(Easing::kSineIn, MoveBy(seconds, -move)));
  };
  std::vector<engine::Action> up_down;
  for (const float d : {1.F / 9, -1.F / 9, 1.F / 7, -2.F / 3, 8.F / 9, -1.F, 5.F / 9, -1.F / 3, 2.F / 9, -1.F / 6,
                        1.F / 9, -4.F / 45, 2.F / 45, -2.F / 45}) {
    there_and_back(up_down, kStep, {0, vertical * d});
  }
  up_down.push_back(Call([this] { isShaking = false; }));
  std::vector<engine::Action> sideways;
  for (const float d : {1, -1, -1, 1}) there_and_back(sideways, 1.5 * kStep, {amplitude * d, 0});
  RunAction(Parallel({Sequence(std::move(up_down)), Sequence(std::move(sideways))}));
}

void QWidget::jump(bool on) {
  if (!on) {
    StopAction(ACTION_TAG_JUMP);
    if (jumping) SetPosition({initx, inity});
    jumping = false;
    return;
  }
  if (jumping) return;
  initx = position().x;
  inity = position().y;
  RunAction(Forever(Sequence({Eased(Easing::kBounceOut, JumpBy(1, {0, 0}, size().height / 2, 1)), Delay(2)})),
            ACTION_TAG_JUMP);
  jumping = true;
}

void QWidget::scaleTo(double duration, float scale, bool click) {
  StopAllActions();
  if (oldScale && *oldScale != scale) SetScale(*oldScale);
  RunAction(Parallel({Eased(Easing::kElasticOut, ScaleTo(duration, engine::Vec2(scale))),
                      Sequence({Delay(0.1), Call([this, click] {
                                  if (!click || !enable || !onClicked) return;
                                  enable = false;
                                  if (mask) std::exchange(mask, nullptr)->RemoveFromParent();
                                  onClicked();
                                  isUsing = false;
                                })})}));
}

void QWidget::gray(const ShaderManager& shaders) {
  const std::shared_ptr<engine::Program> grey = shaders.GetProgram("greyScale");
  for (const auto& child : children()) {
    if (auto* picture = dynamic_cast<engine::Image*>(child.get())) picture->SetProgram(grey);
  }
}

void QWidget::normal() {
  for (const auto& child : children()) {
    if (auto* picture = dynamic_cast<engine::Image*>(child.get())) picture->SetProgram(nullptr);
  }
}

}  // namespace game
