#include "market_test.h"

#include <algorithm>
#include <cmath>

namespace fixture {
namespace {

void Collect(engine::Node& node, const std::string& name, std::vector<engine::Node*>& found) {
  for (const auto& child : node.children()) {
    if (!child->IsShown()) continue;
    if (child->name() == name) found.push_back(child.get());
    Collect(*child, name, found);
  }
}

}  // namespace

std::vector<engine::Node*> MarketTest::AllShown(engine::Node& under, const std::string& name) {
  std::vector<engine::Node*> found;
  Collect(under, name, found);
  std::ranges::sort(found, [](engine::Node* a, engine::Node* b) {
    const engine::Vec2 pa = a->WorldBounds().center();
    const engine::Vec2 pb = b->WorldBounds().center();
    if (std::abs(pa.y - pb.y) > 1) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return found;
}

}  // namespace fixture
