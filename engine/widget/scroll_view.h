#pragma once

#include <optional>

#include "engine/render/texture.h"
#include "engine/widget/widget.h"

namespace engine {

enum class ScrollAxis { kVertical, kHorizontal };

enum class ScrollEvent {
  // The content moved: by a finger, the wheel, its own momentum or code.
  kMoved,
  // It was let go past that end, and starts to spring back.
  kBounceTop,
  kBounceBottom,
  kBounceLeft,
  kBounceRight,
};

// A window onto a larger content, which holds the children. The content's position is that of its
// bottom left corner: a vertical list shows its top at the view's height less the content's, and
// its bottom at 0. A child keeps its touch while the view scrolls, but cannot be clicked by it.
class ScrollView : public Widget {
 public:
  explicit ScrollView(Engine& engine, ScrollAxis axis = ScrollAxis::kVertical);

  Node& content() const { return *children().front(); }
  ScrollAxis axis() const { return axis_; }
  void SetBounces(bool bounces) { bounces_ = bounces; }
  // Whether fingers and the wheel move the content. Children stay touchable either way.
  void SetDraggable(bool draggable) { draggable_ = draggable; }
  void OnScroll(std::function<void(ScrollEvent)> handler) { on_scroll_ = std::move(handler); }

  // Both keep the content's top left where it is, as far as the new limits allow. The content is
  // never smaller than the view.
  void SetSize(Size size) override;
  void SetInnerSize(Size size);
  Size inner_size() const { return content().size(); }

  Vec2 inner_position() const { return content().position(); }
  // Ends any momentum. The position is not held to the limits.
  void SetInnerPosition(Vec2 position);
  // To the top, or the left end; at once, or easing out over the given time.
  void ScrollToStart(double seconds = 0);
  void ScrollToEnd(double seconds = 0);
  // To the nearest position within the limits.
  void ScrollTo(Vec2 position, double seconds = 0);

  bool dragging() const { return dragging_; }
  bool moving() const { return dragging_ || glide_ || velocity_ != 0; }

  // A mark drawn at the middle of a vertical view's foot while its content goes on below it, so that a line cut
  // there reads as the top of more. None unless given.
  void SetMoreMark(Frame mark) { more_mark_ = std::move(mark); }
  bool has_more_mark() const { return static_cast<bool>(more_mark_); }
  // Whether the mark shows now.
  bool ShowsMoreMark() const;

 protected:
  ScrollView(const ScrollView& other);
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new ScrollView(*this)); }
  Node& ChildHost() override { return content(); }
  void Update(double elapsed) override;
  void DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) override;
  bool InterceptTouch(const Touch& touch) override;
  bool InterceptWheel(float notches) override;

 private:
  struct Glide {
    float from;
    float to;
    double duration;
    double time = 0;
  };

  // Along the axis.
  float Along(Vec2 vector) const { return axis_ == ScrollAxis::kVertical ? vector.y : vector.x; }
  float offset() const { return Along(inner_position()); }
  float Limited(float offset) const;
  void MoveTo(float offset);
  void GlideTo(float offset, double seconds);
  void Resize(Size view, Size inner);
  void Drag(float distance);
  void LetGo();
  void Coast(float elapsed);

  ScrollAxis axis_;
  bool bounces_ = true;
  bool draggable_ = true;
  Size wanted_inner_size_;

  std::optional<int> finger_;
  bool dragging_ = false;
  float dragged_this_frame_ = 0;
  float velocity_ = 0;
  std::optional<Glide> glide_;
  std::function<void(ScrollEvent)> on_scroll_;
  Frame more_mark_;
};

// A scroll view that lines its visible children up along its axis and sizes its content to them.
class ListView : public ScrollView {
 public:
  using ScrollView::ScrollView;

  void SetSpacing(float points) { spacing_ = points; }
  // Also runs by itself every frame.
  void ArrangeItems();

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new ListView(*this)); }
  void Update(double elapsed) override;

 private:
  float spacing_ = 0;
};

}  // namespace engine
