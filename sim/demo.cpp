#include "sim/demo.h"

ControllerDescription DemoControllerDescription() {
  ControllerDescription description;
  description.serial = u"TC-4070-000123";
  description.parameters = {DEFAULT_AXIS_SCALE,       0, 0, 0,
                            DEFAULT_AXIS_SCALE,       0, 0, TOUCH_MODE_TOUCH_SCREEN,
                            DelayCodeFromPosition(30)};
  return description;
}

DemoDevices::DemoDevices(Clock& clock)
    : controller_(std::make_shared<SimController>(DemoControllerDescription(), clock)) {
  // A screen whose raw range sits a little inside the nominal one, with some jitter: a
  // calibration run by hand then visibly changes the controller's setting.
  RawMapping mapping;
  mapping.noise = 4;
  controller_->SetRawMapping(mapping);
  // The controller's touch collection comes first, as on real hardware, so discovery has to
  // pass over it to reach the command collection.
  SimInterface touchCollection = SimInterface::For(controller_, "sim:touch");
  touchCollection.controller = nullptr;
  touchCollection.caps = {0x000D, 0x0004, 64, 0};
  backend_.Add(SimInterface::Decoy(0x1D50, 0x6089)).Add(touchCollection).Add(SimInterface::For(controller_));
}
