#include "device/side_border.h"

#include "engine/engine.h"
#include "engine/scene/clipping.h"
#include "engine/widget/image.h"

namespace device {

std::shared_ptr<engine::Node> MakeSideBorder(engine::Engine& engine, const std::string& image) {
  constexpr int kBehindAll = -1'000'000;
  const engine::Size frame = engine.view().frame_size();
  const engine::Size design = engine.view().design_size();
  if (frame.height * design.width >= design.height * frame.width) return nullptr;

  const float full_width = frame.width * design.height / frame.height;
  const float margin = (frame.width - engine.view().viewport().width) * design.height / 2 / frame.height;
  const auto layer = engine::Make<engine::FullFrame>(engine);
  layer->SetZ(kBehindAll);
  // Both reach a little under the design area, so that rounding leaves no gap.
  for (const bool left : {true, false}) {
    auto& edge = layer->Add<engine::Image>(image);
    const float scale = design.height / std::max(edge.size().height, 1.0F);
    edge.SetScale({scale * 1.02F, scale});
    edge.SetFlipX(!left);
    edge.SetAnchor({left ? 1 : 0, 0});
    edge.SetX(left ? margin + 2 : full_width - margin - 3.5F);
  }
  return layer;
}

}  // namespace device
