// The delay slider under real key and mouse events: one set frame and one save per trackbar
// notification, each with the position after the move.
#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

#include "panel/trackbar_notifier.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/case_name.h"

namespace {

class SliderTest : public PanelTest {
 protected:
  // A nonzero right-click code enables the slider, which starts at position 0. Frames sent while
  // the panel starts are cleared last, so Frames() holds only what the test itself causes.
  void SetUp() override {
    ControllerDescription description = FullController();
    description.parameters.rightClickCode = DelayCodeFromPosition(0);  // right click on: slider enabled
    StartPanel(description);
    controller_->ClearFrames();
  }

  // The set frame expected for a slider position. The frame carries the delay code, not the
  // position, so the expectation passes through the same conversion as the panel's own frames.
  static std::string SetAt(int position) {
    return Sent(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(position));
  }

  // Where the style draws the thumb, from the option QSlider would paint with.
  QRect HandleRect() const {
    // The thumb's place depends on the range and the current position as well as on the style, so
    // the option copies them from the live slider. The result is valid only until the slider
    // moves.
    QStyleOptionSlider option;
    option.initFrom(Slider());
    option.orientation = Slider()->orientation();
    option.minimum = Slider()->minimum();
    option.maximum = Slider()->maximum();
    option.sliderPosition = Slider()->sliderPosition();
    option.sliderValue = Slider()->value();
    option.singleStep = Slider()->singleStep();
    option.pageStep = Slider()->pageStep();
    option.tickPosition = Slider()->tickPosition();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return Slider()->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, Slider());
  }

  // Argument 0 of each recorded signal is the notification code; argument 1 is the position, which
  // the drag test reads directly.
  std::vector<int> Codes(const QSignalSpy& spy) const {
    std::vector<int> codes;
    for (const QList<QVariant>& arguments : spy) codes.push_back(arguments.at(0).toInt());
    return codes;
  }

  // The spy records from its construction on, so a test sets its starting position first and calls
  // this afterwards. QSignalSpy cannot be copied; returning the temporary builds it directly in
  // the caller's variable.
  QSignalSpy Notifications() const {
    return QSignalSpy(Slider()->findChild<TrackbarNotifier*>(), &TrackbarNotifier::scrolled);
  }
};

// `start` is set by the program before the key, `position` is expected after it, and `moveCode` is
// the notification for the press; the release is TB_ENDTRACK in each case.
struct KeyCase {
  const char* name;
  Qt::Key key;
  int start;
  int position;
  int moveCode;
};

class SliderKeys : public SliderTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(SliderKeys, PressAndReleaseEachSendSetAndSaveAtTheNewPosition) {
  // A position set by the program sends no frames, so the start value leaves nothing behind in
  // Frames().
  Slider()->setValue(GetParam().start);
  QSignalSpy notifications = Notifications();

  QTest::keyClick(Slider(), GetParam().key);

  const int p = GetParam().position;
  EXPECT_EQ(Slider()->value(), p);
  EXPECT_EQ(Codes(notifications), (std::vector<int>{GetParam().moveCode, TB_ENDTRACK}));
  // The press moves the slider and the release does not, yet both notifications send a full pair.
  // Right from 0 gives set 1, save, set 1, save.
  EXPECT_EQ(Frames(), (std::vector<std::string>{SetAt(p), SAVE, SetAt(p), SAVE}));
}

// The cases pin a line step of 1, a page step of 20 and a range of 0 to 100. Left at 0 cannot move
// the slider but must still notify and send position 0 twice.
INSTANTIATE_TEST_SUITE_P(Panel, SliderKeys,
                         testing::Values(KeyCase{"Right", Qt::Key_Right, 0, 1, TB_LINEDOWN},
                                         KeyCase{"Left", Qt::Key_Left, 10, 9, TB_LINEUP},
                                         KeyCase{"LeftAtTheEnd", Qt::Key_Left, 0, 0, TB_LINEUP},
                                         KeyCase{"PageDown", Qt::Key_PageDown, 0, 20, TB_PAGEDOWN},
                                         KeyCase{"PageUp", Qt::Key_PageUp, 50, 30, TB_PAGEUP},
                                         KeyCase{"End", Qt::Key_End, 37, 100, TB_BOTTOM},
                                         KeyCase{"Home", Qt::Key_Home, 40, 0, TB_TOP}),
                         CaseName());

TEST_F(SliderTest, DragSendsOnePairPerStepThenThumbPositionAndEndTrack) {
  // Measured before the press, while the thumb is still at position 0; the later mouse points are
  // all offsets from this spot.
  const QRect handle = HandleRect();
  const QPoint grab = handle.center();
  QSignalSpy notifications = Notifications();

  QTest::mousePress(Slider(), Qt::LeftButton, {}, grab);
  EXPECT_TRUE(notifications.isEmpty()) << "grabbing the thumb is no notification";
  // The pointer goes to 12, 24 and 36 pixels right of the grab point. The release is at 36 too, so
  // it adds no movement of its own.
  for (int step = 1; step <= 3; ++step) QTest::mouseMove(Slider(), grab + QPoint(12 * step, 0));
  QTest::mouseRelease(Slider(), Qt::LeftButton, {}, grab + QPoint(36, 0));

  const int final = Slider()->value();
  ASSERT_GT(final, 0);
  EXPECT_EQ(Codes(notifications),
            (std::vector<int>{TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
  const std::vector<std::string> frames = Frames();
  // Five notifications with two frames each make ten. This has to stop the test on failure,
  // because the lines below index into the vector.
  ASSERT_EQ(frames.size(), 10u);
  // Notification i owns frames 2i and 2i+1: the set with the position that notification reported,
  // then the save.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(frames[2 * i], SetAt(notifications[i].at(1).toInt())) << i;
    EXPECT_EQ(frames[2 * i + 1], SAVE) << i;
  }
  EXPECT_LT(notifications[0].at(1).toInt(), notifications[2].at(1).toInt())
      << "each step reports where it got to";
  // Frames 6 and 8 are the sets of TB_THUMBPOSITION and TB_ENDTRACK, the fourth and fifth
  // notifications; both repeat the final position.
  EXPECT_EQ(frames[6], SetAt(final));
  EXPECT_EQ(frames[8], SetAt(final));
}

TEST_F(SliderTest, ClickOnTheChannelPagesThenEndsTracking) {
  QSignalSpy notifications = Notifications();
  // Four pixels from the right edge at mid height. With the thumb at 0 on the far left, this hits
  // the channel beyond it, so the click pages towards the end, from 0 to 20.
  const QPoint channel(Slider()->width() - 4, Slider()->height() / 2);
  QTest::mouseClick(Slider(), Qt::LeftButton, {}, channel);

  EXPECT_EQ(Codes(notifications), (std::vector<int>{TB_PAGEDOWN, TB_ENDTRACK}));
  EXPECT_EQ(Frames(), (std::vector<std::string>{SetAt(20), SAVE, SetAt(20), SAVE}));
}

TEST_F(SliderTest, FailedSetSkipsTheSaveOfThatNotificationOnly) {
  // The set is written but never echoed. The fault hits only the press: its set stands alone,
  // while the release sends its set and save as usual. The missing echo raises no message.
  controller_->InjectFault(CMD_SET_RIGHT_CLICK, {FaultKind::NoEcho});
  QTest::keyClick(Slider(), Qt::Key_Right);
  EXPECT_EQ(Frames(), (std::vector<std::string>{SetAt(1), SetAt(1), SAVE}));
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(SliderTest, FailedSaveIsReportedAndEndsThatNotification) {
  controller_->InjectFault(CMD_SAVE_PARAMETERS, {FaultKind::WriteFailure});
  // Only a press, no release: a TB_ENDTRACK would add a second set and save and hide that the
  // failed save ended the first notification. The save that could not be written does not appear
  // among the frames.
  QTest::keyPress(Slider(), Qt::Key_Right);
  EXPECT_EQ(Frames(), std::vector<std::string>{SetAt(1)});
  EXPECT_EQ(recorder_.messages(), std::vector<RecordedMessage>{WRITE_FAILED});
}

TEST_F(SliderTest, NeitherReadsTheOtherControlsNorLooksAtTheRightClickBox) {
  panel_->m_nTouchMode = 256;
  panel_->UpdateData(false);  // no radio selected: reading the controls would warn
  // Unchecking the box from code is not a click, so the slider stays enabled. The page step must
  // still send the code for position 20, whatever the box shows.
  Button(IDC_RIGHT_CLICK)->setChecked(false);
  QTest::keyClick(Slider(), Qt::Key_PageDown);
  EXPECT_TRUE(recorder_.messages().empty());
  EXPECT_EQ(Frames(), (std::vector<std::string>{SetAt(20), SAVE, SetAt(20), SAVE}));
}

TEST_F(SliderTest, ScrollFromAnotherWindowAndPositionsSetByTheProgramSendNothing) {
  // The handler receives the window the scroll came from. A code and position that would be valid
  // for the slider must be ignored when they come from another control.
  panel_->OnHScroll(TB_LINEDOWN, 5, Control(IDC_RESET));
  Slider()->setValue(64);
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

// A wheel turned over the slider, `angle` in eighths of a degree (one notch is 120).
void TurnWheel(QSlider* slider, QPoint angle, bool inverted = false) {
  // The event needs the same point in local and global coordinates. The pixel delta stays empty,
  // so only `angle` can move the slider.
  const QPointF inside(slider->width() / 2.0, slider->height() / 2.0);
  QWheelEvent wheel(inside, slider->mapToGlobal(inside), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, inverted);
  QApplication::sendEvent(slider, &wheel);
}

// `codes` lists one expected notification per whole notch and is empty when the turn falls short
// of one. There is no TB_ENDTRACK, unlike with keys and mouse.
struct WheelCase {
  const char* name;
  QPoint angle;
  bool inverted;
  int start;
  std::vector<int> codes;
};

class SliderWheel : public SliderTest, public testing::WithParamInterface<WheelCase> {};

// The wheel moves a focused slider one line per notch, the way the Up and Down keys do: a notch
// towards the user, like Down, moves towards the end.
TEST_P(SliderWheel, MovesAFocusedSliderOneLinePerNotchLikeTheKeys) {
  // A widget has keyboard focus only while its window is active, so activation must be waited for
  // before the focus is set and checked.
  panel_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  Slider()->setFocus();
  ASSERT_TRUE(Slider()->hasFocus());
  Slider()->setValue(GetParam().start);
  QSignalSpy notifications = Notifications();

  TurnWheel(Slider(), GetParam().angle, GetParam().inverted);

  EXPECT_EQ(Codes(notifications), GetParam().codes);
  std::vector<std::string> frames;
  int p = GetParam().start;
  // Replays the expected codes to get the frames: two TB_LINEDOWN from 50 give set 51, save, set
  // 52, save. The clamp covers TB_LINEUP at 0, which still sends a pair for position 0.
  for (int code : GetParam().codes) {
    p = std::clamp(p + (code == TB_LINEDOWN ? 1 : -1), 0, 100);
    frames.insert(frames.end(), {SetAt(p), SAVE});
  }
  EXPECT_EQ(Slider()->value(), p);
  EXPECT_EQ(Frames(), frames);
}

// A negative vertical angle moves towards the end. The inverted flag reverses the sign, so +120
// then counts as a turn towards the user. The tilt case uses the horizontal angle, where +120
// moves towards the start.
INSTANTIATE_TEST_SUITE_P(
    Panel, SliderWheel,
    testing::Values(WheelCase{"NotchTowardsTheUserMovesOneToTheEnd", {0, -120}, false, 50, {TB_LINEDOWN}},
                    WheelCase{"NotchAwayMovesOneToTheStart", {0, 120}, false, 50, {TB_LINEUP}},
                    WheelCase{
                        "TwoNotchesAtOnceAreTwoLines", {0, -240}, false, 50, {TB_LINEDOWN, TB_LINEDOWN}},
                    WheelCase{"InvertedDeltaFollowsTheWheel", {0, 120}, true, 50, {TB_LINEDOWN}},
                    WheelCase{"TiltToTheLeftMovesToTheStart", {120, 0}, false, 50, {TB_LINEUP}},
                    WheelCase{"NotchAwayAtTheStart", {0, 120}, false, 0, {TB_LINEUP}},
                    WheelCase{"HalfANotchMovesNothing", {0, -60}, false, 50, {}}),
    CaseName());

TEST_F(SliderTest, FineWheelStepsAddUpToOneNotch) {
  panel_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  Slider()->setFocus();
  Slider()->setValue(50);
  // Four turns of -30 add up to -120, one notch. The part of a notch left over must be kept
  // between events; rounding each event on its own would never move the slider.
  for (int i = 0; i < 4; ++i) TurnWheel(Slider(), {0, -30});
  EXPECT_EQ(Slider()->value(), 51);
  EXPECT_EQ(Frames(), (std::vector<std::string>{SetAt(51), SAVE}));
}

TEST_F(SliderTest, WheelOverAnUnfocusedSliderChangesNothing) {
  panel_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  Control(IDC_MIRROR_X)->setFocus();
  Slider()->setValue(50);
  // One notch each way brings the value back to 50 even if the slider did respond, so it is the
  // empty frame list that shows neither notch was taken.
  TurnWheel(Slider(), {0, -120});
  TurnWheel(Slider(), {0, 120});
  EXPECT_EQ(Slider()->value(), 50);
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

TEST_F(SliderTest, DisabledSliderTakesNoInput) {
  Click(IDC_RIGHT_CLICK);  // right click off disables the slider
  // The click on the box sends frames of its own; they are dropped so that the check sees only
  // what the key and the mouse cause.
  controller_->ClearFrames();
  QTest::keyClick(Slider(), Qt::Key_Right);
  QTest::mouseClick(Slider(), Qt::LeftButton, {}, QPoint(Slider()->width() - 4, Slider()->height() / 2));
  EXPECT_EQ(Frames(), std::vector<std::string>{});
  EXPECT_EQ(Slider()->value(), 0);
}

}  // namespace
