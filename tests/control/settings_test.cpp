// The frames each setting sends over the simulated controller, where each sequence stops, and what
// it reports back to the panel and the command line.
#include "control/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "history/setting_history.h"
#include "tests/control/control_fixture.h"
#include "tests/support/case_name.h"

namespace {

// Runs the setting functions against the simulated controller and compares what left the link with
// literal frames. Most cases are rows of one table: the test arms an optional fault, calls the
// row's function on Link(), then checks the recorded frames and the outcome. The separate tests
// below cover what the table can't express: when the caller's applied step runs, and how a query's
// two kinds of failure differ. Discovery in the base fixture's SetUp must succeed first, because
// Link() takes its handle and capabilities from the slot that discovery fills.
ControllerDescription Controller() {
  // The mirror words differ in their low bytes while both high bytes are set. Code that took any
  // nonzero word as mirrored would send 01 for Y, where the reset case expects 00.
  ControllerDescription description = WithOutputReportLength(THIRTY_THREE_BYTES);
  // X: scale 0x0800, offset 0xFFF0, mirror word 0x0101; Y: scale 2457, offset 300, mirror word 0x0100.
  description.parameters = {0x0800, 0xFFF0, 0x0101, 0, 2457, 300, 0x0100, TOUCH_MODE_TOUCH_SCREEN, 0};
  return description;
}

// The eighth byte is the low byte of the sum of the first seven: here 5A + 50 = AA. A changed
// payload byte in an expected frame therefore needs a new last byte too.
const std::string QUERY = "5A 50 00 00 00 00 00 AA /33";
// The save goes out as an eight-byte write, although the collection's output reports are 33 bytes
// long.
const std::string SAVE = "5A 70 00 00 00 00 00 CA /8";

class Settings : public ControlFixture {
 protected:
  Settings() : ControlFixture(Controller()) {}
};

struct SettingCase {
  const char* name;
  std::function<SettingOutcome(const ControllerLink&)> change;
  // Decides whether the fault field is read at all.
  std::optional<std::uint8_t> faultyCommand;  // none: no fault
  FaultKind fault;
  // The whole list, compared for equality, so an extra frame fails a case just as a missing one
  // does. A frame whose write fails is not in it, while one whose reply times out is.
  std::vector<std::string> frames;
  SettingStatus status;
  // Carries a command just with FrameFailed; the rows expecting Saved, SaveFailed or
  // NoParameterBlock all have 0 here.
  std::uint8_t failedCommand;
};

// GoogleTest builds a new fixture for each row, so an injected fault, a saved parameter or a
// recorded frame can't reach the next one.
class SettingSequences : public Settings, public testing::WithParamInterface<SettingCase> {};

TEST_P(SettingSequences, SendTheirFramesInOrderAndStopAtTheFirstFailure) {
  const SettingCase& c = GetParam();
  // Armed after SetUp has run discovery and before the change, so the fault meets the setting's
  // own traffic.
  if (c.faultyCommand) controller->InjectFault(*c.faultyCommand, {c.fault});
  const SettingOutcome outcome = c.change(Link());
  // Frames() returns everything the controller took since it was built, so this equality also
  // requires that discovery sends no frames of its own.
  EXPECT_EQ(Frames(), c.frames);
  EXPECT_EQ(outcome.status, c.status);
  EXPECT_EQ(outcome.failedCommand, c.failedCommand);
}

constexpr std::optional<std::uint8_t> NO_FAULT;
// Fills the fault column of rows with NO_FAULT, since FaultKind has no empty value here; it is
// never injected.
constexpr FaultKind UNUSED = FaultKind::NoEcho;

// The right-click rows fix the slider's scale: 40 goes out as 0x82 (130) and 100 as 0xFA (250),
// which both fit 50 + 2 * position. Calibration frames carry scale and offset high byte first,
// then one mirror byte: Y's 2457 and 300 become 09 99 01 2C. Mirroring has to query first, because
// its frame also carries the scale and offset that must stay as they are. Reset queries for the
// mirror bytes and sends scale 0x0800 with offset 0. In the failing rows the save is absent unless
// the save itself is what fails.
INSTANTIATE_TEST_SUITE_P(
    Control, SettingSequences,
    testing::Values(SettingCase{"TouchModeAuto",
                                [](auto& l) { return SetTouchMode(l, TOUCH_MODE_AUTO); },
                                NO_FAULT,
                                UNUSED,
                                {"5A 37 00 02 00 00 00 93 /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    // Only the low byte of the panel's wider value goes out.
                    SettingCase{"TouchModeTakesTheLowByte",
                                [](auto& l) { return SetTouchMode(l, 0x0101); },
                                NO_FAULT,
                                UNUSED,
                                {"5A 37 00 01 00 00 00 92 /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    SettingCase{"RightClickOnAtTheSlowEnd",
                                [](auto& l) { return EnableRightClick(l, 100); },
                                NO_FAULT,
                                UNUSED,
                                {"5A 52 00 FA 00 00 00 A6 /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    SettingCase{"RightClickOff",
                                [](auto& l) { return DisableRightClick(l); },
                                NO_FAULT,
                                UNUSED,
                                {"5A 72 00 00 00 00 00 CC /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    SettingCase{"DelayAt40",
                                [](auto& l) { return SetRightClickDelay(l, 40); },
                                NO_FAULT,
                                UNUSED,
                                {"5A 52 00 82 00 00 00 2E /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    SettingCase{"MirrorXOnKeepsTheScaleAndOffsetBytes",
                                [](auto& l) { return SetMirror(l, Axis::X, true); },
                                NO_FAULT,
                                UNUSED,
                                {QUERY, "5A 53 08 00 FF F0 01 A5 /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    SettingCase{"MirrorYOff",
                                [](auto& l) { return SetMirror(l, Axis::Y, false); },
                                NO_FAULT,
                                UNUSED,
                                {QUERY, "5A 73 09 99 01 2C 00 9C /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    SettingCase{"SwapOn",
                                [](auto& l) { return SetSwapXY(l, true); },
                                NO_FAULT,
                                UNUSED,
                                {"5A 58 00 01 00 00 00 B3 /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    // Each axis keeps the low byte of its mirror word: 0x0101 gives 1, 0x0100 gives 0.
                    SettingCase{"ResetKeepsEachMirrorsLowByte",
                                [](auto& l) { return ResetCalibration(l, SettingHistory(std::nullopt)); },
                                NO_FAULT,
                                UNUSED,
                                {QUERY, "5A 53 08 00 00 00 01 B6 /33", "5A 73 08 00 00 00 00 D5 /33", SAVE},
                                SettingStatus::Saved,
                                0},
                    SettingCase{"SwapWithoutEchoIsNotSaved",
                                [](auto& l) { return SetSwapXY(l, true); },
                                CMD_SET_SWAP_XY,
                                FaultKind::NoEcho,
                                {"5A 58 00 01 00 00 00 B3 /33"},
                                SettingStatus::FrameFailed,
                                CMD_SET_SWAP_XY},
                    SettingCase{"ResetStopsWhenXIsRefused",
                                [](auto& l) { return ResetCalibration(l, SettingHistory(std::nullopt)); },
                                CMD_SET_X_CALIBRATION,
                                FaultKind::WriteFailure,
                                {QUERY},
                                SettingStatus::FrameFailed,
                                CMD_SET_X_CALIBRATION},
                    SettingCase{"ResetStopsWhenYTimesOut",
                                [](auto& l) { return ResetCalibration(l, SettingHistory(std::nullopt)); },
                                CMD_SET_Y_CALIBRATION,
                                FaultKind::ReadTimeout,
                                {QUERY, "5A 53 08 00 00 00 01 B6 /33", "5A 73 08 00 00 00 00 D5 /33"},
                                SettingStatus::FrameFailed,
                                CMD_SET_Y_CALIBRATION},
                    SettingCase{"MirrorStopsOnAFailedQuery",
                                [](auto& l) { return SetMirror(l, Axis::X, true); },
                                CMD_QUERY_PARAMETERS,
                                FaultKind::ReadTimeout,
                                {QUERY},
                                SettingStatus::FrameFailed,
                                CMD_QUERY_PARAMETERS},
                    SettingCase{"MirrorStopsOnAReplyThatIsNoParameterBlock",
                                [](auto& l) { return SetMirror(l, Axis::Y, true); },
                                CMD_QUERY_PARAMETERS,
                                FaultKind::WrongHeader,
                                {QUERY},
                                SettingStatus::NoParameterBlock,
                                0},
                    SettingCase{"AFailedSaveIsReported",
                                [](auto& l) { return SetTouchMode(l, TOUCH_MODE_MOUSE); },
                                CMD_SAVE_PARAMETERS,
                                FaultKind::NoEcho,
                                {"5A 37 00 00 00 00 00 91 /33", SAVE},
                                SettingStatus::SaveFailed,
                                0}),
    CaseName());

TEST_F(Settings, TheAppliedStepRunsBetweenTheFrameAndTheSave) {
  // Starts at 0, so a step that is never called fails the check for 1 below.
  std::size_t framesWhenApplied = 0;
  EXPECT_TRUE(
      EnableRightClick(Link(), 0, [&] { framesWhenApplied = controller->frames().size(); }).applied());
  // One frame means the right-click frame had gone out and the save had not. The count is taken
  // inside the callback, because afterwards both frames are there.
  EXPECT_EQ(framesWhenApplied, 1u);
  EXPECT_EQ(Frames().back(), SAVE);
}

TEST_F(Settings, TheAppliedStepIsSkippedWhenTheFrameFails) {
  // The fault is on the setting's own command, so the sequence ends before the applied step and
  // before any save.
  controller->InjectFault(CMD_DISABLE_RIGHT_CLICK, {FaultKind::WriteTimeout});
  bool applied = false;
  EXPECT_FALSE(DisableRightClick(Link(), [&] { applied = true; }).applied());
  EXPECT_FALSE(applied);
  // Asserted rather than expected, since the next line indexes the first message. It also holds
  // the failure to a single message for the user.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Can't write to the device. \"DEVICE_TRANSFER_TIMEOUT\"");
}

TEST_F(Settings, TheQueryTellsAFailedTransactionFromAReplyThatIsNoBlock) {
  const ParameterQuery good = QueryParameters(Link());
  // Stops the test here if there is no block, because the next line dereferences it.
  ASSERT_TRUE(good.answered && good.block);
  EXPECT_EQ(good.block->yOffset, 300);

  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::WrongHeader});
  const ParameterQuery wrongHeader = QueryParameters(Link());
  // Answered without a block is what SetMirror reports as NoParameterBlock in the table above; an
  // unanswered query becomes FrameFailed with the query's command.
  EXPECT_TRUE(wrongHeader.answered);
  EXPECT_FALSE(wrongHeader.block);

  // A second fault on the same command. The expectation below holds only if this one, and not the
  // wrong header before it, acts on the next query.
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::NoEcho});
  EXPECT_FALSE(QueryParameters(Link()).answered);
}

}  // namespace
