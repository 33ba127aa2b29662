#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace device {

// A layer, behind all else, that fills the two side margins with a picture and its mirror image.
// Null when the frame is not wider than the design.
std::shared_ptr<engine::Node> MakeSideBorder(engine::Engine& engine, const std::string& image);

}  // namespace device
