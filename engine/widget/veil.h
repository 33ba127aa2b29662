#pragma once

#include <memory>

#include "engine/widget/widget.h"

namespace engine {

// Lays its background over its rectangle, but not where the pictures of its hole lie, save where
// they are too clear for a stencil to take: what an inverted stencil clip of a fill shows, for less
// of the driver's time. The hole is laid out in the veil's own space, and is never drawn itself.
class Veil : public Widget {
 public:
  using Widget::Widget;

  void SetHole(std::shared_ptr<Node> hole) { hole_ = std::move(hole); }

 protected:
  Veil(const Veil& other);
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new Veil(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

 private:
  std::shared_ptr<Node> hole_;
};

}  // namespace engine
