// How a run ends when the controller is lost while the worker waits on one of its message boxes, or
// just before it applies its result: the dialog still ends, and nothing is restored.
#include <QString>
#include <algorithm>
#include <atomic>
#include <thread>

#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"
#include "calibration/worker.h"
#include "tests/calibration/dialog/dialog_fixture.h"
#include "tests/support/case_name.h"
#include "ui/message_box.h"
#include "ui/ui_thread.h"

namespace {

using namespace std::chrono_literals;

// Held open past the device watch's first tick, so the watch finds the controller gone behind it.
constexpr std::chrono::milliseconds LONG_HOLD{6000};
// How soon after its last box the dialog must have ended: one period of the device watch.
constexpr std::chrono::milliseconds END_LIMIT{5000};

// Everything from the enter frame on: the run itself.
std::vector<std::uint8_t> FromEnter(const std::vector<std::uint8_t>& commands) {
  auto enter = std::find(commands.begin(), commands.end(), CMD_ENTER_CALIBRATION);
  return {enter, commands.end()};
}

struct HeldBoxCase {
  const char* name;
  std::function<void(SimController&)> prepare;
  std::vector<std::string> boxes;
  std::vector<std::uint8_t> attempted;  // writes from the enter frame on, received or not
};

class HeldBox : public CalibrationDialogTest, public testing::WithParamInterface<HeldBoxCase> {};

TEST_P(HeldBox, ADeviceLostBehindTheBoxEndsTheDialogOnceItIsDismissed) {
  const HeldBoxCase& c = GetParam();
  c.prepare(panel_->controller());
  // Transfer messages go through the application's box, owned by the dialog, as the panel sends them.
  panel_->SetShowMessage([this](const std::string& text, MessageIcon icon) {
    AppMessageBox(dialog_.get(), QString::fromStdString(text), icon);
  });
  HeldMessageBoxes boxes({LONG_HOLD}, [this](std::size_t index) {
    if (index != 0) return;
    panel_->controller().Unplug();
    g_bConnected = 0;  // what the panel's removal notice does
  });
  {
    EndDeadline deadline(boxes, END_LIMIT);
    Run({});
  }
  EXPECT_EQ(boxes.texts(), c.boxes);
  EXPECT_EQ(FromEnter(AttemptedWrites()), c.attempted) << "nothing restored";
  EXPECT_EQ(g_bResultApplied, 0);
}

const std::string WRITE_FAILURE = WRITE_FAILED.text;

INSTANTIATE_TEST_SUITE_P(
    CalibrationDialog, HeldBox,
    testing::Values(
        // Every target at the same spot: the orientation test fails.
        HeldBoxCase{"FailedSolve",
                    [](SimController& controller) {
                      for (int k = 0; k < 4; ++k) controller.QueueScript(TouchAt(2000, 2000, 121));
                    },
                    {OPERATION_FAILED_MESSAGE, WRITE_FAILURE},
                    {CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION, CMD_LEAVE_CALIBRATION}},
        HeldBoxCase{"SetXFailure",
                    [](SimController& controller) {
                      const RawPoint targets[] = {{380, 350}, {3650, 360}, {3640, 3690}, {390, 3700}};
                      for (const RawPoint& t : targets)
                        controller.QueueScript(
                            TouchAt(static_cast<std::uint16_t>(t.x), static_cast<std::uint16_t>(t.y), 121));
                      controller.InjectFault(CMD_SET_X_CALIBRATION, {FaultKind::WriteFailure});
                    },
                    {WRITE_FAILURE, WRITE_FAILURE, WRITE_FAILURE},
                    {CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION, CMD_SET_X_CALIBRATION,
                     CMD_SET_Y_CALIBRATION, CMD_LEAVE_CALIBRATION}}),
    CaseName());

TEST_F(CalibrationDialogTest, ALossHeardJustBeforeTheResultIsAppliedRestoresNothing) {
  QueueWorkedExample();
  const auto token = std::make_shared<int>(0);
  std::atomic<bool> lost{false};
  panel_->SetBeforeWrite([&](std::uint8_t command) {
    if (command != CMD_LEAVE_CALIBRATION || g_nCalibrationState != CALIBRATION_FINAL_STATE ||
        lost.exchange(true))
      return;
    // Pulled out as the worker leaves calibration mode; the device watch ticks before it solves.
    panel_->controller().Unplug();
    g_bConnected = 0;
    PostToUiThread(token, [this] { dialog_->OnTimer(TIMER_DEVICE_WATCH); });
    while (g_bCalibrationRunning != 0) std::this_thread::yield();
  });
  Run({});
  EXPECT_EQ(FromEnter(AttemptedWrites()),
            (std::vector<std::uint8_t>{CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION, CMD_SET_X_CALIBRATION,
                                       CMD_SET_Y_CALIBRATION, CMD_LEAVE_CALIBRATION}))
      << "no restore to a lost controller";
  EXPECT_EQ(g_bResultApplied, 0);
}

}  // namespace
