#pragma once

#include "engine/base/subscription.h"
#include "engine/engine.h"

namespace device {

// The stand-in phone's accelerometer. While the game wants readings and the machine has no sensor
// of its own, it hands one in every frame, in units of gravity: by default the phone lies face up on
// a table, so gravity points straight into the screen.
class StandInAccelerometer {
 public:
  explicit StandInAccelerometer(engine::Engine& engine);

  // How the phone is held from now on.
  void Tilt(double x, double y, double z);

 private:
  engine::Engine& engine_;
  double x_ = 0;
  double y_ = 0;
  double z_ = -1;
  // Seconds since the phone was made, for the readings' time stamps.
  double clock_ = 0;
  engine::Subscription tick_;
};

}  // namespace device
