// The check shown with an applied result: the figure under the countdown, the presses drawn where
// they land, and the line logged as the calibration closes. Demo mode, where the mouse stands for
// the finger, goes through the simulated controller's own mapping.
#include <QLineF>
#include <QTest>
#include <cmath>

#include "calibration/calibration_state.h"
#include "calibration/panel_turn.h"
#include "calibration/worker.h"
#include "tests/calibration/dialog/dialog_fixture.h"

namespace {

std::vector<std::string> g_logged;

void KeepLogged(QtMsgType, const QMessageLogContext&, const QString& text) {
  g_logged.push_back(text.toStdString());
}

class ResultCheck : public CalibrationDialogTest {
 protected:
  ResultCheck() {
    // A panel whose sensor reads the screen a little off from the last calibration's idea of it.
    sensor_.originX = 320, sensor_.spanX = 3400;
    sensor_.originY = 140, sensor_.spanY = 3850;
    controller().SetRawMapping(sensor_);
    dialog_->SetFingerHandler(
        {[this](std::optional<std::pair<double, double>> at) {
           if (at)
             controller().PlaceFinger(at->first, at->second);
           else
             controller().LiftFinger();
         },
         [this](std::pair<double, double> at) { return controller().WhereTouchLands(at.first, at.second); }});
  }

  SimController& controller() { return panel_->controller(); }
  QPoint Centre() const { return {dialog_->targetGeometry().centre.x, dialog_->targetGeometry().centre.y}; }
  std::pair<double, double> Fraction(int target) const {
    const CalibrationGeometry& g = dialog_->targetGeometry();
    return {double(g.target[target].x) / g.width, double(g.target[target].y) / g.height};
  }
  // Where a press at `p` lands under the controller's current calibration.
  QPoint WhereLands(QPoint p) {
    const CalibrationGeometry& g = dialog_->targetGeometry();
    const auto lands = controller().WhereTouchLands(double(p.x()) / g.width, double(p.y()) / g.height);
    return {int(std::lround(lands.first * g.width)), int(std::lround(lands.second * g.height))};
  }
  QPoint TargetPoint(int target) const {
    const ScreenPoint p = dialog_->targetGeometry().target[target];
    return {p.x, p.y};
  }
  // The finger on each target in turn, on a panel whose picture the desktop shows turned by `turn`.
  std::vector<DriverStep> TouchTheTargets(int turn) {
    std::vector<DriverStep> steps;
    for (int k = 0; k < CALIBRATION_TARGETS; ++k) {
      steps.push_back({[k] { return g_nCalibrationState == k * STATES_PER_TARGET + AWAITING_TOUCH; },
                       [this, k, turn] {
                         const auto onPanel = PanelPointOf(Fraction(k), turn);
                         controller().PlaceFinger(onPanel.first, onPanel.second);
                       }});
      steps.push_back({[k] { return g_nCalibrationState == k * STATES_PER_TARGET + AWAITING_RELEASE; },
                       [this] { controller().LiftFinger(); }});
    }
    return steps;
  }
  // Holds the finger on each target in turn, as a user does: down while it waits for a touch, up
  // once its samples are gathered.
  std::vector<DriverStep> CalibrateWithTheFinger() {
    std::vector<DriverStep> steps = TouchTheTargets(0);
    steps.push_back(
        {[this] { return g_nCalibrationState == CALIBRATION_FINAL_STATE && SaveEnabled(*dialog_); }, [] {}});
    return steps;
  }

  RawMapping sensor_;
};

TEST_F(ResultCheck, InDemoModePressesLandOnTheTargetsOnceCalibrated) {
  std::vector<DriverStep> steps = CalibrateWithTheFinger();
  // Before the run a finger on a target lands well off it: the calibration is off.
  steps.insert(steps.begin(), {[] { return true; },
                               [this] {
                                 const QPoint target = TargetPoint(0);
                                 EXPECT_GT(QLineF(WhereLands(target), target).length(), 20);
                               }});
  steps.push_back({[] { return true; },
                   [this] {
                     for (int k = 0; k < CALIBRATION_TARGETS; ++k)
                       QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, TargetPoint(k));
                   }});
  std::vector<TouchMarker> markers;
  std::optional<CalibrationCheck> check;
  steps.push_back({[] { return true; },
                   [&] {
                     markers = dialog_->touchMarkers();
                     check = dialog_->resultCheck();
                     dialog_->OnSave();
                   }});
  const QtMessageHandler previous = qInstallMessageHandler(KeepLogged);
  g_logged.clear();
  Run(steps);
  qInstallMessageHandler(previous);

  const CalibrationGeometry& g = dialog_->targetGeometry();
  ASSERT_TRUE(check);
  EXPECT_LT(check->largestErrorPx, 2);
  EXPECT_FALSE(check->unsteadyTarget);
  ASSERT_EQ(markers.size(), 4u);
  for (int k = 0; k < CALIBRATION_TARGETS; ++k) {
    EXPECT_NEAR(markers[k].at.x, g.target[k].x, 2) << "target " << k + 1;
    EXPECT_NEAR(markers[k].at.y, g.target[k].y, 2) << "target " << k + 1;
    EXPECT_LE(markers[k].distancePx, 2);
    EXPECT_EQ(markers[k].target, k + 1);
  }
  // Each press as its marker shows it, then the check as the calibration closes.
  ASSERT_EQ(g_logged.size(), 5u);
  for (int k = 0; k < CALIBRATION_TARGETS; ++k)
    EXPECT_EQ(g_logged[k], "Check press landed at (" + std::to_string(markers[k].at.x) + ", " +
                               std::to_string(markers[k].at.y) + "), " +
                               std::to_string(markers[k].distancePx) + " px from target " +
                               std::to_string(k + 1));
  EXPECT_EQ(g_logged[4].rfind("calibration check: fit to the run's own readings ", 0), 0u) << g_logged[4];
}

// The marker follows the controller's calibration, not the mouse: with the applied X offset moved
// by a tenth of the output space, a press on a target lands a tenth of the width beside it.
TEST_F(ResultCheck, InDemoModeAMarkerLandsWhereTheControllersCalibrationPutsIt) {
  std::vector<DriverStep> steps = CalibrateWithTheFinger();
  steps.push_back({[] { return true; },
                   [this] {
                     ParameterBlock moved = controller().current();
                     moved.xOffset = static_cast<std::uint16_t>(moved.xOffset + 3277);
                     controller().SetParameters(moved);
                     QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, TargetPoint(0));
                     ASSERT_EQ(dialog_->touchMarkers().size(), 1u);
                     const TouchMarker marker = dialog_->touchMarkers()[0];
                     EXPECT_NEAR(marker.at.x - TargetPoint(0).x(), dialog_->targetGeometry().width / 10.0, 2);
                     EXPECT_NEAR(marker.at.y, TargetPoint(0).y(), 2);
                     dialog_->OnExitCalibration();
                   }});
  Run(steps);
}

// The check measures what the user gets. After the solve the sensor reads the screen shifted by a
// known 15 pixels to the right (a bezel knocked, a frame that settled): the fit, solved from the
// run's own readings, cannot see it, and stays small; the press on the centre target lands through
// the controller and shows the shift.
TEST_F(ResultCheck, TheCentreTargetShowsAShiftAfterTheSolveThatTheFitCannot) {
  constexpr double SHIFT_PX = 15;
  std::vector<DriverStep> steps = CalibrateWithTheFinger();
  std::optional<CalibrationCheck> fit;
  std::optional<CentreCheck> centre;
  std::vector<TouchMarker> markers;
  steps.push_back({[] { return true; },
                   [&] {
                     EXPECT_FALSE(dialog_->centreCheck()) << "a figure before the centre was touched";
                     RawMapping shifted = sensor_;
                     shifted.originX += SHIFT_PX * sensor_.spanX / dialog_->targetGeometry().width;
                     controller().SetRawMapping(shifted);
                     // A press near a corner first: it is marked, but is no check of the centre.
                     QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, TargetPoint(2));
                     EXPECT_FALSE(dialog_->centreCheck());
                     QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, Centre());
                     fit = dialog_->resultCheck();
                     centre = dialog_->centreCheck();
                     markers = dialog_->touchMarkers();
                     dialog_->OnExitCalibration();
                   }});
  Run(steps);
  ASSERT_TRUE(fit);
  EXPECT_LT(fit->largestErrorPx, 2);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->distancePx, SHIFT_PX, 1);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].target, 3);
  EXPECT_NEAR(markers[0].distancePx, SHIFT_PX, 1);
  EXPECT_EQ(markers[1].target, 5);
  EXPECT_NEAR(markers[1].at.x - Centre().x(), SHIFT_PX, 1);
  EXPECT_NEAR(markers[1].at.y, Centre().y(), 1);
}

TEST_F(ResultCheck, NoFigureAndNoMarkersBeforeAResultIsApplied) {
  Run({{[] { return g_nCalibrationState == 0; },
        [this] {
          QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, QPoint(400, 300));
          EXPECT_FALSE(dialog_->resultCheck());
          EXPECT_TRUE(dialog_->touchMarkers().empty());
          dialog_->OnExitCalibration();
        }}});
}

TEST_F(ResultCheck, KeepsTheLastFourPresses) {
  std::vector<DriverStep> steps = CalibrateWithTheFinger();
  steps.push_back({[] { return true; },
                   [this] {
                     for (int x = 100; x <= 600; x += 100)
                       QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, QPoint(x, 200));
                     ASSERT_EQ(dialog_->touchMarkers().size(), 4u);
                     EXPECT_NEAR(dialog_->touchMarkers().front().at.x, WhereLands(QPoint(300, 200)).x(), 1);
                     EXPECT_NEAR(dialog_->touchMarkers().back().at.x, WhereLands(QPoint(600, 200)).x(), 1);
                     dialog_->OnExitCalibration();
                   }});
  Run(steps);
}

// A panel mounted turned, on a monitor the desktop turns the touches with: the finger on each
// shown target is on another corner of the panel. Turned back before the solve, the readings give
// a calibration in the panel's own orientation, which the fit measures there; not turned back, a
// quarter turn is one the solve cannot take up without the swap setting.
TEST_F(ResultCheck, TargetsOnAMonitorTurnedWithItsTouchesAreTurnedBackBeforeTheSolve) {
  constexpr int TURN = 90;
  dialog_->SetPanelTurn(TURN);
  std::vector<DriverStep> steps = TouchTheTargets(TURN);
  steps.push_back({[this] { return g_nCalibrationState == CALIBRATION_FINAL_STATE && SaveEnabled(*dialog_); },
                   [this] {
                     ASSERT_TRUE(dialog_->resultCheck());
                     EXPECT_LT(dialog_->resultCheck()->largestErrorPx, 2.0);
                     // A touch on the shown centre of the top edge comes out where that point
                     // is on the panel: the middle of its left edge.
                     const auto onPanel = PanelPointOf({0.5, 0.1}, TURN);
                     const auto out = controller().WhereTouchLands(onPanel.first, onPanel.second);
                     EXPECT_NEAR(out.first, onPanel.first, 0.01);
                     EXPECT_NEAR(out.second, onPanel.second, 0.01);
                     QTest::keyClick(dialog_.get(), Qt::Key_Escape);
                   }});
  Run(std::move(steps));
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(ResultCheck, AQuarterTurnLeftToTheSolveFailsWithoutTheSwapSetting) {
  std::vector<DriverStep> steps = TouchTheTargets(90);
  Run(std::move(steps));
  ASSERT_EQ(recorder_.messages().size(), 1u);
  EXPECT_EQ(recorder_.messages()[0].text, OPERATION_FAILED_MESSAGE);
}

// The same panel on a monitor the desktop turns without its touches: the solve takes the quarter
// turn up with the swap setting reversed, sent with the result; Exit puts both back.
TEST_F(ResultCheck, AQuarterTurnLeftToTheSolveReversesTheSwapSettingUntilExit) {
  dialog_->SetSwapsAxesForTurn(true);
  const ParameterBlock before = controller().current();
  std::vector<DriverStep> steps = TouchTheTargets(90);
  steps.push_back(
      {[this] { return g_nCalibrationState == CALIBRATION_FINAL_STATE && SaveEnabled(*dialog_); },
       [this, before] {
         EXPECT_NE(controller().current().swapXY, before.swapXY);
         ASSERT_TRUE(dialog_->resultCheck());
         EXPECT_LT(dialog_->resultCheck()->largestErrorPx, 2.0);
         // Touches land where they are shown, as the desktop leaves them unturned.
         for (const std::pair<double, double>& shown : {std::pair{0.5, 0.1}, std::pair{0.3, 0.8}}) {
           const auto onPanel = PanelPointOf(shown, 90);
           const auto out = controller().WhereTouchLands(onPanel.first, onPanel.second);
           EXPECT_NEAR(out.first, shown.first, 0.01);
           EXPECT_NEAR(out.second, shown.second, 0.01);
         }
         QTest::keyClick(dialog_.get(), Qt::Key_Escape);
       }});
  Run(std::move(steps));
  EXPECT_TRUE(recorder_.messages().empty());
  const ParameterBlock after = controller().current();
  EXPECT_EQ(after.swapXY, before.swapXY);
  EXPECT_EQ(after.xScale, before.xScale);
  EXPECT_EQ(after.xOffset, before.xOffset);
  EXPECT_EQ(after.yScale, before.yScale);
  EXPECT_EQ(after.yOffset, before.yOffset);
}

}  // namespace
