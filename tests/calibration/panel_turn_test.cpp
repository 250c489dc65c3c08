#include "calibration/panel_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "device/touch_mapping.h"
#include "tests/support/case_name.h"

namespace {

using Fractions = std::pair<double, double>;

struct TurnCase {
  std::string name;
  int rotation;
  // Where the picture's top-left and top-right corners lie on the panel.
  Fractions topLeftOnPanel;
  Fractions topRightOnPanel;
};

const TurnCase TURNS[] = {
    {"upright", 0, {0, 0}, {1, 0}},
    {"turned_left_90", 90, {0, 1}, {0, 0}},
    {"upside_down_180", 180, {1, 1}, {0, 1}},
    {"turned_right_270", 270, {1, 0}, {1, 1}},
};

class PanelTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(PanelTurn, PutsThePicturesCornersWhereTheTurnTakesThem) {
  EXPECT_EQ(PanelPointOf({0, 0}, GetParam().rotation), GetParam().topLeftOnPanel);
  EXPECT_EQ(PanelPointOf({1, 0}, GetParam().rotation), GetParam().topRightOnPanel);
}

TEST_P(PanelTurn, GivesEachReadingThePanelCornerItWasTakenOn) {
  const int rotation = GetParam().rotation;
  // A reading that names the panel corner it lies on, as a sensor would read it there.
  const auto readingAt = [](Fractions onPanel) {
    return RawPoint{static_cast<std::int32_t>(onPanel.first * 1000),
                    static_cast<std::int32_t>(onPanel.second * 1000)};
  };
  const std::array<Fractions, CALIBRATION_TARGETS> shownCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  std::array<RawPoint, CALIBRATION_TARGETS> shown{};
  for (std::size_t k = 0; k < shown.size(); ++k)
    shown[k] = readingAt(PanelPointOf(shownCorners[k], rotation));
  const std::array<RawPoint, CALIBRATION_TARGETS> panel = TargetsInPanelOrder(shown, rotation);
  for (std::size_t j = 0; j < panel.size(); ++j) {
    EXPECT_EQ(panel[j].x, readingAt(shownCorners[j]).x) << "panel corner " << j;
    EXPECT_EQ(panel[j].y, readingAt(shownCorners[j]).y) << "panel corner " << j;
  }
}

// A 1280 x 1024 monitor as the desktop shows it, turned or not.
ScreenLayout Shown(int rotation) {
  const bool quarter = IsQuarterTurn(rotation);
  const double w = quarter ? 1024 : 1280, h = quarter ? 1280 : 1024;
  const double mx = static_cast<int>(w) / 10, my = static_cast<int>(h) / 10;
  return {w, h, {{{mx, my}, {w - mx, my}, {w - mx, h - my}, {mx, h - my}}}, {w / 2, h / 2}, 0};
}

// The panel's sensor as the simulated controller reads it: raw 200 at its left and top edges, 3900
// at the others.
RawPoint Sense(Fractions onPanel) {
  return {static_cast<std::int32_t>(200 + 3700 * onPanel.first),
          static_cast<std::int32_t>(200 + 3700 * onPanel.second)};
}

// Readings taken at the shown targets of a turned monitor, turned back and solved, make the
// controller give the panel's own orientation: the desktop's turn then brings every touch onto
// the picture.
TEST_P(PanelTurn, TurnedBackReadingsSolveToThePanelsOwnOrientation) {
  const int rotation = GetParam().rotation;
  const ScreenLayout shown = Shown(rotation);
  std::array<RawPoint, CALIBRATION_TARGETS> readings{};
  for (std::size_t k = 0; k < readings.size(); ++k)
    readings[k] =
        Sense(PanelPointOf({shown.targets[k].x / shown.width, shown.targets[k].y / shown.height}, rotation));
  AxisCalibration x{}, y{};
  ASSERT_EQ(SolveCalibration(TargetsInPanelOrder(readings, rotation), false, x, y), CALIBRATION_SOLVED);
  for (const Fractions& point : {Fractions{0.5, 0.5}, Fractions{0.2, 0.7}, Fractions{0.9, 0.05}}) {
    const Fractions onPanel = PanelPointOf(point, rotation);
    const RawPoint raw = Sense(onPanel);
    const OutputPoint out = MapRawTouch(raw.x, raw.y, x, y, false);
    EXPECT_NEAR(out.across / OUTPUT_SPACE, onPanel.first, 0.002);
    EXPECT_NEAR(out.down / OUTPUT_SPACE, onPanel.second, 0.002);
  }
  CalibrationRun run;
  run.averaged = readings;
  run.applied = {x, y};
  EXPECT_LT(CheckCalibration(run, LayoutOnPanel(shown, rotation)).largestErrorPx, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Turns, PanelTurn, testing::ValuesIn(TURNS), CaseName());

// Where the desktop does not turn the output, the solve itself takes up a half turn, through both
// mirror flags, as it takes up a mirrored panel; a quarter turn needs the swap setting.
TEST(PanelTurnTakenUpBySolve, HalfTurnMirrorsBothAxesAndQuarterTurnFailsWithoutSwap) {
  const ScreenLayout shown = Shown(180);
  std::array<RawPoint, CALIBRATION_TARGETS> readings{};
  for (std::size_t k = 0; k < readings.size(); ++k)
    readings[k] =
        Sense(PanelPointOf({shown.targets[k].x / shown.width, shown.targets[k].y / shown.height}, 180));
  AxisCalibration x{}, y{};
  ASSERT_EQ(SolveCalibration(TargetsInPanelOrder(readings, 0), false, x, y), CALIBRATION_SOLVED);
  EXPECT_EQ(x.mirror, 1);
  EXPECT_EQ(y.mirror, 1);

  const ScreenLayout portrait = Shown(90);
  for (std::size_t k = 0; k < readings.size(); ++k)
    readings[k] = Sense(
        PanelPointOf({portrait.targets[k].x / portrait.width, portrait.targets[k].y / portrait.height}, 90));
  EXPECT_EQ(SolveCalibration(readings, false, x, y), CALIBRATION_OPERATION_FAILED);
  EXPECT_EQ(SolveCalibration(readings, true, x, y), CALIBRATION_SOLVED);
}

}  // namespace
