// The demo's press, from the mouse on the touch monitor to where the touch lands, over monitor
// layouts and the desktop's mappings.
#include "app/demo_desktop.h"

#include <gtest/gtest.h>

#include <string>

#include "calibration/solver.h"
#include "tests/support/case_name.h"

namespace {

const Monitor LEFT{"LEFT", 0, 0, 1920, 1080, 0, true};
const Monitor RIGHT{"RIGHT", 1920, 0, 1280, 1024, 0, false};

Monitor Turned(Monitor monitor, int rotation) {
  if (rotation == 90 || rotation == 270) std::swap(monitor.width, monitor.height);
  monitor.rotation = rotation;
  return monitor;
}

// The controller calibrated for its own panel, upright: its output follows the finger on the panel,
// as a calibration that the desktop's mapping then places and turns.
void CalibrateForThePanel(SimController& controller) {
  const RawMapping sensor;  // the simulated sensor's own reading of the panel
  const auto raw = [&](double fx, double fy) {
    return RawPoint{static_cast<std::int32_t>(sensor.originX + sensor.spanX * fx),
                    static_cast<std::int32_t>(sensor.originY + sensor.spanY * fy)};
  };
  AxisCalibration x{}, y{};
  ASSERT_EQ(SolveCalibration({raw(0.1, 0.1), raw(0.9, 0.1), raw(0.9, 0.9), raw(0.1, 0.9)}, false, x, y),
            CALIBRATION_SOLVED);
  ParameterBlock block = controller.current();
  block.xScale = static_cast<std::uint16_t>(x.scale);
  block.xOffset = static_cast<std::uint16_t>(x.offset);
  block.xMirror = static_cast<std::uint16_t>(x.mirror);
  block.yScale = static_cast<std::uint16_t>(y.scale);
  block.yOffset = static_cast<std::uint16_t>(y.offset);
  block.yMirror = static_cast<std::uint16_t>(y.mirror);
  block.swapXY = 0;
  controller.SetParameters(block);
}

struct PressCase {
  std::string name;
  std::vector<Monitor> monitors;
  Monitor touch;
  std::string mapping;  // as --demo-mapping takes it
  Fractions press;      // on the touch monitor
  Fractions lands;      // on the touch monitor: outside 0..1 on another one
};

const PressCase PRESSES[] = {
    {"one_monitor_lands_where_pressed", {LEFT}, LEFT, "LEFT", {0.3, 0.6}, {0.3, 0.6}},
    {"mapped_onto_the_touch_monitor", {LEFT, RIGHT}, RIGHT, "RIGHT", {0.3, 0.6}, {0.3, 0.6}},
    // The output range spans both: the middle of the range is at desktop x 1600, on LEFT.
    {"whole_desktop_puts_the_middle_on_the_other_monitor",
     {LEFT, RIGHT},
     RIGHT,
     "desktop",
     {0.5, 0.5},
     {(1600.0 - 1920) / 1280, 540.0 / 1024}},
    {"mapped_onto_the_other_monitor",
     {LEFT, RIGHT},
     RIGHT,
     "LEFT",
     {0.5, 0.5},
     {(960.0 - 1920) / 1280, 540.0 / 1024}},
    {"portrait_turned_by_the_desktop",
     {LEFT, Turned(RIGHT, 90)},
     Turned(RIGHT, 90),
     "RIGHT:90",
     {0.25, 0.5},
     {0.25, 0.5}},
    {"upside_down_turned_by_the_desktop",
     {LEFT, Turned(RIGHT, 180)},
     Turned(RIGHT, 180),
     "RIGHT:180",
     {0.2, 0.7},
     {0.2, 0.7}},
    {"portrait_turned_right_by_the_desktop",
     {LEFT, Turned(RIGHT, 270)},
     Turned(RIGHT, 270),
     "RIGHT:270",
     {0.8, 0.1},
     {0.8, 0.1}},
    // The desktop does not turn the touches: the panel's own orientation lands turned, (0.25, 0.5)
    // on the picture being (0.5, 0.75) on the panel. The solve has to take the turn up then.
    {"portrait_not_turned_by_the_desktop",
     {LEFT, Turned(RIGHT, 90)},
     Turned(RIGHT, 90),
     "RIGHT",
     {0.25, 0.5},
     {0.5, 0.75}},
};

class DemoPress : public testing::TestWithParam<PressCase> {};

TEST_P(DemoPress, LandsWhereTheDesktopPutsThePanelsOutput) {
  const PressCase& c = GetParam();
  const auto controller = std::make_shared<SimController>();
  CalibrateForThePanel(*controller);
  DesktopView desktop;
  desktop.monitors = c.monitors;
  desktop.mapping = DemoMappingOver(ParseDemoMapping(c.mapping), c.monitors);
  const Fractions lands = DemoPressLanding(*controller, desktop, c.touch, c.press);
  // The controller's integer calibration is exact to a few output units in 32768.
  EXPECT_NEAR(lands.first, c.lands.first, 0.002);
  EXPECT_NEAR(lands.second, c.lands.second, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DemoPress, testing::ValuesIn(PRESSES), CaseName());

TEST(DemoMapping, DefaultsToThePrimaryMonitorUpright) {
  const Monitor primaryRight{"RIGHT", 1920, 0, 1280, 1024, 0, true};
  const Monitor left{"LEFT", 0, 0, 1920, 1080, 0, false};
  const TouchScreenMapping mapping = DemoMappingOver(std::nullopt, {left, primaryRight});
  EXPECT_EQ(mapping.to, MappedTo::OneMonitor);
  EXPECT_EQ(mapping.monitor, "RIGHT");
  EXPECT_EQ(mapping.rotation, 0);
  EXPECT_EQ(DemoMappingOver(ParseDemoMapping("desktop:180"), {left, primaryRight}).to,
            MappedTo::WholeDesktop);
}

}  // namespace
