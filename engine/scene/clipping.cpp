/*
 * Two nodes that change where their family may draw, by overriding DrawFamily: one draws through a
 * stencil, the other over the whole frame.
 */
#include "engine/scene/clipping.h"

#include "engine/render/canvas.h"

namespace engine {

StencilClip::StencilClip(Engine& engine, std::shared_ptr<Node> stencil, bool inverted)
    : Node(engine), stencil_(std::move(stencil)), inverted_(inverted) {}

// The stencil is cloned too, so that changing one node's stencil leaves the other's alone.
StencilClip::StencilClip(const StencilClip& other)
    : Node(other), stencil_(Clone(*other.stencil_)), inverted_(other.inverted_) {}

void StencilClip::DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) {
  canvas.DrawStenciled(
      inverted_, [&] { stencil_->Visit(canvas, world, kWhite); },
      [&] { Node::DrawFamily(canvas, world, color, passed_down); });
}

void FullFrame::DrawFamily(Canvas& canvas, const Transform& /*world*/, Color color, Color passed_down) {
  const Canvas::Scope scope(canvas);
  canvas.state.clip = canvas.view().frame_bounds();
  // The incoming transform is dropped, so ancestors' position, scale and rotation do not reach the
  // children.
  Node::DrawFamily(canvas, Transform::Of(canvas.state.clip.origin()), color, passed_down);
}

}  // namespace engine
