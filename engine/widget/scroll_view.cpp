/*
 * Moves a content node, which holds the children, behind a clipped window. Touches and the wheel
 * shift the offset along the axis or start a motion, and Update carries on each frame with the
 * first that applies: measuring a held finger's speed, a timed glide, or fading momentum. The
 * offset runs from the view's length less the content's up to 0, and may pass either end while
 * dragged or coasting. A shown ListView places its items and sizes the content before each such
 * step.
 */
#include "engine/widget/scroll_view.h"

#include <cmath>
#include <utility>

#include "engine/base/easing.h"
#include "engine/render/canvas.h"

namespace engine {
namespace {

// Points that a finger may wander before it drags.
constexpr float kDragThreshold = 10;
constexpr float kOverdragResistance = 0.45F;
constexpr double kSpringSeconds = 0.3;
// Momentum falls by the factor e in this time, and much sooner past an end.
constexpr float kCoastSeconds = 0.33F;
constexpr float kBrakeSeconds = 0.025F;
constexpr float kSlowest = 20;
constexpr float kFastest = 6000;
constexpr float kVelocityMemorySeconds = 0.04F;
constexpr float kPointsPerNotch = 90;
constexpr double kWheelSeconds = 0.15;
// How far the content may reach below the view before the mark of more shows, and where the mark stands.
constexpr float kMoreSlack = 2;
constexpr float kMoreMargin = 4;

}  // namespace

ScrollView::ScrollView(Engine& engine, ScrollAxis axis) : Widget(engine), axis_(axis) {
  AddOwnChild(Make<Node>(engine));
  SetClips(true);
  SetTouchEnabled(true);
  SetUpdating(true);
}

// The copy starts at rest and without a scroll handler, as finger, glide, speed and handler are
// left out.
ScrollView::ScrollView(const ScrollView& other)
    : Widget(other),
      axis_(other.axis_),
      bounces_(other.bounces_),
      draggable_(other.draggable_),
      wanted_inner_size_(other.wanted_inner_size_),
      more_mark_(other.more_mark_) {}

bool ScrollView::ShowsMoreMark() const {
  // The content's foot lies below the view's by more than a rounding.
  return more_mark_ && axis_ == ScrollAxis::kVertical && inner_position().y < -kMoreSlack;
}

void ScrollView::DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) {
  Widget::DrawFamily(canvas, world, color, passed_down);
  if (!ShowsMoreMark()) return;
  const Size mark = more_mark_.size();
  const Rect target{(size().width - mark.width) / 2, kMoreMargin, mark.width, mark.height};
  canvas.DrawFrame(more_mark_, target, world, Paint{.color = color});
}

void ScrollView::SetSize(Size size) { Resize(size, wanted_inner_size_); }

void ScrollView::SetInnerSize(Size size) { Resize(this->size(), size); }

void ScrollView::Resize(Size view, Size inner) {
  // Taken before the sizes change. With a view of 400 and a content of 1000 at -600, nothing is
  // above the view; if the content grows to 1200, the lowest offset is -800 and so is the new one,
  // and the top stays put.
  const float above_view = inner_position().y + inner_size().height - size().height;
  wanted_inner_size_ = inner;
  inner = {std::max(inner.width, view.width), std::max(inner.height, view.height)};
  // A shown ListView comes here every frame, and SetInnerPosition below ends any motion, so
  // unchanged sizes must leave early.
  if (view == size() && inner == inner_size()) return;
  Widget::SetSize(view);
  content().SetSize(inner);
  const Vec2 lowest = view.ToVec2() - inner.ToVec2();
  SetInnerPosition(
      {std::clamp(inner_position().x, lowest.x, 0.0F), std::clamp(lowest.y + above_view, lowest.y, 0.0F)});
}

void ScrollView::SetInnerPosition(Vec2 position) {
  glide_.reset();
  velocity_ = 0;
  if (position == inner_position()) return;
  content().SetPosition(position);
  Notify(on_scroll_, ScrollEvent::kMoved);
}

void ScrollView::ScrollToStart(double seconds) { ScrollTo({0, -inner_size().height}, seconds); }

void ScrollView::ScrollToEnd(double seconds) { ScrollTo({-inner_size().width, 0}, seconds); }

void ScrollView::ScrollTo(Vec2 position, double seconds) { GlideTo(Limited(Along(position)), seconds); }

float ScrollView::Limited(float offset) const {
  // Resize keeps the content at least as large as the view, so the lower bound does not exceed 0,
  // as clamp requires.
  return std::clamp(offset, Along(size().ToVec2() - inner_size().ToVec2()), 0.0F);
}

void ScrollView::MoveTo(float offset) {
  if (offset == this->offset()) return;
  axis_ == ScrollAxis::kVertical ? content().SetY(offset) : content().SetX(offset);
  Notify(on_scroll_, ScrollEvent::kMoved);
}

void ScrollView::GlideTo(float offset, double seconds) {
  velocity_ = 0;
  glide_.reset();
  // Also keeps a zero duration from reaching the division in Update.
  if (seconds <= 0) return MoveTo(offset);
  glide_ = Glide{this->offset(), offset, seconds};
}

void ScrollView::Drag(float distance) {
  dragged_this_frame_ += distance;
  const float wanted = offset() + distance;
  if (wanted == Limited(wanted) || !bounces_) return MoveTo(Limited(wanted));
  // Only the part past the end is damped. From -5 in a vertical view, a drag of 25 wants 20: the
  // edge is 0 and the offset becomes 9. Once past, the whole step is damped: 10 more gives 9 + 4.5
  // = 13.5.
  const float edge = offset() == Limited(offset()) ? Limited(wanted) : offset();
  MoveTo(edge + (wanted - edge) * kOverdragResistance);
}

void ScrollView::LetGo() {
  const float past = offset() - Limited(offset());
  if (past == 0) return;
  // Set before the event, so a handler that scrolls elsewhere replaces the spring.
  GlideTo(Limited(offset()), kSpringSeconds);
  using enum ScrollEvent;
  const bool vertical = axis_ == ScrollAxis::kVertical;
  Notify(on_scroll_, past < 0 ? (vertical ? kBounceTop : kBounceRight) : (vertical ? kBounceBottom : kBounceLeft));
}

bool ScrollView::InterceptTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::kBegan && !finger_ && draggable_) {
    // A finger that stops a fast list is not meant as a tap on what happens to be under it.
    constexpr float kFast = 300;
    dragging_ = std::abs(velocity_) > kFast;
    finger_ = touch.id;
    velocity_ = dragged_this_frame_ = 0;
    glide_.reset();
  }
  if (finger_ != touch.id) return false;

  if (touch.phase == TouchPhase::kMoved && draggable_) {
    dragging_ |= std::abs(Along(touch.location - touch.start)) > kDragThreshold;
    if (dragging_) Drag(Along(ToLocal(touch.location) - ToLocal(touch.previous)));
  }
  if (touch.phase == TouchPhase::kBegan || touch.phase == TouchPhase::kMoved) return dragging_;

  finger_.reset();
  const bool dragged = std::exchange(dragging_, false);
  if (!dragged) velocity_ = 0;
  // Runs after a tap too, since the touch may have stopped a spring while still past an end.
  LetGo();
  return dragged;
}

bool ScrollView::InterceptWheel(float notches) {
  if (!draggable_) return false;
  const float towards_start = axis_ == ScrollAxis::kVertical ? -1 : 1;
  // Adds to the target of a running glide, so two quick notches go 180 points instead of losing
  // what remains of the first.
  GlideTo(Limited((glide_ ? glide_->to : offset()) + towards_start * notches * kPointsPerNotch), kWheelSeconds);
  return true;
}

void ScrollView::Coast(float elapsed) {
  const float memory = offset() == Limited(offset()) ? kCoastSeconds : kBrakeSeconds;
  const float kept = std::exp(-elapsed / memory);
  // The distance covered under exponential decay, whatever the frame's length: 600 points per
  // second can carry the content at most 600 * 0.33 = 198 points.
  const float wanted = offset() + velocity_ * memory * (1 - kept);
  const float reach = bounces_ ? Along(size().ToVec2()) / 4 : 0;
  const float reached = std::clamp(wanted, Limited(wanted) - reach, Limited(wanted) + reach);
  velocity_ = reached != wanted || std::abs(velocity_ * kept) < kSlowest ? 0 : velocity_ * kept;
  MoveTo(reached);
  // A handler called by MoveTo may have started a glide, which must not be replaced.
  if (velocity_ == 0 && !glide_) LetGo();
}

void ScrollView::Update(double elapsed) {
  const auto step = static_cast<float>(elapsed);
  if (step <= 0) return;
  if (finger_) {
    const float now = std::clamp(std::exchange(dragged_this_frame_, 0) / step, -kFastest, kFastest);
    // Recent frames weigh most: at a 60th of a second, exp(-0.0167 / 0.04) keeps about 66 percent
    // of the old speed. A finger that rests before lifting thus leaves little momentum.
    velocity_ = std::lerp(now, velocity_, std::exp(-step / kVelocityMemorySeconds));
  } else if (glide_) {
    glide_->time += elapsed;
    // Copied, and cleared when done, before the move, because a handler may start another glide
    // that must survive.
    const Glide glide = *glide_;
    if (glide.time >= glide.duration) glide_.reset();
    MoveTo(std::lerp(glide.from, glide.to, Ease(Easing::kOut, static_cast<float>(glide.time / glide.duration))));
  } else if (velocity_ != 0) {
    Coast(step);
  }
}

void ListView::ArrangeItems() {
  const bool vertical = axis() == ScrollAxis::kVertical;
  // Three items of 50 with a spacing of 10 give 170: the start at -10 cancels the gap after the
  // last. With nothing visible, Resize raises the length to the view's.
  float length = -spacing_;
  for (const auto& item : content().children()) {
    if (item->visible()) length += (vertical ? item->size().height : item->size().width) + spacing_;
  }
  SetInnerSize(vertical ? Size{0, length} : Size{length, 0});

  float passed = 0;
  for (const auto& item : content().children()) {
    if (!item->visible()) continue;
    const Vec2 extent = item->size().ToVec2();
    const Vec2 spare = inner_size().ToVec2() - extent;
    // y points up, so a vertical list fills from the top: in a content of 170, the first item of
    // 50 has its corner at 120.
    const Vec2 corner = vertical ? Vec2(spare.x / 2, spare.y - passed) : Vec2(passed, spare.y / 2);
    item->SetPosition(corner + item->anchor() * extent);
    passed += (vertical ? extent.y : extent.x) + spacing_;
  }
}

void ListView::Update(double elapsed) {
  if (IsShown()) ArrangeItems();
  ScrollView::Update(elapsed);
}

}  // namespace engine
