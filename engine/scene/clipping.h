#pragma once

#include "engine/scene/node.h"

namespace engine {

// Draws its children only where the stencil node covers, or, inverted, only where it does not.
// The stencil stands in this node's coordinates and is never seen itself.
class StencilClip : public Node {
 public:
  StencilClip(Engine& engine, std::shared_ptr<Node> stencil, bool inverted);

  Node& stencil() const { return *stencil_; }

 protected:
  StencilClip(const StencilClip& other);
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new StencilClip(*this)); }
  void DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) override;

 private:
  std::shared_ptr<Node> stencil_;
  bool inverted_;
};

// Draws its children over the whole frame, margins included, counted from the frame's bottom left.
class FullFrame : public Node {
 public:
  using Node::Node;

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new FullFrame(*this)); }
  void DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) override;
};

}  // namespace engine
