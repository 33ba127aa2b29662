#pragma once

#include "bake/art/raster.h"

namespace bake::art {

// Which frame of a drawing is wanted: the side that a figure shows, and a time from 0 to 1.
struct Pose {
  std::string view = "front";
  double time = 0.5;
};

// Throws an error that names the drawing.
Raster Draw(const Source& source, const Drawing& drawing, const Pose& pose = {});

}  // namespace bake::art
