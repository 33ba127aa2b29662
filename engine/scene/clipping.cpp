#include "engine/scene/clipping.h"

#include "engine/render/canvas.h"

namespace engine {

StencilClip::StencilClip(Engine& engine, std::shared_ptr<Node> stencil, bool inverted)
    : Node(engine), stencil_(std::move(stencil)), inverted_(inverted) {}

StencilClip::StencilClip(const StencilClip& other)
    : Node(other), stencil_(Clone(*other.stencil_)), inverted_(other.inverted_) {}

void StencilClip::DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) {
  const Canvas::Scope scope(canvas);
  const Canvas::Stencil outer = canvas.state.stencil;
  // Each level of nesting takes the next bit.
  const auto bit = static_cast<uint8_t>(outer.test_mask + 1);
  const auto write = [&](uint8_t value) {
    canvas.state.stencil = {outer.test_mask, outer.test_value, bit, value};
    stencil_->Visit(canvas, world, kWhite);
  };

  write(bit);
  canvas.state.stencil = {static_cast<uint8_t>(outer.test_mask | bit),
                          static_cast<uint8_t>(outer.test_value | (inverted_ ? 0 : bit))};
  Node::DrawFamily(canvas, world, color, passed_down);
  write(0);
}

void FullFrame::DrawFamily(Canvas& canvas, const Transform& /*world*/, Color color, Color passed_down) {
  const Canvas::Scope scope(canvas);
  canvas.state.clip = canvas.view().frame_bounds();
  Node::DrawFamily(canvas, Transform::Of(canvas.state.clip.origin()), color, passed_down);
}

}  // namespace engine
