#include "device/stand_in/accelerometer.h"

#include "engine/base/scheduler.h"
#include "engine/input/input.h"

namespace device {

StandInAccelerometer::StandInAccelerometer(engine::Engine& engine)
    : engine_(engine), tick_(engine.scheduler().EveryFrame([this](double elapsed) {
        clock_ += elapsed;
        engine::Input& input = engine_.input();
        if (input.accelerometer_on() && !input.has_sensor()) input.Accelerate({x_, y_, z_, clock_});
      })) {}

void StandInAccelerometer::Tilt(double x, double y, double z) {
  x_ = x;
  y_ = y;
  z_ = z;
}

}  // namespace device
