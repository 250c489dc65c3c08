// The panel's device states, its refresh from the parameter block and its reaction to device-change
// notices.
#include <QCoreApplication>
#include <QEvent>
#include <thread>

#include "panel/control_sets.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/case_name.h"
#include "ui/build_time.h"

namespace {

// Compared as a whole with what EnabledDeviceControls returns, so the order counts as well as the
// ids.
const std::vector<int> ALL_DEVICE_CONTROLS = {1001, 1002, 1003, 1004, 1005, 1006, 1012,
                                              1013, 1014, 1015, 1018, 1019, 1020};

using DeviceStateTest = PanelTest;

TEST_F(DeviceStateTest, StartWithoutControllerShowsNoDeviceWithEveryDeviceControlDisabled) {
  CreatePanel();
  // Discovery starts in OnInitDialog, not on creation, so unplugging in between gives a start that
  // finds no controller.
  controller_->Unplug();
  panel_->OnInitDialog();

  EXPECT_EQ(panel_->windowTitle().toStdString(), "Tactora (Build on " + g_strBuildTime + ")");
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "No device");
  EXPECT_EQ(EnabledDeviceControls(), std::vector<int>{});
  EXPECT_TRUE(Button(IDC_MODE_MOUSE)->isChecked());
  for (int id : {IDC_RIGHT_CLICK, IDC_MIRROR_X, IDC_MIRROR_Y, IDC_SWAP_XY})
    EXPECT_FALSE(Button(id)->isChecked());
  EXPECT_EQ(Slider()->value(), 0);
  EXPECT_EQ(g_bConnected, 0);
  EXPECT_EQ(registrations_, 0);
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(DeviceStateTest, StartWithControllerRegistersOnceReadsSerialAndQueriesParameters) {
  StartPanel();
  EXPECT_EQ(g_bConnected, 1);
  EXPECT_EQ(registrations_, 1);
  EXPECT_EQ(panel_->m_strSerial, "TC-4070-000123");
  EXPECT_EQ(Frames(), std::vector<std::string>{QUERY});

  // The controller is back before the notice is delivered. The removal notice makes a connected
  // panel search again, and that second successful discovery must leave the count at 1.
  controller_->Unplug();
  controller_->Replug();
  panel_->OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, 0);
  EXPECT_EQ(registrations_, 1) << "later discoveries do not register again";
}

// The controller is plugged in and could be opened, but without a registration the panel keeps no
// handle and shows the same state as with no controller.
TEST_F(DeviceStateTest, FailedRegistrationFailsDiscovery) {
  registrationSucceeds_ = false;
  StartPanel();
  EXPECT_EQ(g_bConnected, 0);
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "No device");
  EXPECT_FALSE(panel_->device());
}

// Failing to get the list is told apart from a missing controller: this one gives a message, while
// the start without a controller above stays silent.
TEST_F(DeviceStateTest, UnavailableInterfaceListShowsTheDiscoveryMessageWithoutIcon) {
  backend_.SetEnumerationFails(true);
  StartPanel();
  EXPECT_EQ(recorder_.messages(),
            (std::vector<RecordedMessage>{{"\xE5\xA4\xB1\xE8\xB4\xA5", MessageIcon::None}}));
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "No device");
}

// One serial number, the text shown for it and the controls it leaves enabled. No value stands for
// a serial that cannot be read, which shows as empty text.
struct StateCase {
  const char* name;
  std::optional<std::u16string> serial;
  const char* shownText;
  std::vector<int> enabled;  // with right click on, which always enables the slider
};

class DeviceStates : public PanelTest, public testing::WithParamInterface<StateCase> {};

TEST_P(DeviceStates, SerialNumberDecidesWhichControlsAreEnabled) {
  ControllerDescription description = FullController();
  description.serial = GetParam().serial;
  // Any code but 0 means right click is on, so the slider is enabled in each row whatever the
  // serial says.
  description.parameters.rightClickCode = 60;
  StartPanel(description);
  EXPECT_EQ(Text(IDC_DEVICE_INFO), GetParam().shownText);
  EXPECT_EQ(EnabledDeviceControls(), GetParam().enabled);
  EXPECT_EQ(g_bConnected, 1);
}

const std::vector<int> RESTRICTED_WITH_SLIDER = {1001, 1002, 1004, 1005, 1012};
// All device controls except the last three, 1018 to 1020.
const std::vector<int> MODEL = {1001, 1002, 1003, 1004, 1005, 1006, 1012, 1013, 1014, 1015};

// Two dashes give the full set wherever they stand, even side by side or at the end, and fewer
// give the restricted one. The model text also holds two dashes, so its check has to win over the
// dash count. It may stand anywhere in the serial, but the case must match: the lower-case row
// falls back to its two dashes and gets everything.
INSTANTIATE_TEST_SUITE_P(
    Panel, DeviceStates,
    testing::Values(StateCase{"TwoDashes", u"TC-4070-000123", "TC-4070-000123", ALL_DEVICE_CONTROLS},
                    StateCase{"OneDashAtTheEnd", u"TC4070-", "TC4070-", RESTRICTED_WITH_SLIDER},
                    StateCase{"TwoDashesOneAtTheEnd", u"TC-4070-", "TC-4070-", ALL_DEVICE_CONTROLS},
                    StateCase{"AdjacentDashes", u"TC--4070", "TC--4070", ALL_DEVICE_CONTROLS},
                    StateCase{"OneDash", u"TC-4070", "TC-4070", RESTRICTED_WITH_SLIDER},
                    StateCase{"NoDash", u"TC4070000123", "TC4070000123", RESTRICTED_WITH_SLIDER},
                    StateCase{"Empty", u"", "", RESTRICTED_WITH_SLIDER},
                    StateCase{"Unreadable", std::nullopt, "", RESTRICTED_WITH_SLIDER},
                    StateCase{"Model", u"KTA407M21W-05-QPZ", "KTA407M21W-05-QPZ", MODEL},
                    StateCase{"ModelInside", u"SN01KTA407M21W-05-QPZ7", "SN01KTA407M21W-05-QPZ7", MODEL},
                    StateCase{"ModelIsCaseSensitive", u"kta407m21w-05-qpz", "kta407m21w-05-qpz",
                              ALL_DEVICE_CONTROLS}),
    CaseName());

// Records each control's enabled changes in the order they happen.
class EnableRecorder : public QObject {
 public:
  // Watches the controls from DEVICE_CONTROLS, so it has to be built after the panel has created
  // them. Qt drops the filter by itself when the recorder is destroyed.
  explicit EnableRecorder(const CTactoraDlg& panel) {
    for (int id : DEVICE_CONTROLS) panel.GetDlgItem(id)->installEventFilter(this);
  }
  std::vector<std::pair<int, bool>> changes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends this event after the state has changed, so isEnabled() gives the new value. Setting
    // a control to the state it already has sends nothing and leaves no entry.
    if (event->type() == QEvent::EnabledChange) {
      auto* widget = static_cast<QWidget*>(watched);
      changes.emplace_back(widget->property("controlId").toInt(), widget->isEnabled());
    }
    // False passes the event on, so that watching does not change how the control behaves.
    return false;
  }
};

// Builds the changes expected when a whole set is switched one way, in the order of the ids given.
std::vector<std::pair<int, bool>> Switched(std::span<const int> ids, bool enabled) {
  std::vector<std::pair<int, bool>> result;
  for (int id : ids) result.emplace_back(id, enabled);
  return result;
}

TEST_F(DeviceStateTest, ControlSetsAreSwitchedInTheirOrder) {
  ControllerDescription description = FullController();
  description.serial = u"TC4070";
  CreatePanel(description);
  controller_->Unplug();
  // Attached before OnInitDialog to catch the first disabling. That each control gives an entry
  // there also shows that all of them were enabled on creation.
  EnableRecorder recorder(*panel_);

  panel_->OnInitDialog();
  EXPECT_EQ(recorder.changes, Switched(DEVICE_CONTROLS, false));

  recorder.changes.clear();
  controller_->Replug();
  panel_->OnDeviceChange(DBT_DEVNODES_CHANGED, 0);
  // The serial has no dash, so the restricted set applies. All controls are enabled first and the
  // restricted ones are then disabled again, so those appear twice, first with true and later with
  // false.
  auto expected = Switched(DEVICE_CONTROLS, true);
  const auto restricted = Switched(RESTRICTED_CONTROLS, false);
  expected.insert(expected.end(), restricted.begin(), restricted.end());
  EXPECT_EQ(recorder.changes, expected)
      << "the refresh with right click off finds the delay controls disabled";
}

// A right-click code from the parameter block, with the box and slider position it should lead to.
struct RightClickCase {
  const char* name;
  std::uint8_t code;
  bool ticked;
  int position;
};

class RightClickRefresh : public PanelTest, public testing::WithParamInterface<RightClickCase> {};

TEST_P(RightClickRefresh, CodeSetsBoxSliderAndDelayControls) {
  ControllerDescription description = FullController();
  description.parameters.rightClickCode = 200;  // slider at 75 before the refresh under test
  StartPanel(description);
  // The position is (code - 50) / 2, so 200 gives 75. Starting away from 0 makes the rows that
  // expect 0 prove that the refresh moved the slider.
  ASSERT_EQ(Slider()->value(), 75);

  ParameterBlock block = description.parameters;
  block.rightClickCode = GetParam().code;
  // Changes the controller alone. The panel learns of it through the query in RefreshFromDevice.
  controller_->SetParameters(block);
  EXPECT_TRUE(panel_->RefreshFromDevice());

  EXPECT_EQ(Button(IDC_RIGHT_CLICK)->isChecked(), GetParam().ticked);
  EXPECT_EQ(panel_->m_bRightClick, GetParam().ticked ? 1 : 0);
  EXPECT_EQ(Slider()->value(), GetParam().position);
  EXPECT_EQ(Slider()->isEnabled(), GetParam().ticked);
  // The start with code 200 left the labels enabled. A code other than 0 leaves them so, and code
  // 0 disables them together with the slider.
  for (int id : {IDC_DELAY_LABEL, IDC_FAST_LABEL, IDC_SLOW_LABEL})
    EXPECT_EQ(Control(id)->isEnabled(), GetParam().ticked) << id << ": a refresh never enables the labels";
  EXPECT_TRUE(recorder_.messages().empty());
}

// 1 decodes to -24 and 255 to 102; the slider pins both to its range.
INSTANTIATE_TEST_SUITE_P(Panel, RightClickRefresh,
                         testing::Values(RightClickCase{"Code0IsOff", 0, false, 0},
                                         RightClickCase{"Code1PinnedToTheStart", 1, true, 0},
                                         RightClickCase{"Code49TruncatesToTheStart", 49, true, 0},
                                         RightClickCase{"Code50IsTheStart", 50, true, 0},
                                         RightClickCase{"Code51TruncatesToTheStart", 51, true, 0},
                                         RightClickCase{"Code52IsOneStep", 52, true, 1},
                                         RightClickCase{"Code250IsTheEnd", 250, true, 100},
                                         RightClickCase{"Code255PinnedToTheEnd", 255, true, 100}),
                         CaseName());

// The restriction and the refresh meet here: the box shows that right click is on but cannot be
// changed, and the labels stay disabled, while the refresh enables the slider after the restricted
// set was disabled.
TEST_F(DeviceStateTest, RestrictedControllerWithRightClickOnEnablesOnlyTheSlider) {
  ControllerDescription description = FullController();
  description.serial = u"TC4070";
  description.parameters.rightClickCode = 52;
  StartPanel(description);
  EXPECT_TRUE(Slider()->isEnabled());
  EXPECT_TRUE(Button(IDC_RIGHT_CLICK)->isChecked());
  for (int id : {IDC_RIGHT_CLICK, IDC_DELAY_LABEL, IDC_FAST_LABEL, IDC_SLOW_LABEL})
    EXPECT_FALSE(Control(id)->isEnabled()) << id;
}

struct TouchModeCase {
  const char* name;
  std::uint16_t word;
  int selected;  // the checked radio's index, -1 for none
};

class TouchModeRefresh : public PanelTest, public testing::WithParamInterface<TouchModeCase> {};

TEST_P(TouchModeRefresh, WordSelectsTheRadioWithThatIndexOrNone) {
  ControllerDescription description = FullController();
  description.parameters.touchMode = GetParam().word;
  StartPanel(description);
  for (int index = 0; index < 3; ++index)
    EXPECT_EQ(Button(TOUCH_MODE_RADIOS[index])->isChecked(), index == GetParam().selected) << index;
  // The member keeps the word as read, even 3 or 256, for which no radio is checked. The next test
  // shows what that leads to when the controls are read back.
  EXPECT_EQ(panel_->m_nTouchMode, GetParam().word);
}

// 256 has a low byte of 0, so a comparison of that byte alone would wrongly select Mouse.
INSTANTIATE_TEST_SUITE_P(Panel, TouchModeRefresh,
                         testing::Values(TouchModeCase{"Word0SelectsMouse", 0, 0},
                                         TouchModeCase{"Word1SelectsTouchScreen", 1, 1},
                                         TouchModeCase{"Word2SelectsAuto", 2, 2},
                                         TouchModeCase{"Word3SelectsNone", 3, -1},
                                         TouchModeCase{"Word256SelectsNone", 256, -1}),
                         CaseName());

// Word 3 leaves no radio checked, which reads back as -1 and fails the range check of 0 to 2. The
// box ticked here must still reach its member, so a failed UpdateData does not mean that the
// members are unchanged.
TEST_F(DeviceStateTest, TouchModeOutsideRangeFailsTheNextReadWithTheRangeWarningButKeepsWhatWasRead) {
  ControllerDescription description = FullController();
  description.parameters.touchMode = 3;
  StartPanel(description);
  Button(IDC_MIRROR_Y)->setChecked(true);

  EXPECT_FALSE(panel_->UpdateData(true));
  EXPECT_EQ(recorder_.messages(),
            (std::vector<RecordedMessage>{{"Enter an integer between 0 and 2.", MessageIcon::Warning}}));
  EXPECT_EQ(panel_->m_nTouchMode, -1);
  EXPECT_EQ(panel_->m_bMirrorY, 1);
}

// Names the word under test, so that one test body can serve all three fields and their boxes.
enum class Word { XMirror, YMirror, SwapXY };

struct MirrorWordCase {
  const char* name;
  Word field;
  std::uint16_t word;
  bool ticked;
};

class MirrorWordRefresh : public PanelTest, public testing::WithParamInterface<MirrorWordCase> {};

TEST_P(MirrorWordRefresh, BoxIsTickedOnlyForAWholeWordOfOne) {
  ControllerDescription description = FullController();
  // A reference, so that the conditional below, which yields the chosen field itself, writes into
  // the description passed to StartPanel.
  ParameterBlock& block = description.parameters;
  const MirrorWordCase& c = GetParam();
  (c.field == Word::XMirror   ? block.xMirror
   : c.field == Word::YMirror ? block.yMirror
                              : block.swapXY) = c.word;
  StartPanel(description);
  const int id = c.field == Word::XMirror   ? IDC_MIRROR_X
                 : c.field == Word::YMirror ? IDC_MIRROR_Y
                                            : IDC_SWAP_XY;
  // All three boxes are checked, so a word that lands in the wrong box fails too.
  for (int box : {IDC_MIRROR_X, IDC_MIRROR_Y, IDC_SWAP_XY})
    EXPECT_EQ(Button(box)->isChecked(), box == id && c.ticked) << box;
}

// 2 would pass a plain test for non-zero, and 257 (0x0101) has a low byte of 1, so each catches a
// comparison looser than the whole word. 256 (0x0100) has its 1 in the high byte.
INSTANTIATE_TEST_SUITE_P(Panel, MirrorWordRefresh,
                         testing::Values(MirrorWordCase{"XMirror1Ticked", Word::XMirror, 1, true},
                                         MirrorWordCase{"XMirror2Unticked", Word::XMirror, 2, false},
                                         MirrorWordCase{"XMirror256Unticked", Word::XMirror, 256, false},
                                         MirrorWordCase{"XMirror257Unticked", Word::XMirror, 257, false},
                                         MirrorWordCase{"YMirror1Ticked", Word::YMirror, 1, true},
                                         MirrorWordCase{"YMirror2Unticked", Word::YMirror, 2, false},
                                         MirrorWordCase{"YMirror256Unticked", Word::YMirror, 256, false},
                                         MirrorWordCase{"SwapXY1Ticked", Word::SwapXY, 1, true},
                                         MirrorWordCase{"SwapXY2Unticked", Word::SwapXY, 2, false},
                                         MirrorWordCase{"SwapXY256Unticked", Word::SwapXY, 256, false}),
                         CaseName());

TEST_F(DeviceStateTest, FailedQueryLeavesMembersAndControlsAndReportsTheTransfer) {
  ControllerDescription description = FullController();
  description.parameters.xMirror = 1;
  description.parameters.rightClickCode = 100;
  CreatePanel(description);
  // Set between creation and OnInitDialog because the first query is sent from there.
  controller_->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadTimeout});
  panel_->OnInitDialog();

  EXPECT_EQ(recorder_.messages(), std::vector<RecordedMessage>{READ_TIMEOUT});
  // Discovery had already succeeded, so a failed query leaves the panel connected. The block holds
  // a set xMirror and code 100, so the unticked boxes and the slider at 0 show that none of it was
  // applied.
  EXPECT_EQ(g_bConnected, 1);
  EXPECT_FALSE(Button(IDC_MIRROR_X)->isChecked());
  EXPECT_FALSE(Button(IDC_RIGHT_CLICK)->isChecked());
  EXPECT_TRUE(Button(IDC_MODE_MOUSE)->isChecked());
  EXPECT_EQ(Slider()->value(), 0);
}

// Unlike the read timeout above, a reply without the echo makes the refresh return false with no
// message, so the return value is the one sign of failure.
TEST_F(DeviceStateTest, QueryWithoutEchoFailsSilently) {
  StartPanel();
  controller_->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::NoEcho});
  EXPECT_FALSE(panel_->RefreshFromDevice());
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(DeviceStateTest, WrongHeaderRewritesControlsFromUnchangedMembersWithoutMessage) {
  ControllerDescription description = FullController();
  description.parameters.xMirror = 1;
  StartPanel(description);
  // The user's unsent choice in the control is overwritten by the member, which the reply does not touch.
  panel_->m_bMirrorX = 0;
  panel_->m_nTouchMode = 2;
  // This reply counts as a successful refresh although its values are not taken over. The
  // controller still has xMirror 1, yet the box ends up unticked, as the member says.
  controller_->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::WrongHeader});

  EXPECT_TRUE(panel_->RefreshFromDevice());
  EXPECT_FALSE(Button(IDC_MIRROR_X)->isChecked());
  EXPECT_TRUE(Button(IDC_MODE_AUTO)->isChecked());
  EXPECT_TRUE(recorder_.messages().empty());
}

// The state before a notice, the notice itself and what should follow. The plug state at the
// notice is separate from the one before, since the panel does not see the change until it is
// told.
struct NoticeCase {
  const char* name;
  std::uint32_t eventType;
  bool connectedBefore;
  bool pluggedAtNotice;
  bool searches;  // a discovery runs
  std::vector<std::string> frames;
  const char* shownText;
  int connectedAfter;
};

class DeviceNotices : public PanelTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(DeviceNotices, FollowTheNotificationTable) {
  const NoticeCase& c = GetParam();
  ControllerDescription description = FullController();
  description.serial = u"TC-4070-000123";
  CreatePanel(description);
  if (!c.connectedBefore) controller_->Unplug();
  panel_->OnInitDialog();
  // Plugs or unplugs without telling the panel, so the notice below is the first it hears of it.
  if (c.pluggedAtNotice != controller_->plugged())
    c.pluggedAtNotice ? controller_->Replug() : controller_->Unplug();
  controller_->ClearFrames();
  // Each discovery opens at least one interface, so a higher count afterwards shows that a search
  // ran, even one that finds no controller.
  const int opensBefore = backend_.openCount();

  // The notice is answered with true in every row, whether it leads to a search or not.
  EXPECT_TRUE(panel_->OnDeviceChange(c.eventType, 0x1234));

  EXPECT_EQ(backend_.openCount() > opensBefore, c.searches);
  EXPECT_EQ(Frames(), c.frames);
  EXPECT_EQ(Text(IDC_DEVICE_INFO), c.shownText);
  EXPECT_EQ(g_bConnected, c.connectedAfter);
  EXPECT_EQ(EnabledDeviceControls().empty(), c.connectedAfter == 0);
}

// 0x8000 is an arrival, 0x8001 a removal query, 0x8004 a completed removal and 0x0007 a change in
// the device tree. In these rows a connected panel searches on 0x8004 alone, and a disconnected
// one on everything else. The query is sent just when a disconnected panel finds the controller;
// finding it again sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Panel, DeviceNotices,
    testing::Values(
        NoticeCase{"RemovalWhileDisconnected", 0x8004, false, true, false, {}, "No device", 0},
        // Another HID device went: the controller is found again and nothing else happens.
        NoticeCase{"RemovalOfAnotherDevice", 0x8004, true, true, true, {}, "TC-4070-000123", 1},
        NoticeCase{"RemovalOfTheController", 0x8004, true, false, true, {}, "No device", 0},
        NoticeCase{"ArrivalWhileConnected", 0x8000, true, true, false, {}, "TC-4070-000123", 1},
        NoticeCase{"TreeChangedWhileConnected", 0x0007, true, true, false, {}, "TC-4070-000123", 1},
        NoticeCase{"ArrivalOfTheController", 0x8000, false, true, true, {QUERY}, "TC-4070-000123", 1},
        NoticeCase{"TreeChangedWithTheController", 0x0007, false, true, true, {QUERY}, "TC-4070-000123", 1},
        NoticeCase{"RemovalQueryWithTheController", 0x8001, false, true, true, {QUERY}, "TC-4070-000123", 1},
        NoticeCase{"ArrivalOfAnotherDevice", 0x8000, false, false, true, {}, "No device", 0}),
    CaseName());

TEST_F(DeviceStateTest, RemovalOfAnotherDeviceKeepsSerialTextAndControlsAsTheyAre) {
  StartPanel();
  // Disabled by hand as a marker: applying the connected state again would enable it.
  Control(IDC_RESET)->setEnabled(false);
  panel_->OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, 0);
  EXPECT_FALSE(Control(IDC_RESET)->isEnabled()) << "no re-enabling after a rediscovery";
  EXPECT_TRUE(panel_->device());
}

TEST_F(DeviceStateTest, DiscoveryRunsOnAWorkerThreadAndShowNoDeviceQueuesItselfToThePanel) {
  StartPanel();
  // Kept for comparison with the handle after the second discovery.
  const DeviceHandle first = panel_->device();
  bool found = false;
  // Joined before any events are processed, so the call queued by ShowNoDevice is still waiting
  // when the text is first checked. The processEvents call below then runs it on the panel's
  // thread.
  std::thread worker([&] {
    found = panel_->FindAndOpenDevice();
    panel_->ShowNoDevice();
  });
  worker.join();
  EXPECT_TRUE(found);
  EXPECT_NE(panel_->device(), first) << "the rediscovery replaced the handle";
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "TC-4070-000123") << "nothing changes before the panel's thread runs";

  QCoreApplication::processEvents();
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "No device");
  EXPECT_EQ(EnabledDeviceControls(), std::vector<int>{});
}

}  // namespace

namespace {

// A controller whose node this user may not open, where the machine's would be.
void AddRefusedController(SimBackend& backend, FakeClock& clock) {
  // A controller of its own behind a second node, so it can be listed while the fixture's is
  // unplugged. Both run on the same clock.
  SimInterface refused =
      SimInterface::For(std::make_shared<SimController>(FullController(), clock), "/dev/hidraw5");
  refused.openError = std::make_error_code(std::errc::permission_denied);
  backend.Add(std::move(refused));
}

TEST_F(DeviceStateTest, AControllerThisUserMayNotOpenIsNamedOnceWithTheFix) {
  CreatePanel();
  controller_->Unplug();
  AddRefusedController(backend_, clock_);
  panel_->OnInitDialog();
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "No device");
  EXPECT_EQ(EnabledDeviceControls(), std::vector<int>{});
  // Exactly one message, although the state shown is the same "No device" as with nothing
  // attached. The parts are searched for separately, which leaves the wording around them free.
  ASSERT_EQ(recorder_.messages().size(), 1u);
  const std::string& text = recorder_.messages()[0].text;
  for (const char* part :
       {"attached, but this user may not open it", "sudo install -m 644 res/70-tactora.rules",
        "udevadm trigger --subsystem-match=hidraw", "plugdev"})
    EXPECT_NE(text.find(part), std::string::npos) << part;

  // Another arrival that still finds only the refused node: "No device" is enough now.
  panel_->OnDeviceChange(DBT_DEVICEARRIVAL, 0);
  EXPECT_EQ(recorder_.messages().size(), 1u);
  // Once the user may open it, the panel connects as to any controller.
  controller_->Replug();
  // The refused node is still listed, so this also shows that it does not keep the panel from
  // opening a controller it may use.
  panel_->OnDeviceChange(DBT_DEVICEARRIVAL, 0);
  EXPECT_EQ(g_bConnected, 1);
}

TEST_F(DeviceStateTest, ARefusedNodeOfAnotherDeviceSaysNothing) {
  CreatePanel();
  controller_->Unplug();
  // Its ids are not the controller's, so the refusal alone must not bring up the message about
  // permissions.
  SimInterface mouse = SimInterface::Decoy(0x046D, 0xC52B);
  mouse.openError = std::make_error_code(std::errc::permission_denied);
  backend_.Add(std::move(mouse));
  panel_->OnInitDialog();
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "No device");
  EXPECT_TRUE(recorder_.messages().empty());
}

}  // namespace
