// The desktop's view judged from the monitors and matrices read: which monitor the touches go to,
// and which matrices calibrate on top of the controller.
#include "display/desktop_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// Gives ViewOf hand-made monitors and matrices and checks what it concludes: the mapping, whether
// a display was reached, and which matrices count as calibrations. The matrices hold their values
// row by row, nine for the X properties and six for udev's, and the table combines them with the
// two monitors of TWO. MappingOntoOutput and MappingText are then tested by themselves, on
// monitors and views filled in by hand.
const char CTM[] = "Coordinate Transformation Matrix";
const char LIBINPUT_X[] = "libinput Calibration Matrix";
const char LIBINPUT_UDEV[] = "LIBINPUT_CALIBRATION_MATRIX";

const std::vector<Monitor> TWO{{"DP-1", 0, 0, 1920, 1080, 0, true},
                               {"HDMI-1", 1920, 0, 1280, 1024, 0, false}};

// Leaves the text empty, so the cases built with it rest on the values alone.
DesktopMatrix X(const char* property, std::vector<double> values) {
  return {"TC touch", property, "", values};
}

// Fills HDMI-1 exactly: x runs from 0.6 to 1.0 of 3200, which is 1920 to 3200, and y from 0 to
// 1024.
const DesktopMatrix ONTO_RIGHT = X(CTM, {0.4, 0, 0.6, 0, 1024.0 / 1080, 0, 0, 0, 1});
// Lies inside HDMI-1 without filling it: x runs from 0.61 to 0.99 of 3200, which is 1952 to 3168,
// and y from 0.02 to 0.92 of 1080, about 22 to 994. It therefore counts as a placement and a
// calibration at once.
const DesktopMatrix WITHIN_RIGHT = X(CTM, {0.38, 0, 0.61, 0, 0.9, 0.02, 0, 0, 1});
// A placement onto the desktop's middle: part of the desktop, but no one monitor of it.
const DesktopMatrix ACROSS_BOTH = X(CTM, {0.5, 0, 0.25, 0, 0.9, 0, 0, 0, 1});
const DesktopMatrix IDENTITY = X(CTM, {1, 0, 0, 0, 1, 0, 0, 0, 1});
const DesktopMatrix LIBINPUT_IDENTITY = X(LIBINPUT_X, {1, 0, 0, 0, 1, 0, 0, 0, 1});
// Runs from 0.01 to 0.99 on both axes. Under libinput's property this is listed as a calibration
// but leaves the mapping's own calibrates flag false.
const DesktopMatrix LIBINPUT_SCALED = X(LIBINPUT_X, {0.98, 0, 0.01, 0, 0.98, 0.01, 0, 0, 1});
const DesktopMatrix UDEV{"/dev/input/event7", LIBINPUT_UDEV, "1.02 0 -0.01 0 1 0", {1.02, 0, -0.01, 0, 1, 0}};

// Absent monitors mean that no display was reached, which is not the same as an empty list. The
// expected calibrations stand in the order of the matrices given.
struct ViewCase {
  const char* name;
  std::optional<std::vector<Monitor>> monitors;
  std::vector<DesktopMatrix> matrices;
  TouchScreenMapping mapping;
  std::vector<std::string> calibrations;  // their properties
};

class View : public testing::TestWithParam<ViewCase> {};

TEST_P(View, NamesTheMappingAndTheStackedCalibrations) {
  const ViewCase& c = GetParam();
  const DesktopView view = ViewOf(c.monitors, c.matrices);
  EXPECT_EQ(view.displayReached, c.monitors.has_value());
  EXPECT_EQ(view.mapping, c.mapping);
  std::vector<std::string> calibrations;
  for (const DesktopMatrix& matrix : view.calibrations) calibrations.push_back(matrix.property);
  EXPECT_EQ(calibrations, c.calibrations);
  // The view keeps the matrices that do nothing, too, not just those listed as calibrations.
  EXPECT_EQ(view.matrices.size(), c.matrices.size());
}

// No mapping was found at all. This is apart from MappedTo::Unknown with X11 as its source, where
// a matrix was read but fits no monitor; MappingText words the two differently.
const TouchScreenMapping NOT_KNOWN{};
// The turn is fixed at 0, as neither monitor in TWO is turned.
TouchScreenMapping FromX(MappedTo to, const char* monitor, bool calibrates) {
  return {to, monitor, 0, calibrates, "X11"};
}

INSTANTIATE_TEST_SUITE_P(
    Display, View,
    testing::Values(
        ViewCase{"NothingAtAll", std::nullopt, {}, NOT_KNOWN, {}},
        ViewCase{"UdevsMatrixWithoutADisplay", std::nullopt, {UDEV}, NOT_KNOWN, {LIBINPUT_UDEV}},
        // Without monitors, a transformation onto part of the desktop is taken for a placement.
        ViewCase{"APlacementWithoutMonitors", std::nullopt, {ACROSS_BOTH}, NOT_KNOWN, {}},
        ViewCase{"TheIdentityOverTwoMonitors",
                 TWO,
                 {IDENTITY, LIBINPUT_IDENTITY},
                 FromX(MappedTo::WholeDesktop, "", false),
                 {}},
        ViewCase{"OntoOneMonitor",
                 TWO,
                 {ONTO_RIGHT, LIBINPUT_IDENTITY},
                 FromX(MappedTo::OneMonitor, "HDMI-1", false),
                 {}},
        ViewCase{"WithinOneMonitor", TWO, {WITHIN_RIGHT}, FromX(MappedTo::OneMonitor, "HDMI-1", true), {CTM}},
        // With the monitors known, the same matrix lands on no monitor: a calibration.
        ViewCase{"AcrossBothMonitors", TWO, {ACROSS_BOTH}, FromX(MappedTo::Unknown, "", true), {CTM}},
        ViewCase{"LibinputsOwnCalibration",
                 TWO,
                 {ONTO_RIGHT, LIBINPUT_SCALED},
                 FromX(MappedTo::OneMonitor, "HDMI-1", false),
                 {LIBINPUT_X}},
        ViewCase{"UdevsAndTheXServers",
                 TWO,
                 {UDEV, WITHIN_RIGHT, LIBINPUT_SCALED},
                 FromX(MappedTo::OneMonitor, "HDMI-1", true),
                 {LIBINPUT_UDEV, CTM, LIBINPUT_X}},
        // A second input device of the controller does not change the mapping the first gave.
        ViewCase{"TheFirstDeviceGivesTheMapping",
                 TWO,
                 {ONTO_RIGHT, IDENTITY},
                 FromX(MappedTo::OneMonitor, "HDMI-1", false),
                 {}},
        ViewCase{"MonitorsAndNoDevice", TWO, {}, NOT_KNOWN, {}}),
    CaseName());

TEST(MappingOntoOutput, TakesTheTurnOfTheMonitorNamed) {
  const std::vector<Monitor> turned{{"DP-1", 0, 0, 1920, 1080, 0, true},
                                    {"HDMI-A-1", 1920, 0, 1024, 1280, 90, false}};
  EXPECT_EQ(MappingOntoOutput("HDMI-A-1", turned, "KDE"),
            (TouchScreenMapping{MappedTo::OneMonitor, "HDMI-A-1", 90, false, "KDE"}));
  // The other monitor has another turn, so taking the first or the last one's for both names would
  // fail one of these checks.
  EXPECT_EQ(MappingOntoOutput("DP-1", turned, "KDE"),
            (TouchScreenMapping{MappedTo::OneMonitor, "DP-1", 0, false, "KDE"}));
  EXPECT_EQ(MappingOntoOutput("HDMI-A-1", {}, "KDE"),
            (TouchScreenMapping{MappedTo::OneMonitor, "HDMI-A-1", 0, false, "KDE"}))
      << "no monitors shown: no turn known";
  // An empty name gives Unknown even with monitors at hand; the primary one is not put in its
  // place.
  EXPECT_EQ(MappingOntoOutput("", turned, "KDE"),
            (TouchScreenMapping{MappedTo::Unknown, "", 0, false, "KDE"}));
}

// One view is changed step by step, so mappedMonitorText stays set from one check to the next
// unless it is assigned again.
TEST(MappingText, SaysWhereTheTouchesGo) {
  DesktopView view;
  EXPECT_EQ(MappingText(view), "not known");
  view.mapping = {MappedTo::Unknown, "", 0, true, "X11"};
  EXPECT_EQ(MappingText(view), "an unknown part of the desktop");
  view.mapping = {MappedTo::WholeDesktop, "", 0, false, "X11"};
  EXPECT_EQ(MappingText(view), "the whole desktop");
  view.mapping = {MappedTo::OneMonitor, "HDMI-1", 90, false, "X11"};
  EXPECT_EQ(MappingText(view), "HDMI-1 turned 90\u00b0");
  // With no monitor name to show, the text given for the monitor is used.
  view.mapping = {MappedTo::OneMonitor, "", 0, false, "GNOME"};
  view.mappedMonitorText = "the monitor GSM LG 0x01";
  EXPECT_EQ(MappingText(view), "the monitor GSM LG 0x01");
  // The same text also goes before "an unknown part of the desktop" when the mapping is Unknown.
  view.mapping = {MappedTo::Unknown, "", 0, false, "GNOME"};
  view.mappedMonitorText = "the monitor GNOME chooses by itself";
  EXPECT_EQ(MappingText(view), "the monitor GNOME chooses by itself");
}

}  // namespace
