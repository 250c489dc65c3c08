// The simulated controller that `--demo` runs both programs against, placed among the interfaces
// as real hardware shows it.
#pragma once

#include <memory>

#include "device/clock.h"
#include "sim/controller.h"
#include "sim/sim_backend.h"

// Right click on at delay position 30 and every other box clear; the serial has two "-", so the
// whole panel is there to try.
ControllerDescription DemoControllerDescription();

class DemoDevices {
 public:
  explicit DemoDevices(Clock& clock = SystemClock());
  const std::shared_ptr<SimController>& controller() const { return controller_; }
  SimBackend& backend() { return backend_; }

 private:
  std::shared_ptr<SimController> controller_;
  SimBackend backend_;
};
