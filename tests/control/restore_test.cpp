// Restoring a whole setting: the frames, in order, with every byte as the setting holds it; one
// save at the end, and none when a step is not taken.
#include "control/restore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/control/control_fixture.h"
#include "tests/support/case_name.h"

namespace {

ControllerDescription Controller() { return WithOutputReportLength(THIRTY_THREE_BYTES); }

// Touch mode 2, right-click code 51 (one no slider position sends), swap 1; X mirrored with an
// offset whose high bit is set, Y with a mirror byte of 2.
constexpr ControllerSetting SETTING = {2, 51, 1, {0x0999, 0xFB50, 1}, {0x0800, 0x012C, 2}};

const std::vector<std::string> FRAMES = {
    "5A 37 00 02 00 00 00 93 /33", "5A 52 00 33 00 00 00 DF /33", "5A 58 00 01 00 00 00 B3 /33",
    "5A 53 09 99 FB 50 01 9B /33", "5A 73 08 00 01 2C 02 04 /33", "5A 70 00 00 00 00 00 CA /8",
};

class Restore : public ControlFixture {
 protected:
  Restore() : ControlFixture(Controller()) {}
};

TEST_F(Restore, SendsEveryFieldAsItIsThenSaves) {
  EXPECT_EQ(RestoreSetting(Link(), SETTING).status, SettingStatus::Saved);
  EXPECT_EQ(Frames(), FRAMES);
  const ParameterBlock saved = controller->saved();
  EXPECT_EQ(saved.touchMode, 2);
  EXPECT_EQ(saved.rightClickCode, 51);
  EXPECT_EQ(saved.xOffset, 0xFB50);
  EXPECT_EQ(saved.yMirror, 2);
}

TEST_F(Restore, RightClickCodeZeroGoesOutAsRightClickOff) {
  ControllerSetting off = SETTING;
  off.rightClickCode = 0;
  RestoreSetting(Link(), off);
  ASSERT_GE(Frames().size(), 2u);
  EXPECT_EQ(Frames()[1], "5A 72 00 00 00 00 00 CC /33");
}

struct StepCase {
  const char* name;
  std::uint8_t failing;
  std::size_t framesSent;  // up to and including the failing one
};

class RestoreSteps : public Restore, public testing::WithParamInterface<StepCase> {};

TEST_P(RestoreSteps, StopAtTheFirstNotTakenWithoutSaving) {
  controller->InjectFault(GetParam().failing, {FaultKind::NoEcho});
  const SettingOutcome outcome = RestoreSetting(Link(), SETTING);
  EXPECT_EQ(outcome.status, SettingStatus::FrameFailed);
  EXPECT_EQ(outcome.failedCommand, GetParam().failing);
  EXPECT_EQ(Frames(), std::vector<std::string>(FRAMES.begin(), FRAMES.begin() + GetParam().framesSent));
  EXPECT_EQ(controller->saved().touchMode, ControllerDescription{}.parameters.touchMode);
}

INSTANTIATE_TEST_SUITE_P(Control, RestoreSteps,
                         testing::Values(StepCase{"TouchMode", CMD_SET_TOUCH_MODE, 1},
                                         StepCase{"RightClick", CMD_SET_RIGHT_CLICK, 2},
                                         StepCase{"Swap", CMD_SET_SWAP_XY, 3},
                                         StepCase{"XCalibration", CMD_SET_X_CALIBRATION, 4},
                                         StepCase{"YCalibration", CMD_SET_Y_CALIBRATION, 5}),
                         CaseName());

TEST_F(Restore, AFailedSaveIsReported) {
  controller->InjectFault(CMD_SAVE_PARAMETERS, {FaultKind::ReadTimeout});
  EXPECT_EQ(RestoreSetting(Link(), SETTING).status, SettingStatus::SaveFailed);
  EXPECT_EQ(Frames(), FRAMES);
}

}  // namespace
