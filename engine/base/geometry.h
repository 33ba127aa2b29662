#pragma once

#include <glm/vec2.hpp>

#include <algorithm>

namespace engine {

using Vec2 = glm::vec2;

struct Size {
  float width = 0;
  float height = 0;

  Vec2 ToVec2() const { return {width, height}; }
  bool operator==(const Size&) const = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect Of(Size size) { return {0, 0, size.width, size.height}; }
  static Rect Between(Vec2 low, Vec2 high) { return {low.x, low.y, high.x - low.x, high.y - low.y}; }

  float right() const { return x + width; }
  float top() const { return y + height; }
  Vec2 origin() const { return {x, y}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  Size size() const { return {width, height}; }
  bool empty() const { return width <= 0 || height <= 0; }
  float area() const { return empty() ? 0 : width * height; }

  // Edges count as inside.
  bool Contains(Vec2 point) const { return point.x >= x && point.x <= right() && point.y >= y && point.y <= top(); }
  bool Overlaps(const Rect& other) const {
    return x < other.right() && other.x < right() && y < other.top() && other.y < top();
  }
  Rect Intersection(const Rect& other) const {
    return Between({std::max(x, other.x), std::max(y, other.y)},
                   {std::min(right(), other.right()), std::min(top(), other.top())});
  }
  Rect Union(const Rect& other) const {
    return Between({std::min(x, other.x), std::min(y, other.y)},
                   {std::max(right(), other.right()), std::max(top(), other.top())});
  }
  bool operator==(const Rect&) const = default;
};

// The margins of a nine-slice picture that keep their size when it is stretched.
struct Insets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const Insets&) const = default;
};

// An affine map of the plane, given by where it sends the two axes and the origin.
struct Transform {
  Vec2 x_axis{1, 0};
  Vec2 y_axis{0, 1};
  Vec2 origin{0, 0};

  // Scales about `pivot`, turns clockwise about it, and puts it at `position`.
  static Transform Of(Vec2 position, Vec2 scale = {1, 1}, float degrees = 0, Vec2 pivot = {0, 0});

  Vec2 Apply(Vec2 point) const { return x_axis * point.x + y_axis * point.y + origin; }
  // The upright box around the mapped rectangle.
  Rect Apply(const Rect& rect) const;
  // A map that collapses the plane has no inverse; its answer sends every point out of reach.
  Transform Inverse() const;
  bool IsUpright() const { return x_axis.y == 0 && y_axis.x == 0; }

  // First `inner`, then this.
  Transform operator*(const Transform& inner) const {
    return {x_axis * inner.x_axis.x + y_axis * inner.x_axis.y, x_axis * inner.y_axis.x + y_axis * inner.y_axis.y,
            Apply(inner.origin)};
  }
};

}  // namespace engine
