/*
 * Builds, applies and inverts affine maps, each held as the images of the two axes and an origin.
 */
#include "engine/base/geometry.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <limits>

namespace engine {

Transform Transform::Of(Vec2 position, Vec2 scale, float degrees, Vec2 pivot) {
  Transform map{{scale.x, 0}, {0, scale.y}};
  if (degrees != 0) {
    const float sine = glm::sin(glm::radians(degrees));
    const float cosine = glm::cos(glm::radians(degrees));
    map = {Vec2(cosine, -sine) * scale.x, Vec2(sine, cosine) * scale.y};
  }
  // The origin is still zero here, so `Apply` gives the pivot scaled and turned only; subtracting
  // that lands the pivot on `position`.
  map.origin = position - map.Apply(pivot);
  return map;
}

Rect Transform::Apply(const Rect& rect) const {
  const Vec2 corner = Apply(rect.origin());
  const Vec2 across = x_axis * rect.width;
  const Vec2 up = y_axis * rect.height;
  const Vec2 zero(0);
  // An axis may point left or down. A width of 10 under a scale of -1 makes `across` -10, so the
  // box runs from 10 left of the mapped corner up to it.
  return Rect::Between(corner + glm::min(across, zero) + glm::min(up, zero),
                       corner + glm::max(across, zero) + glm::max(up, zero));
}

Transform Transform::Inverse() const {
  const float determinant = x_axis.x * y_axis.y - x_axis.y * y_axis.x;
  if (determinant == 0) return {{0, 0}, {0, 0}, Vec2(std::numeric_limits<float>::max())};
  Transform inverse{Vec2(y_axis.y, -x_axis.y) / determinant, Vec2(-y_axis.x, x_axis.x) / determinant};
  inverse.origin = -inverse.Apply(origin);
  return inverse;
}

}  // namespace engine
