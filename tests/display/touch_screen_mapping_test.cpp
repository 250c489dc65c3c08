// Which monitor the desktop puts the controller's touches on, read from the matrices `xinput
// map-to-output` and calibrations leave, and where a touch then lands.
#include "display/touch_screen_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// The touch screen is the smaller, second monitor, right of the primary one; turned to portrait,
// it is 1024 wide and 1280 high.
const Monitor LEFT{"DP-1", 0, 0, 1920, 1080, 0, true};
// Next to LEFT this makes a desktop 1920 + 1280 = 3200 wide and 1080 high. It is the shorter of
// the two, so a matrix onto it has to scale the height as well, by 1024 / 1080.
const Monitor RIGHT{"HDMI-1", 1920, 0, 1280, 1024, 0, false};
// Width and height are those after the turn, so they are already swapped against RIGHT's. Code
// that swapped them again for the rotation would get the desktop's size wrong.
const Monitor RIGHT_PORTRAIT{"HDMI-1", 1920, 0, 1024, 1280, 90, false};
const Monitor BELOW{"HDMI-1", 0, 1080, 1280, 1024, 0, false};
const Monitor ALONE{"eDP-1", 0, 0, 1366, 768, 0, true};

const std::vector<Monitor> SIDE_BY_SIDE{LEFT, RIGHT};
// This desktop is 1920 + 1024 = 2944 wide and 1280 high, the portrait monitor now being the
// taller.
const std::vector<Monitor> PORTRAIT{LEFT, RIGHT_PORTRAIT};
// This desktop is 1920 wide and 1080 + 1024 = 2104 high, so here the vertical offset is the one
// that is not zero.
const std::vector<Monitor> STACKED{LEFT, BELOW};
// With a single monitor the desktop and the monitor cover the same area, so the identity could
// name either; the cases below expect the monitor.
const std::vector<Monitor> ONE{ALONE};

// The right monitor's share of the side-by-side desktop of 3200 x 1080.
constexpr double RX = 1920.0 / 3200, RW = 1280.0 / 3200, RH = 1024.0 / 1080;

// The source stays empty because MappingOfMatrix sees only numbers and does not know which desktop
// they came from.
TouchScreenMapping On(const char* monitor, int rotation, bool calibrates = false) {
  return {MappedTo::OneMonitor, monitor, rotation, calibrates, ""};
}
const TouchScreenMapping WHOLE{MappedTo::WholeDesktop, "", 0, false, ""};
// A matrix that fits no monitor and is not the whole desktop still changes where touches land, so
// it counts as calibrating even though its target is Unknown.
const TouchScreenMapping UNRECOGNISED{MappedTo::Unknown, "", 0, true, ""};

struct MappingCase {
  const char* name;
  std::vector<Monitor> monitors;
  // A vector and not an array of nine, since six values are accepted as the first two rows and
  // five must be refused.
  std::vector<double> matrix;
  TouchScreenMapping mapping;
};

class Mapping : public testing::TestWithParam<MappingCase> {};

TEST_P(Mapping, IsReadFromTheMatrix) {
  const MappingCase& c = GetParam();
  EXPECT_EQ(MappingOfMatrix(c.matrix, c.monitors), c.mapping);
}

// Rows give x = m0 fx + m1 fy + m2, and y likewise, in shares of the desktop. Turned 90 on the
// right monitor, x is 1 - 0.4 fy: it runs from 3200 back to 1920 as fy grows. A result inside one
// monitor but not filling it is that monitor with a calibration. Mirroring is no rotation, so it
// reads as turn 0 and calibrating. AcrossBothMonitors covers 0.25 to 0.75, pixels 800 to 2400, and
// so crosses the border at 1920 and fits neither. With no monitors only the identity is
// recognised.
INSTANTIATE_TEST_SUITE_P(
    Display, Mapping,
    testing::Values(
        MappingCase{"IdentityOnOneMonitorIsThatMonitor", ONE, {1, 0, 0, 0, 1, 0, 0, 0, 1}, On("eDP-1", 0)},
        MappingCase{
            "IdentityOnTwoMonitorsIsTheWholeDesktop", SIDE_BY_SIDE, {1, 0, 0, 0, 1, 0, 0, 0, 1}, WHOLE},
        MappingCase{"SixValuesAreTheFirstTwoRows", SIDE_BY_SIDE, {1, 0, 0, 0, 1, 0}, WHOLE},
        MappingCase{"OntoTheLeftMonitor", SIDE_BY_SIDE, {0.6, 0, 0, 0, 1, 0, 0, 0, 1}, On("DP-1", 0)},
        MappingCase{"OntoTheRightMonitor", SIDE_BY_SIDE, {RW, 0, RX, 0, RH, 0, 0, 0, 1}, On("HDMI-1", 0)},
        MappingCase{
            "OntoTheRightMonitorTurned90", SIDE_BY_SIDE, {0, -RW, 1, RH, 0, 0, 0, 0, 1}, On("HDMI-1", 90)},
        MappingCase{"OntoTheRightMonitorTurned180",
                    SIDE_BY_SIDE,
                    {-RW, 0, 1, 0, -RH, RH, 0, 0, 1},
                    On("HDMI-1", 180)},
        MappingCase{"OntoTheRightMonitorTurned270",
                    SIDE_BY_SIDE,
                    {0, RW, RX, -RH, 0, RH, 0, 0, 1},
                    On("HDMI-1", 270)},
        MappingCase{"OntoTheMonitorBelow",
                    STACKED,
                    {2.0 / 3, 0, 0, 0, 1024.0 / 2104, 1080.0 / 2104},
                    On("HDMI-1", 0)},
        MappingCase{"TheOneMonitorTurned", ONE, {0, -1, 1, 1, 0, 0, 0, 0, 1}, On("eDP-1", 90)},
        MappingCase{"TheWholeDesktopTurned",
                    SIDE_BY_SIDE,
                    {-1, 0, 1, 0, -1, 1, 0, 0, 1},
                    TouchScreenMapping{MappedTo::WholeDesktop, "", 180, false, ""}},
        // 0.38 wide from 0.61 and 0.9 high from 0.02: 1952..3168 by 21.6..993.6, well within.
        MappingCase{"ACalibrationWithinTheRightMonitor",
                    SIDE_BY_SIDE,
                    {0.38, 0, 0.61, 0, 0.9, 0.02, 0, 0, 1},
                    On("HDMI-1", 0, true)},
        MappingCase{"ACalibrationWithinTheTurnedRightMonitor",
                    SIDE_BY_SIDE,
                    {0, -0.38, 0.99, 0.9, 0, 0.02, 0, 0, 1},
                    On("HDMI-1", 90, true)},
        MappingCase{"ACalibrationOfTheOneMonitor", ONE, {0.95, 0, 0.02, 0, 0.95, 0.03}, On("eDP-1", 0, true)},
        MappingCase{
            "MirroredOntoTheRightMonitor", SIDE_BY_SIDE, {-RW, 0, 1, 0, RH, 0}, On("HDMI-1", 0, true)},
        // 1904..3216: past the right monitor's left edge and the desktop's right one.
        MappingCase{"StretchedPastTheMonitor", SIDE_BY_SIDE, {0.41, 0, 0.595, 0, RH, 0}, UNRECOGNISED},
        MappingCase{"StretchedPastTheOneMonitor", ONE, {1.02, 0, -0.01, 0, 1, 0}, UNRECOGNISED},
        MappingCase{"AcrossBothMonitors", SIDE_BY_SIDE, {0.5, 0, 0.25, 0, 0.9, 0}, UNRECOGNISED},
        MappingCase{"Sheared", SIDE_BY_SIDE, {RW, 0.05, RX, 0, RH, 0}, UNRECOGNISED},
        MappingCase{"Projective", SIDE_BY_SIDE, {RW, 0, RX, 0, RH, 0, 0.1, 0, 1}, UNRECOGNISED},
        MappingCase{"TooFewValues", SIDE_BY_SIDE, {1, 0, 0, 0, 1}, UNRECOGNISED},
        MappingCase{"NoMonitorsAndAPlacement", {}, {0.5, 0, 0.5, 0, 1, 0}, UNRECOGNISED},
        MappingCase{"NoMonitorsAndTheIdentity", {}, {1, 0, 0, 0, 1, 0}, WHOLE}),
    CaseName());

struct OntoCase {
  const char* name;
  Monitor monitor;
  int rotation;
  std::vector<Monitor> monitors;
  std::array<double, 9> matrix;
};

class Onto : public testing::TestWithParam<OntoCase> {};

TEST_P(Onto, IsTheMatrixMapToOutputSets) {
  const OntoCase& c = GetParam();
  // The expected values are computed from the same ratios in double precision, so the tolerance
  // has to cover rounding only.
  const std::array<double, 9> matrix = MatrixOnto(c.monitor, c.rotation, c.monitors);
  for (std::size_t i = 0; i < matrix.size(); ++i) EXPECT_NEAR(matrix[i], c.matrix[i], 1e-12) << "value " << i;
}

// The portrait monitor fills the desktop's height, 1280 of 1280, so fx alone drives y with factor
// 1, while fy takes x from 1 down by 1024 / 2944. The monitor below starts at 1080 / 2104 and is
// 1280 / 1920 = 2/3 wide. A rotation of 45 gives the same matrix as 0. An empty monitor list gives
// the identity whatever the rotation, as there is no desktop size to divide by.
INSTANTIATE_TEST_SUITE_P(
    Display, Onto,
    testing::Values(
        OntoCase{"TheLeftMonitor", LEFT, 0, SIDE_BY_SIDE, {0.6, 0, 0, 0, 1, 0, 0, 0, 1}},
        OntoCase{"TheRightMonitor", RIGHT, 0, SIDE_BY_SIDE, {RW, 0, RX, 0, RH, 0, 0, 0, 1}},
        OntoCase{"TheRightMonitorTurned90", RIGHT, 90, SIDE_BY_SIDE, {0, -RW, 1, RH, 0, 0, 0, 0, 1}},
        OntoCase{"TheRightMonitorTurned180", RIGHT, 180, SIDE_BY_SIDE, {-RW, 0, 1, 0, -RH, RH, 0, 0, 1}},
        OntoCase{"TheRightMonitorTurned270", RIGHT, 270, SIDE_BY_SIDE, {0, RW, RX, -RH, 0, RH, 0, 0, 1}},
        OntoCase{"APortraitMonitorTurned90",
                 RIGHT_PORTRAIT,
                 90,
                 PORTRAIT,
                 {0, -1024.0 / 2944, 1, 1, 0, 0, 0, 0, 1}},
        OntoCase{
            "TheMonitorBelow", BELOW, 0, STACKED, {2.0 / 3, 0, 0, 0, 1024.0 / 2104, 1080.0 / 2104, 0, 0, 1}},
        OntoCase{"ATurnRandRHasNotIsNone", RIGHT, 45, SIDE_BY_SIDE, {RW, 0, RX, 0, RH, 0, 0, 0, 1}},
        OntoCase{"NoMonitors", RIGHT, 90, {}, {1, 0, 0, 0, 1, 0, 0, 0, 1}}),
    CaseName());

// What the X server hands back is what map-to-output set, rounded to 32-bit floats: read back, it
// names the same monitor and turn on every layout.
TEST(Onto, ReadsBackAsTheSameMonitorAndTurn) {
  // Seven monitors over the four layouts, each in four turns, make 28 round trips.
  for (const std::vector<Monitor>& monitors : {SIDE_BY_SIDE, PORTRAIT, STACKED, ONE})
    for (const Monitor& monitor : monitors)
      for (const int rotation : {0, 90, 180, 270}) {
        std::vector<double> stored;
        // The cast drops the digits a float cannot hold: 0.6 comes back as about 0.60000002.
        // Recognition must allow for that, or an untouched placement would read as a calibration.
        for (const double value : MatrixOnto(monitor, rotation, monitors)) stored.push_back(float(value));
        // On leaves calibrates false, so the comparison also fails if rounding alone is taken for
        // a calibration.
        EXPECT_EQ(MappingOfMatrix(stored, monitors), On(monitor.name.c_str(), rotation))
            << monitor.name << " of " << monitors.size() << " turned " << rotation;
      }
}

// This goes the other way from MappingOfMatrix: from a named target and turn to the matrix. A
// mapping that names no usable target falls back to the identity.
TEST(MatrixOf, IsThePlacementTheMappingNames) {
  const std::array<double, 9> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(MatrixOf(On("HDMI-1", 270), SIDE_BY_SIDE), MatrixOnto(RIGHT, 270, SIDE_BY_SIDE));
  // Half a turn of the whole desktop is x = 1 - fx and y = 1 - fy, with no monitor's share in it.
  EXPECT_EQ(MatrixOf(TouchScreenMapping{MappedTo::WholeDesktop, "", 180, false, ""}, SIDE_BY_SIDE),
            (std::array<double, 9>{-1, 0, 1, 0, -1, 1, 0, 0, 1}));
  EXPECT_EQ(MatrixOf(WHOLE, SIDE_BY_SIDE), identity);
  EXPECT_EQ(MatrixOf(UNRECOGNISED, SIDE_BY_SIDE), identity);
  // The turn of 90 is dropped along with the missing monitor; the result is the plain identity and
  // not a turned desktop.
  EXPECT_EQ(MatrixOf(On("VGA-1", 90), SIDE_BY_SIDE), identity) << "a monitor not there";
}

struct LandingCase {
  const char* name;
  TouchScreenMapping mapping;
  // The touch as a share of the panel's own width and height, 0 to 1, before any rotation.
  double fx, fy;
  double x, y;  // desktop pixels
};

// Every case runs on the side-by-side layout, so a share of 1 of the whole desktop is 3200 across
// and 1080 down.
class Landing : public testing::TestWithParam<LandingCase> {};

// For a turn of 90, a touch at fx 1, fy 0 gives x = 1 and y = 1024 / 1080 of the desktop, pixel
// 3200, 1024. A calibrating mapping lands where the plain placement would, because the mapping
// keeps only the flag and not the matrix's numbers. For a monitor not in the list both name and
// turn are ignored: fx 0.25 lands at 0.25 * 3200 = 800.
TEST_P(Landing, IsWhereTheXServerPutsTheTouch) {
  const LandingCase& c = GetParam();
  const auto [x, y] = WhereOnDesktop(c.mapping, SIDE_BY_SIDE, c.fx, c.fy);
  EXPECT_NEAR(x, c.x, 1e-9);
  EXPECT_NEAR(y, c.y, 1e-9);
}

// A monitor turned 90 counterclockwise stands on its right edge: the panel's top left corner is
// the monitor's top right one.
INSTANTIATE_TEST_SUITE_P(
    Display, Landing,
    testing::Values(LandingCase{"UprightOrigin", On("HDMI-1", 0), 0, 0, 1920, 0},
                    LandingCase{"UprightFarCorner", On("HDMI-1", 0), 1, 1, 3200, 1024},
                    LandingCase{"UprightCentre", On("HDMI-1", 0), 0.5, 0.5, 2560, 512},
                    LandingCase{"Turned90Origin", On("HDMI-1", 90), 0, 0, 3200, 0},
                    LandingCase{"Turned90AlongX", On("HDMI-1", 90), 1, 0, 3200, 1024},
                    LandingCase{"Turned90AlongY", On("HDMI-1", 90), 0, 1, 1920, 0},
                    LandingCase{"Turned180Origin", On("HDMI-1", 180), 0, 0, 3200, 1024},
                    LandingCase{"Turned270Origin", On("HDMI-1", 270), 0, 0, 1920, 1024},
                    LandingCase{"Turned270AlongX", On("HDMI-1", 270), 1, 0, 1920, 0},
                    LandingCase{"CalibratingWithinLandsAsThePlacement", On("HDMI-1", 0, true), 1, 1, 3200,
                                1024},
                    LandingCase{"WholeDesktop", WHOLE, 0.5, 0.5, 1600, 540},
                    LandingCase{"WholeDesktopTurned90",
                                TouchScreenMapping{MappedTo::WholeDesktop, "", 90, false, ""}, 0, 0, 3200, 0},
                    LandingCase{"UnknownIsTheWholeDesktop", UNRECOGNISED, 1, 1, 3200, 1080},
                    LandingCase{"AMonitorNotThereIsTheWholeDesktop", On("VGA-1", 90), 0.25, 0, 800, 0}),
    CaseName());

struct DemoCase {
  const char* name;
  const char* text;
  // nullopt means the text is refused as a whole; no case expects a partly understood text to give
  // a mapping.
  std::optional<TouchScreenMapping> mapping;
};

class Demo : public testing::TestWithParam<DemoCase> {};

TEST_P(Demo, MappingIsParsed) {
  const DemoCase& c = GetParam();
  EXPECT_EQ(ParseDemoMapping(c.text), c.mapping) << c.text;
}

// Differs from On in its source, "demo", which the parser fills in and the comparison checks.
TouchScreenMapping DemoOn(const char* monitor, int rotation) {
  return {MappedTo::OneMonitor, monitor, rotation, false, "demo"};
}

// The text is a monitor's name or the word desktop, then optionally a colon and a turn; without
// the colon the turn is 0. Unlike MatrixOnto, which treats 45 as no turn, the parser refuses 45,
// and likewise 360, -90 and digits followed by letters. An empty name or an empty turn beside the
// colon is refused too.
INSTANTIATE_TEST_SUITE_P(
    Display, Demo,
    testing::Values(DemoCase{"AMonitor", "HDMI-1", DemoOn("HDMI-1", 0)},
                    DemoCase{"AMonitorTurned", "HDMI-1:90", DemoOn("HDMI-1", 90)},
                    DemoCase{"EveryTurn", "DP-1:270", DemoOn("DP-1", 270)},
                    DemoCase{"TheDesktop", "desktop",
                             TouchScreenMapping{MappedTo::WholeDesktop, "", 0, false, "demo"}},
                    DemoCase{"TheDesktopTurned", "desktop:180",
                             TouchScreenMapping{MappedTo::WholeDesktop, "", 180, false, "demo"}},
                    DemoCase{"Nothing", "", std::nullopt}, DemoCase{"NoName", ":90", std::nullopt},
                    DemoCase{"NoTurn", "HDMI-1:", std::nullopt},
                    DemoCase{"ATurnRandRHasNot", "HDMI-1:45", std::nullopt},
                    DemoCase{"AFullTurn", "HDMI-1:360", std::nullopt},
                    DemoCase{"ANegativeTurn", "HDMI-1:-90", std::nullopt},
                    DemoCase{"ATurnWithMore", "HDMI-1:90deg", std::nullopt}),
    CaseName());

// The bounds are the smallest rectangle around the monitors: side by side the widths add up and
// the larger height, 1080, counts; stacked, the heights add up to 2104 and the larger width, 1920,
// counts. Name, rotation and primary flag stay at their defaults, since the rectangle is no real
// monitor.
TEST(DesktopBounds, HoldsEveryMonitor) {
  EXPECT_EQ(DesktopBounds(SIDE_BY_SIDE), (Monitor{"", 0, 0, 3200, 1080, 0, false}));
  EXPECT_EQ(DesktopBounds(STACKED), (Monitor{"", 0, 0, 1920, 2104, 0, false}));
  // A lone monitor at x 1920 keeps that corner, so the bounds do not reach back to 0, 0.
  EXPECT_EQ(DesktopBounds({RIGHT}), (Monitor{"", 1920, 0, 1280, 1024, 0, false}))
      << "from the monitor's corner";
  // No monitors give a default Monitor, so a caller that divides by the size must handle the empty
  // list first.
  EXPECT_EQ(DesktopBounds({}), Monitor{});
}

}  // namespace
