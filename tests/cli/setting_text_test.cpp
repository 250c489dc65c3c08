// A change that went wrong, set against what the controller then reports: each setting frame names
// its field, what it asked and what the parameter block holds, in the words `info` uses.
#include "cli/setting_text.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

// Right click off, X mirrored with an offset, touch screen.
constexpr ParameterBlock HELD = {2048, 300, 1, 0, 2304, 0, 0, TOUCH_MODE_TOUCH_SCREEN, 0};

struct AskedCase {
  const char* name;
  ReportBuffer frame;
  std::vector<std::string> lines;
};

class AskedAgainstReportedLines : public testing::TestWithParam<AskedCase> {};

TEST_P(AskedAgainstReportedLines, NameTheFieldWhatWasAskedAndWhatIsHeld) {
  const ReportBuffer frames[] = {GetParam().frame};
  EXPECT_EQ(AskedAgainstReported(frames, HELD), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, AskedAgainstReportedLines,
    testing::Values(
        AskedCase{"TouchMode",
                  BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, TOUCH_MODE_AUTO),
                  {"Touch mode: Touch Screen (asked: Auto)"}},
        AskedCase{"RightClickOn",
                  BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(30)),
                  {"Right click: off (asked: on, delay 30)"}},
        AskedCase{
            "RightClickOff", BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK), {"Right click: off (asked: off)"}},
        AskedCase{"Swap", BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1), {"Swap X Y: off (asked: on)"}},
        AskedCase{
            "XCalibration",
            BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {2457, 65336, 0}),
            {"X calibration: scale 2048, offset 300, mirror 1 (asked: scale 2457, offset 65336, mirror 0)"}},
        AskedCase{"YCalibration",
                  BuildAxisCalibrationPacket(CMD_SET_Y_CALIBRATION, {2048, 0, 1}),
                  {"Y calibration: scale 2304, offset 0, mirror 0 (asked: scale 2048, offset 0, mirror 1)"}},
        // The query and the save set nothing.
        AskedCase{"Query", BuildCommandPacket(CMD_QUERY_PARAMETERS), {}},
        AskedCase{"Save", BuildCommandPacket(CMD_SAVE_PARAMETERS), {}}),
    CaseName());

}  // namespace
