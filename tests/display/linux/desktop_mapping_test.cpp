// The desktop's mapping read from, and set on, a real X server with two RandR monitors side by side
// (started by with-two-monitors.sh). There is no touch screen there: the XTEST pointer, which has no
// "Device Node" and is found by its name, stands for the controller's input device.
#include "display/linux/desktop_mapping.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/linux/x11_input_matrices.h"
#include "display/linux/x11_monitors.h"

void PrintTo(const Monitor& m, std::ostream* os) {
  *os << m.name << " " << m.width << "x" << m.height << "+" << m.x << "+" << m.y << " turned " << m.rotation
      << (m.primary ? " primary" : "");
}

namespace {

const char XTEST_POINTER[] = "Virtual core XTEST pointer";
const char CTM[] = "Coordinate Transformation Matrix";
const std::vector<ControllerInput> CONTROLLER{{"/dev/input/event99", XTEST_POINTER, {}}};
const std::vector<double> IDENTITY{1, 0, 0, 0, 1, 0, 0, 0, 1};

const Monitor LEFT{"LEFT", 0, 0, 1920, 1080, 0, true};
const Monitor RIGHT{"RIGHT", 1920, 0, 1280, 1024, 0, false};

// Each test leaves the pointer as the server started it.
class TwoMonitors : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(getenv("DISPLAY"), nullptr) << "run by with-two-monitors.sh"; }
  void TearDown() override { SetX11Matrix(CONTROLLER, CTM, IDENTITY); }
};

std::vector<double> Stored(const std::array<double, 9>& matrix) {
  // What the X server hands back: its properties hold 32-bit floats.
  return {matrix.begin(), matrix.end()};
}

TEST_F(TwoMonitors, AreReadAsRandRListsThem) {
  EXPECT_EQ(X11Monitors(), (std::vector<Monitor>{LEFT, RIGHT}));
}

TEST_F(TwoMonitors, TheIdentitySpansTheWholeDesktop) {
  const DesktopView view = ReadDesktopMappingOf(CONTROLLER, std::nullopt);
  EXPECT_TRUE(view.displayReached);
  EXPECT_EQ(view.monitors, (std::vector<Monitor>{LEFT, RIGHT}));
  EXPECT_EQ(view.mapping, (TouchScreenMapping{MappedTo::WholeDesktop, "", 0, false, "X11"}));
  EXPECT_TRUE(view.calibrations.empty());
}

TEST_F(TwoMonitors, MappingOntoAMonitorIsReadBackAndRestored) {
  const std::vector<DesktopMatrix> before = MapOntoMonitor(CONTROLLER, RIGHT, {LEFT, RIGHT});
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].values, IDENTITY);

  const DesktopView mapped = ReadDesktopMappingOf(CONTROLLER, std::nullopt);
  EXPECT_EQ(mapped.mapping, (TouchScreenMapping{MappedTo::OneMonitor, "RIGHT", 0, false, "X11"}));
  EXPECT_TRUE(mapped.calibrations.empty()) << "a placement is no calibration";

  EXPECT_TRUE(RestoreDesktopMatrices(CONTROLLER, before));
  EXPECT_EQ(ReadDesktopMappingOf(CONTROLLER, std::nullopt).mapping.to, MappedTo::WholeDesktop);
}

TEST_F(TwoMonitors, ATurnedMappingIsReadWithItsRotation) {
  ASSERT_EQ(SetX11Matrix(CONTROLLER, CTM, Stored(MatrixOnto(RIGHT, 270, {LEFT, RIGHT}))).size(), 1u);
  EXPECT_EQ(ReadDesktopMappingOf(CONTROLLER, std::nullopt).mapping,
            (TouchScreenMapping{MappedTo::OneMonitor, "RIGHT", 270, false, "X11"}));
}

// The X server's own stacked calibration: the right monitor's placement, shrunk by a tenth about its
// centre. Reset for the run, the plain placement is left; restored, the calibration is back.
TEST_F(TwoMonitors, ACalibrationWithinAMonitorIsNamedResetAndRestored) {
  const std::vector<double> calibrating{0.36, 0, 0.62, 0, 0.85, 0.05, 0, 0, 1};
  ASSERT_EQ(SetX11Matrix(CONTROLLER, CTM, calibrating).size(), 1u);
  const DesktopView view = ReadDesktopMappingOf(CONTROLLER, std::nullopt);
  EXPECT_EQ(view.mapping, (TouchScreenMapping{MappedTo::OneMonitor, "RIGHT", 0, true, "X11"}));
  ASSERT_EQ(view.calibrations.size(), 1u);
  EXPECT_EQ(view.calibrations[0].device, XTEST_POINTER);

  const std::vector<DesktopMatrix> saved = ResetDesktopCalibrations(CONTROLLER, view);
  ASSERT_EQ(saved.size(), 1u);
  const DesktopView reset = ReadDesktopMappingOf(CONTROLLER, std::nullopt);
  EXPECT_EQ(reset.mapping, (TouchScreenMapping{MappedTo::OneMonitor, "RIGHT", 0, false, "X11"}));
  EXPECT_TRUE(reset.calibrations.empty());

  EXPECT_TRUE(RestoreDesktopMatrices(CONTROLLER, saved));
  const std::vector<DesktopMatrix> back = X11MatricesOf(CONTROLLER);
  ASSERT_EQ(back.size(), 1u);
  for (std::size_t i = 0; i < calibrating.size(); ++i)
    EXPECT_FLOAT_EQ(float(back[0].values[i]), float(calibrating[i])) << "value " << i;
}

TEST_F(TwoMonitors, NothingIsSetOnDevicesThatAreNotTheControllers) {
  const std::vector<ControllerInput> other{{"/dev/input/event99", "Some other touch screen", {}}};
  EXPECT_TRUE(MapOntoMonitor(other, RIGHT, {LEFT, RIGHT}).empty());
  EXPECT_FALSE(RestoreDesktopMatrices(other, {{XTEST_POINTER, CTM, "", IDENTITY}}));
  EXPECT_EQ(ReadDesktopMappingOf(CONTROLLER, std::nullopt).mapping.to, MappedTo::WholeDesktop);
}

TEST_F(TwoMonitors, AControllerWithNoXDeviceStillGetsTheMonitors) {
  const DesktopView view = ReadDesktopMapping("/dev/hidraw-that-is-not-there");
  EXPECT_TRUE(view.displayReached);
  EXPECT_EQ(view.monitors.size(), 2u);
  EXPECT_EQ(view.mapping, TouchScreenMapping{}) << "no device, so nothing the desktop says of it";
}

TEST_F(TwoMonitors, NoDisplayMeansNoMonitors) {
  const std::string display = getenv("DISPLAY");
  for (const char* unreachable : {"", ":9999"}) {
    setenv("DISPLAY", unreachable, 1);
    EXPECT_EQ(X11Monitors(), std::nullopt) << unreachable;
    EXPECT_FALSE(ReadDesktopMappingOf(CONTROLLER, std::nullopt).displayReached) << unreachable;
    EXPECT_TRUE(MapOntoMonitor(CONTROLLER, RIGHT, {LEFT, RIGHT}).empty()) << unreachable;
  }
  setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
