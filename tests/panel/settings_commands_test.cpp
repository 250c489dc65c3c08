// What each setting control sends, read from the controller's frame log, and where each handler
// stops when a frame fails.
#include <QTest>
#include <functional>

#include "tests/panel/panel_fixture.h"
#include "tests/support/case_name.h"

namespace {

// The two texts differ only in their ending, and the handlers do not share one: Mirror X uses the
// full stop, Mirror Y and Reset the exclamation mark. The cases below pin down which handler shows
// which.
const RecordedMessage NO_INFO_FULL_STOP{"Can't get the information of the device.", MessageIcon::None};
const RecordedMessage NO_INFO_EXCLAMATION{"Can't get the information of the device !", MessageIcon::None};

// One click and the exact frames it must produce. Either function may be null, which leaves the
// default parameters or goes straight to the click.
struct HandlerCase {
  const char* name;
  std::function<void(ParameterBlock&)> parameters;  // the controller's block before the click
  int clicked;
  std::function<void(PanelTest&)> before;  // what the user did before the click, if anything
  std::vector<std::string> frames;
};

class HandlerFrames : public PanelTest, public testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerFrames, ClickSendsItsFramesAndTheSave) {
  ControllerDescription description = FullController();
  // The block is changed before the controller is built from it, so the panel reads these values
  // at start-up as if they had been stored earlier.
  if (GetParam().parameters) GetParam().parameters(description.parameters);
  StartPanel(description);
  if (GetParam().before) GetParam().before(*this);
  // Cleared after the preparation and right before the click, so the log holds neither start-up
  // traffic nor anything the preparation caused.
  controller_->ClearFrames();

  Click(GetParam().clicked);

  EXPECT_EQ(Frames(), GetParam().frames);
  EXPECT_TRUE(recorder_.messages().empty());
}

// Moves the slider without a mouse, which works even while right click is off and the slider is
// disabled.
void SliderAt(PanelTest& test, int position) { test.panel_->m_sliderDelay->setValue(position); }

// Mirror and Reset query first, since a calibration frame carries scale, offset and mirror flag
// together and the untouched parts must come from the controller. Scale 0x0800 and offset 0xFFF0
// go out high byte first as 08 00 FF F0, then the flag. Flags are cut to one byte, so a stored 256
// is sent as 00 and a 2 as 02. The right-click code is 0x32 at slider position 0 and 0xFA at 100,
// where the checksum overflows: 5A + 52 + FA = 1A6, sent as A6.
INSTANTIATE_TEST_SUITE_P(
    Panel, HandlerFrames,
    testing::Values(
        HandlerCase{"Auto", nullptr, IDC_MODE_AUTO, nullptr, {"5A 37 00 02 00 00 00 93 /33", SAVE}},
        HandlerCase{"Mouse", nullptr, IDC_MODE_MOUSE, nullptr, {"5A 37 00 00 00 00 00 91 /33", SAVE}},
        HandlerCase{
            "SelectedRadioAgain", nullptr, IDC_MODE_TOUCH, nullptr, {Sent(CMD_SET_TOUCH_MODE, 0, 1), SAVE}},
        HandlerCase{
            "RightClickOnAtZero", nullptr, IDC_RIGHT_CLICK, nullptr, {"5A 52 00 32 00 00 00 DE /33", SAVE}},
        HandlerCase{"RightClickOnAtHundred",
                    nullptr,
                    IDC_RIGHT_CLICK,
                    [](PanelTest& t) { SliderAt(t, 100); },
                    {"5A 52 00 FA 00 00 00 A6 /33", SAVE}},
        HandlerCase{"RightClickOff",
                    [](ParameterBlock& p) { p.rightClickCode = 90; },
                    IDC_RIGHT_CLICK,
                    nullptr,
                    {"5A 72 00 00 00 00 00 CC /33", SAVE}},
        HandlerCase{"MirrorXTicked",
                    [](ParameterBlock& p) { p.xScale = 0x0800, p.xOffset = 0xFFF0, p.yScale = 0x0900; },
                    IDC_MIRROR_X,
                    nullptr,
                    {QUERY, Sent(CMD_SET_X_CALIBRATION, 0x08, 0x00, 0xFF, 0xF0, 0x01), SAVE}},
        HandlerCase{"MirrorXCleared",
                    [](ParameterBlock& p) { p.xScale = 0x0800, p.xOffset = 0xFFF0, p.xMirror = 1; },
                    IDC_MIRROR_X,
                    nullptr,
                    {QUERY, Sent(CMD_SET_X_CALIBRATION, 0x08, 0x00, 0xFF, 0xF0, 0x00), SAVE}},
        HandlerCase{"MirrorYTicked",
                    [](ParameterBlock& p) { p.xScale = 0x0700, p.yScale = 0x0A12, p.yOffset = 0x0034; },
                    IDC_MIRROR_Y,
                    nullptr,
                    {QUERY, Sent(CMD_SET_Y_CALIBRATION, 0x0A, 0x12, 0x00, 0x34, 0x01), SAVE}},
        HandlerCase{"SwapTicked", nullptr, IDC_SWAP_XY, nullptr, {"5A 58 00 01 00 00 00 B3 /33", SAVE}},
        HandlerCase{"SwapCleared",
                    [](ParameterBlock& p) { p.swapXY = 1; },
                    IDC_SWAP_XY,
                    nullptr,
                    {Sent(CMD_SET_SWAP_XY, 0, 0), SAVE}},
        HandlerCase{"ResetKeepsMirrorFlags",
                    [](ParameterBlock& p) { p.xMirror = 1, p.xScale = 0x0999, p.yOffset = 0x0100; },
                    IDC_RESET,
                    nullptr,
                    {QUERY, "5A 53 08 00 00 00 01 B6 /33", "5A 73 08 00 00 00 00 D5 /33", SAVE}},
        HandlerCase{
            "ResetSendsLowByteOfMirrorWord",
            [](ParameterBlock& p) { p.xMirror = 256, p.yMirror = 2; },
            IDC_RESET,
            nullptr,
            {QUERY, "5A 53 08 00 00 00 00 B5 /33", Sent(CMD_SET_Y_CALIBRATION, 0x08, 0, 0, 0, 0x02), SAVE}}),
    CaseName());

TEST_F(PanelTest, RightClickEnablesDelayControlsOnlyAfterSuccessAndClearingKeepsTheSliderPosition) {
  StartPanel();
  // The position is set while the slider is still disabled, and the first click has to pick it up
  // from there.
  Slider()->setValue(40);
  Click(IDC_RIGHT_CLICK);
  for (int id : {IDC_DELAY_LABEL, IDC_FAST_LABEL, IDC_SLOW_LABEL, IDC_DELAY_SLIDER})
    EXPECT_TRUE(Control(id)->isEnabled());
  EXPECT_EQ(controller_->saved().rightClickCode, DelayCodeFromPosition(40));

  Click(IDC_RIGHT_CLICK);
  for (int id : {IDC_DELAY_LABEL, IDC_FAST_LABEL, IDC_SLOW_LABEL, IDC_DELAY_SLIDER})
    EXPECT_FALSE(Control(id)->isEnabled());
  // Switching right click off stores code 0 in the controller but leaves the slider at 40, so
  // switching it on again would start from the user's last choice.
  EXPECT_EQ(Slider()->value(), 40);
  EXPECT_EQ(controller_->saved().rightClickCode, 0);
}

TEST_F(PanelTest, MirrorLeavesTheOtherAxisAlone) {
  ControllerDescription description = FullController();
  // Scales and offsets differ between the axes and the scales differ from the default, so a frame
  // that used the wrong axis or fell back to default values would show up in the saved block.
  description.parameters = {0x0901, 0x0020, 0, 0, 0x0A02, 0x0030, 1, TOUCH_MODE_MOUSE, 0};
  StartPanel(description);
  Click(IDC_MIRROR_X);
  const ParameterBlock saved = controller_->saved();
  EXPECT_EQ(saved.xMirror, 1);
  EXPECT_EQ(saved.xScale, 0x0901);
  EXPECT_EQ(saved.xOffset, 0x0020);
  EXPECT_EQ(saved.yScale, 0x0A02);
  EXPECT_EQ(saved.yOffset, 0x0030);
  EXPECT_EQ(saved.yMirror, 1);
}

// A click during which one particular command fails, with the frames that still reach the log and
// the messages the user sees.
struct StopCase {
  const char* name;
  int clicked;
  std::uint8_t failingCommand;
  FaultKind fault;
  std::vector<std::string> frames;
  std::vector<RecordedMessage> messages;
};

class StoppingRules : public PanelTest, public testing::WithParamInterface<StopCase> {};

// The fault is tied to a command, so frames before it go through normally and the expected list
// shows where the handler stopped. Failed writes and timeouts raise a message, as does a query
// answered with the wrong header. A missing echo or an empty reply stops the handler silently,
// which is why those cases expect no message.
TEST_P(StoppingRules, FailedFrameStopsTheHandlerBeforeTheSave) {
  StartPanel();
  controller_->ClearFrames();
  // Injected after start-up, because the panel's initial query would otherwise run into the faults
  // set for the query command.
  controller_->InjectFault(GetParam().failingCommand, {GetParam().fault});

  Click(GetParam().clicked);

  EXPECT_EQ(Frames(), GetParam().frames);
  EXPECT_EQ(recorder_.messages(), GetParam().messages);
}

// Reset restores scale 0x0800 with offset 0 on each axis. The last data byte is the mirror flag,
// here 0 because the default controller has no mirroring. The checksum follows as 5A + 53 + 08 =
// B5, and D5 for the Y command.
const std::string RESET_X = "5A 53 08 00 00 00 00 B5 /33";
const std::string RESET_Y = "5A 73 08 00 00 00 00 D5 /33";

// A write that fails never reaches the controller's log; a write that times out is not logged either.
INSTANTIATE_TEST_SUITE_P(
    Panel, StoppingRules,
    testing::Values(
        StopCase{"TouchModeWriteFails",
                 IDC_MODE_AUTO,
                 CMD_SET_TOUCH_MODE,
                 FaultKind::WriteFailure,
                 {},
                 {WRITE_FAILED}},
        StopCase{"TouchModeNoEcho",
                 IDC_MODE_AUTO,
                 CMD_SET_TOUCH_MODE,
                 FaultKind::NoEcho,
                 {Sent(CMD_SET_TOUCH_MODE, 0, 2)},
                 {}},
        StopCase{"RightClickReadTimesOut",
                 IDC_RIGHT_CLICK,
                 CMD_SET_RIGHT_CLICK,
                 FaultKind::ReadTimeout,
                 {Sent(CMD_SET_RIGHT_CLICK, 0, 0x32)},
                 {READ_TIMEOUT}},
        StopCase{
            "SwapWriteTimesOut", IDC_SWAP_XY, CMD_SET_SWAP_XY, FaultKind::WriteTimeout, {}, {WRITE_TIMEOUT}},
        StopCase{"MirrorXQueryWrongHeader",
                 IDC_MIRROR_X,
                 CMD_QUERY_PARAMETERS,
                 FaultKind::WrongHeader,
                 {QUERY},
                 {NO_INFO_FULL_STOP}},
        StopCase{"MirrorYQueryWrongHeader",
                 IDC_MIRROR_Y,
                 CMD_QUERY_PARAMETERS,
                 FaultKind::WrongHeader,
                 {QUERY},
                 {NO_INFO_EXCLAMATION}},
        StopCase{"MirrorYQueryNoEcho", IDC_MIRROR_Y, CMD_QUERY_PARAMETERS, FaultKind::NoEcho, {QUERY}, {}},
        StopCase{"MirrorXSetFails",
                 IDC_MIRROR_X,
                 CMD_SET_X_CALIBRATION,
                 FaultKind::EmptyReply,
                 {QUERY, Sent(CMD_SET_X_CALIBRATION, 0x08, 0, 0, 0, 1)},
                 {}},
        StopCase{"ResetQueryWrongHeader",
                 IDC_RESET,
                 CMD_QUERY_PARAMETERS,
                 FaultKind::WrongHeader,
                 {QUERY},
                 {NO_INFO_EXCLAMATION}},
        StopCase{"ResetXFailsSoNoY",
                 IDC_RESET,
                 CMD_SET_X_CALIBRATION,
                 FaultKind::WriteFailure,
                 {QUERY},
                 {WRITE_FAILED}},
        StopCase{"ResetYFails",
                 IDC_RESET,
                 CMD_SET_Y_CALIBRATION,
                 FaultKind::NoEcho,
                 {QUERY, RESET_X, RESET_Y},
                 {}},
        StopCase{"SaveFailsAndIsNotRetried",
                 IDC_MODE_AUTO,
                 CMD_SAVE_PARAMETERS,
                 FaultKind::ReadTimeout,
                 {Sent(CMD_SET_TOUCH_MODE, 0, 2), SAVE},
                 {READ_TIMEOUT}}),
    CaseName());

TEST_F(PanelTest, FailedRightClickKeepsTheDelayControlsAsTheyWere) {
  StartPanel();
  // The frame is written but not confirmed. The check box already shows the click, while the delay
  // controls wait for a confirmed change, so the two may disagree after a failure.
  controller_->InjectFault(CMD_SET_RIGHT_CLICK, {FaultKind::NoEcho});
  Click(IDC_RIGHT_CLICK);
  EXPECT_TRUE(Button(IDC_RIGHT_CLICK)->isChecked()) << "the box keeps the user's choice";
  for (int id : {IDC_DELAY_LABEL, IDC_FAST_LABEL, IDC_SLOW_LABEL, IDC_DELAY_SLIDER})
    EXPECT_FALSE(Control(id)->isEnabled());
}

TEST_F(PanelTest, UnnoticedUnplugShowsTheWriteMessageAndKeepsTheNewState) {
  StartPanel();
  // No device-change notice is passed to the panel, so it still takes the controller for present
  // and finds out only when the write fails.
  controller_->Unplug();
  Click(IDC_SWAP_XY);
  EXPECT_EQ(recorder_.messages(), std::vector<RecordedMessage>{WRITE_FAILED});
  EXPECT_TRUE(Button(IDC_SWAP_XY)->isChecked());
  // The member keeps the new value along with the check box; a failed write does not roll either
  // of them back.
  EXPECT_EQ(panel_->m_bSwapXY, 1);
}

TEST_F(PanelTest, HandlersCarryOnAfterTheRangeWarning) {
  ControllerDescription description = FullController();
  // A mode of 256 lies outside 0 to 2, so reading the controls during the click raises the
  // warning. The handler goes on regardless and sends both the swap and the save.
  description.parameters.touchMode = 256;
  StartPanel(description);
  controller_->ClearFrames();
  Click(IDC_SWAP_XY);
  EXPECT_EQ(recorder_.messages(),
            (std::vector<RecordedMessage>{{"Enter an integer between 0 and 2.", MessageIcon::Warning}}));
  EXPECT_EQ(Frames(), (std::vector<std::string>{Sent(CMD_SET_SWAP_XY, 0, 1), SAVE}));
}

TEST_F(PanelTest, ResetNeitherReadsNorChangesTheControls) {
  ControllerDescription description = FullController();
  description.parameters.touchMode = 256;  // reading the controls would raise the range warning
  description.parameters.xMirror = 1;
  StartPanel(description);
  // Ticked from code, so no handler runs. If Reset read the controls, m_bMirrorY would become 1;
  // staying 0 shows that it did not.
  Button(IDC_MIRROR_Y)->setChecked(true);
  Click(IDC_RESET);
  EXPECT_TRUE(recorder_.messages().empty());
  EXPECT_EQ(panel_->m_bMirrorY, 0);
  EXPECT_TRUE(Button(IDC_MIRROR_X)->isChecked());
  // The mirror flag survives because Reset takes it from the controller's reply to its query and
  // sends it back with the default scale and offset.
  EXPECT_EQ(controller_->saved().xMirror, 1);
}

TEST_F(PanelTest, ProgramSetStatesSendNothing) {
  ControllerDescription description = FullController();
  // A nonzero code, a mirrored axis and a mode other than the default give the panel several
  // controls to set from code, each of which would send frames if that were mistaken for a click.
  description.parameters.rightClickCode = 150;
  description.parameters.xMirror = 1;
  description.parameters.touchMode = TOUCH_MODE_AUTO;
  StartPanel(description);
  controller_->ClearFrames();
  panel_->RefreshFromDevice();
  panel_->UpdateData(false);
  panel_->ShowNoDevice();
  panel_->EnableControlsForDevice();
  // The four calls together may cause a single query and no setting or save frame. Otherwise
  // merely showing the controller's state would write it back.
  EXPECT_EQ(Frames(), std::vector<std::string>{QUERY});
}

}  // namespace
