#include "calibration/accuracy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calibration/solver.h"
#include "tests/support/case_name.h"

namespace {

constexpr double WIDTH = 1920;
constexpr double HEIGHT = 1080;

// A 1080p screen; `pixelsPerMm` 0 where the window system does not know its size.
ScreenLayout Screen(double pixelsPerMm = 0) {
  return {WIDTH, HEIGHT, {{{192, 108}, {1728, 108}, {1728, 972}, {192, 972}}}, {960, 540}, pixelsPerMm};
}

// How a panel's sensor reads a point of the screen, as the simulated controller models it.
struct Sensor {
  double origin = 200;
  double span = 3700;
  bool mirrorX = false, mirrorY = false, swapXY = false;

  RawPoint Read(PixelPoint p) const {
    const auto raw = [&](double fraction, bool mirror) {
      return static_cast<std::int32_t>(origin + span * (mirror ? 1 - fraction : fraction));
    };
    RawPoint point{raw(p.x / WIDTH, mirrorX), raw(p.y / HEIGHT, mirrorY)};
    if (swapXY) std::swap(point.x, point.y);
    return point;
  }
};

struct Case {
  std::string name;
  Sensor sensor;
};

// A run whose four readings fall exactly on the targets, solved as the worker solves it.
CalibrationRun PerfectRun(const Sensor& sensor) {
  CalibrationRun run;
  run.swapXY = sensor.swapXY;
  for (int k = 0; k < CALIBRATION_TARGETS; ++k) run.averaged[k] = sensor.Read(Screen().targets[k]);
  EXPECT_EQ(SolveCalibration(run.averaged, run.swapXY, run.applied.x, run.applied.y), CALIBRATION_SOLVED);
  return run;
}

class PerfectReadings : public testing::TestWithParam<Case> {};

// Every orientation the solver knows must land its own readings back on the targets: the figure
// and the solver read the controller alike.
TEST_P(PerfectReadings, LandOnTheTargets) {
  const CalibrationCheck check = CheckCalibration(PerfectRun(GetParam().sensor), Screen());
  EXPECT_LT(check.largestErrorPx, 1.0);
  EXPECT_FALSE(check.unsteadyTarget);
}

INSTANTIATE_TEST_SUITE_P(Orientations, PerfectReadings,
                         testing::Values(Case{"Plain", {}}, Case{"MirroredX", {.mirrorX = true}},
                                         Case{"MirroredY", {.mirrorY = true}},
                                         Case{"MirroredBoth", {.mirrorX = true, .mirrorY = true}},
                                         Case{"Swapped", {.swapXY = true}},
                                         Case{"SwappedMirroredX", {.mirrorX = true, .swapXY = true}},
                                         Case{"SwappedMirroredY", {.mirrorY = true, .swapXY = true}},
                                         Case{"SwappedMirroredBoth",
                                              {.mirrorX = true, .mirrorY = true, .swapXY = true}},
                                         Case{"SmallSpan", {.origin = 600, .span = 2800}}),
                         CaseName());

TEST(CalibrationCheck, TargetReadOffByAKnownAmountShowsThatError) {
  const Sensor sensor{.swapXY = true};
  CalibrationRun run = PerfectRun(sensor);
  // Target 2 read as if touched 30 px left of and 40 px below its centre: 50 px away.
  const PixelPoint off{Screen().targets[1].x - 30, Screen().targets[1].y + 40};
  run.averaged[1] = sensor.Read(off);
  const CalibrationCheck check = CheckCalibration(run, Screen());
  EXPECT_NEAR(check.targets[1].errorPx, 50, 1);
  EXPECT_NEAR(check.largestErrorPx, 50, 1);
  EXPECT_FALSE(SpreadWarning(check)) << "a fit error is no reason to warn of a moving finger";
}

TEST(CalibrationCheck, SpreadIsCarriedOntoTheScreenAxisOfEachRawAxis) {
  CalibrationRun run = PerfectRun(Sensor{.swapXY = true});
  // Swapped: raw X runs down the 1080 px of height, raw Y across the 1920 px of width, and both
  // span 3700 raw units over the whole screen.
  run.deviation[0] = {37, 0};
  EXPECT_NEAR(CheckCalibration(run, Screen()).targets[0].spreadPx, 10.8, 0.2);
  run.deviation[0] = {0, 37};
  EXPECT_NEAR(CheckCalibration(run, Screen()).targets[0].spreadPx, 19.2, 0.2);
}

TEST(CalibrationCheck, ANoisyTargetIsNamed) {
  CalibrationRun run = PerfectRun(Sensor{});
  run.deviation[1] = {30, 30};  // about 18 px: within 2 mm at 10 pixels a millimetre
  run.deviation[2] = {60, 60};  // about 36 px: beyond it
  run.deviation[3] = {90, 90};
  const CalibrationCheck check = CheckCalibration(run, Screen(10));
  EXPECT_EQ(check.unsteadyTarget, 2);
  EXPECT_EQ(SpreadWarning(check), "Target 3 moved during sampling: consider Exit and a new calibration.");
  EXPECT_EQ(CheckLogLine(check, std::nullopt),
            "calibration check: fit to the run's own readings 0 px; spread target 1 0 px, target 2 18 px, "
            "target 3 36 px, target 4 54 px; centre target not touched");
}

// The threshold is a physical size: the same spread is steady on a dense screen and unsteady on a
// coarse one; a screen of unknown size is taken at the window system's nominal 96 dots per inch.
TEST(CalibrationCheck, TheSpreadThresholdIsTwoMillimetres) {
  CalibrationRun run = PerfectRun(Sensor{});
  run.deviation[1] = {12, 12};  // about 7 px on the screen
  struct {
    double pixelsPerMm;
    bool unsteady;
  } cases[] = {{3, true}, {4, false}, {0, false}, {15, false}};
  for (const auto& c : cases)
    EXPECT_EQ(CheckCalibration(run, Screen(c.pixelsPerMm)).unsteadyTarget.has_value(), c.unsteady)
        << c.pixelsPerMm << " pixels a millimetre";
  run.deviation[1] = {14, 14};  // about 8.4 px: beyond 2 mm at 96 dots per inch (7.6 px)
  EXPECT_EQ(CheckCalibration(run, Screen()).unsteadyTarget, 1);
}

TEST(SampleSpread, IsTheStandardDeviationOfEachAxis) {
  SampleSpread spread;
  spread.Add(100, 7);
  EXPECT_EQ(spread.deviationX(), 0);  // one reading has no spread
  spread.Add(104, 7);
  spread.Add(100, 7);
  spread.Add(104, 7);
  EXPECT_DOUBLE_EQ(spread.deviationX(), 2);
  EXPECT_DOUBLE_EQ(spread.deviationY(), 0);
}

TEST(SampleSpread, HoldsAtTheTopOfTheRawRange) {
  SampleSpread spread;
  for (int k = 0; k < 120; ++k) spread.Add(65535, k % 2 == 0 ? 65535 : 65533);
  EXPECT_DOUBLE_EQ(spread.deviationX(), 0);
  EXPECT_NEAR(spread.deviationY(), 1, 1e-6);
}

TEST(CalibrationCheck, TheNearestOfTheFiveTargets) {
  struct {
    PixelPoint at;
    int target;
    double distance;
  } cases[] = {{{1728 - 3, 972 + 4}, 2, 5},
               {{192, 108}, 0, 0},
               {{960 + 6, 540 - 8}, CENTRE_TARGET, 10},
               // Far off the screen, still the nearest: never a made-up distance.
               {{-500, 100}, 0, std::hypot(692, 8)}};
  for (const auto& c : cases) {
    const NearestTarget nearest = FindNearestTarget(c.at, Screen());
    EXPECT_EQ(nearest.target, c.target) << c.at.x << ", " << c.at.y;
    EXPECT_DOUBLE_EQ(nearest.distancePx, c.distance) << c.at.x << ", " << c.at.y;
  }
}

// Only a press whose nearest target is the centre one checks; its figure is in millimetres too
// where the screen's size is known.
TEST(CalibrationCheck, ThePressOnTheCentreTargetGivesTheFigure) {
  EXPECT_FALSE(CheckCentrePress({300, 200}, Screen(4)));
  const std::optional<CentreCheck> known = CheckCentrePress({960 + 6, 540 + 8}, Screen(4));
  ASSERT_TRUE(known);
  EXPECT_DOUBLE_EQ(known->distancePx, 10);
  EXPECT_DOUBLE_EQ(known->distanceMm.value_or(0), 2.5);
  EXPECT_EQ(CentreCheckLine(*known),
            "The touch landed 10 px (2.5 mm) from the centre target. Save keeps this calibration.");
  const std::optional<CentreCheck> unknown = CheckCentrePress({960 + 6, 540 + 8}, Screen());
  ASSERT_TRUE(unknown);
  EXPECT_FALSE(unknown->distanceMm);
  EXPECT_EQ(CentreCheckLine(*unknown),
            "The touch landed 10 px from the centre target. Save keeps this calibration.");
  const CalibrationCheck steady = CheckCalibration(PerfectRun(Sensor{}), Screen(4));
  EXPECT_EQ(CheckLogLine(steady, known),
            "calibration check: fit to the run's own readings 0 px; spread target 1 0 px, target 2 0 px, "
            "target 3 0 px, target 4 0 px; centre target 10 px (2.5 mm)");
}

}  // namespace
