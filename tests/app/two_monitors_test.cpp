// Tactora's calibration on a desktop of two monitors (the offscreen platform's LEFT, primary, and
// RIGHT beside it), over demo mode's model of the desktop: the monitor it covers, the question
// about the desktop's mapping before the run, and "Touch this screen".
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/device_environment.h"
#include "calibration/calibration_state.h"
#include "calibration/dialog/calibration_desktop.h"
#include "calibration/dialog/screen_chooser.h"
#include "device/device_change.h"
#include "panel/tactora_dlg.h"
#include "tests/support/message_recorder.h"

namespace {

// One move of a scripted user: `ready` is polled until it holds, then `act` runs once. The two are
// kept apart because the calibration runs its own event loop inside OnCalibration, so a test can
// act only from within that loop, once the window it needs is up.
struct Step {
  std::function<bool()> ready;
  std::function<void()> act;
};

QScreen* Screen(const char* name) { return ScreenNamed(name); }

// Looks the window up afresh on each call, by object name, visibility and screen. Null means it is
// not up yet or already gone, so steps use it first as their readiness check and then as the
// target of the click or key.
QWidget* ChooserWindowOn(QScreen* screen) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == TOUCH_THIS_SCREEN_WINDOW && window->isVisible() && window->screen() == screen)
      return window;
  return nullptr;
}

// Start builds the environment and panel, not the constructor, because the mapping and screen name
// differ from test to test. It must therefore run before Calibrate, which uses panel_.
class TwoMonitors : public testing::Test {
 protected:
  void SetUp() override {
    // Fatal assertions return from a void function, so they stand here and not in the constructor.
    // A failure keeps the test body from running without its second monitor.
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "runs on the two-monitor screen file";
    ASSERT_NE(Screen("RIGHT"), nullptr);
  }
  ~TwoMonitors() override {
    ReplaceQuestionBoxFunction(std::move(previousQuestion_));
    // This global outlives the fixture; left at 1, it would make the next test in the process
    // begin as connected.
    g_bConnected = 0;
  }

  void Start(std::optional<TouchScreenMapping> mapping, const std::string& screen = {}) {
    auto devices = std::make_unique<DemoDevices>();
    // Taken before `devices` is moved from, after which the local pointer is null. Tests use this
    // handle to read the frames sent and to unplug the controller.
    controller_ = devices->controller();
    environment_ = MakeDemoEnvironment(std::move(devices), std::move(mapping));
    panel_ = std::make_unique<CTactoraDlg>(environment_->backend(),
                                           [this] { return environment_->RegisterForNotifications(); });
    environment_->Attach(*panel_);
    panel_->SetCalibrationDesktop(environment_.get());
    panel_->SetTouchScreenChoice(screen);
    panel_->OnInitDialog();
    // A failure here returns from Start only; the test body goes on, so later failures in the same
    // test may merely follow from this one.
    ASSERT_EQ(g_bConnected, 1);
  }

  // The calibration as the Calibration button runs it, taking `steps` in order as each is ready.
  void Calibrate(std::vector<Step> steps) {
    std::size_t next = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      // At most one step is taken per tick, and a step that is not ready holds back those after
      // it. The index moves on before `act` is called, so a tick arriving while `act` runs cannot
      // take the same step twice.
      if (next < steps.size() && steps[next].ready()) steps[next++].act();
    });
    // Started before OnCalibration, which returns only when the calibration has ended; the ticks
    // arrive through the event loop running inside that call.
    driver.start(1);
    panel_->OnCalibration();
    driver.stop();
    EXPECT_EQ(next, steps.size()) << "the calibration ended before every step was taken";
  }

  // Once the calibration window is up: where it is, then Escape.
  Step NoteWhereTheCalibrationIsThenLeave() {
    // Running() is null until the calibration dialog exists, for instance while "Touch this
    // screen" is still waiting, so it is tested before use.
    return {[] { return CCalibrationDlg::Running() && CCalibrationDlg::Running()->isVisible(); },
            [this] {
              CCalibrationDlg* dialog = CCalibrationDlg::Running();
              // Copied into the fixture before Escape is sent: the key ends the dialog, and tests
              // look at these values only after Calibrate has returned.
              covered_ = dialog->geometry();
              geometry_ = dialog->targetGeometry();
              QTest::keyClick(dialog, Qt::Key_Escape);
            }};
  }

  void Answer(bool yes) {
    previousQuestion_ = ReplaceQuestionBoxFunction([this, yes](QWidget*, const QString& text) {
      // The text is kept before the fixed answer is given, so a test can check both the wording
      // and how often it was asked.
      questions_.push_back(text.toStdString());
      return yes;
    });
  }

  MessageRecorder recorder_;
  std::shared_ptr<SimController> controller_;
  // Declared before panel_ and so destroyed after it: the panel uses the environment's backend,
  // and its registration callback calls into the environment.
  std::unique_ptr<DeviceEnvironment> environment_;
  std::unique_ptr<CTactoraDlg> panel_;
  QuestionBoxFunction previousQuestion_ = ReplaceQuestionBoxFunction({});
  std::vector<std::string> questions_;
  // Stays a null rectangle until the noting step runs, so a calibration that never came up cannot
  // match a monitor's geometry.
  QRect covered_;
  CalibrationGeometry geometry_;
};

TEST_F(TwoMonitors, TheDemoMappingsMonitorIsCoveredExactlyWithNothingAsked) {
  Answer(false);
  Start(ParseDemoMapping("RIGHT"));
  Calibrate({NoteWhereTheCalibrationIsThenLeave()});
  EXPECT_EQ(covered_, Screen("RIGHT")->geometry());
  EXPECT_EQ(geometry_.width, 1280);
  EXPECT_EQ(geometry_.height, 1024);
  // Targets count from the window's own corner, not the desktop's. This one lies a tenth in from
  // the right and bottom edges: 1280 - 128 = 1152, and 1024 - 102 = 922, the tenth of 1024 being
  // cut down to 102.
  EXPECT_EQ(geometry_.target[2], (ScreenPoint{1280 - 128, 1024 - 102}));
  EXPECT_TRUE(questions_.empty());
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(TwoMonitors, WithoutADemoMappingThePrimaryMonitorIsCovered) {
  Answer(false);
  Start(std::nullopt);
  Calibrate({NoteWhereTheCalibrationIsThenLeave()});
  EXPECT_EQ(covered_, Screen("LEFT")->geometry());
  EXPECT_TRUE(questions_.empty());
}

// The touch screen named on the command line while the desktop maps the touches to the other
// monitor: asked first; declined, the calibration still runs there and the mapping stays.
struct ScreenCase {
  // Also becomes the end of the test's name, so it may hold only letters, digits and underscores.
  std::string name;
  bool accept;
  std::string mappedAfter;
};

// TwoMonitors already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScreenOption : public TwoMonitors, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenOption, IsCoveredAfterTheQuestionAboutTheOtherMonitor) {
  Answer(GetParam().accept);
  Start(ParseDemoMapping("LEFT"), "RIGHT");
  Calibrate({NoteWhereTheCalibrationIsThenLeave()});
  EXPECT_EQ(covered_, Screen("RIGHT")->geometry());
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_NE(questions_[0].find("on \"LEFT\", not on \"RIGHT\""), std::string::npos) << questions_[0];
  // Read back from the demo desktop, not from the panel: accepting moves the mapping from LEFT to
  // RIGHT, declining leaves it at LEFT.
  EXPECT_EQ(environment_->Read().mapping.monitor, GetParam().mappedAfter);
}

INSTANTIATE_TEST_SUITE_P(Answers, ScreenOption,
                         testing::Values(ScreenCase{"accepted", true, "RIGHT"},
                                         ScreenCase{"declined", false, "LEFT"}),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

// Mapped to the whole desktop, the touch screen is shown by touch, then the mapping is offered.
TEST_F(TwoMonitors, OverTheWholeDesktopTheTouchedMonitorIsTakenAndTheMappingOffered) {
  Answer(true);
  Start(ParseDemoMapping("desktop"));
  bool bothAsked = false;
  // Waits for both windows, since the step compares the geometry of each and would otherwise
  // dereference null.
  Calibrate({{[] { return ChooserWindowOn(Screen("LEFT")) && ChooserWindowOn(Screen("RIGHT")); },
              [&] {
                // Noted here and checked after Calibrate, because the windows are gone by then.
                bothAsked = ChooserWindowOn(Screen("LEFT"))->geometry() == Screen("LEFT")->geometry() &&
                            ChooserWindowOn(Screen("RIGHT"))->geometry() == Screen("RIGHT")->geometry();
                // The mouse click stands in for the touch. Its point is relative to the window, so
                // it lands on RIGHT wherever that monitor lies on the desktop.
                QTest::mouseClick(ChooserWindowOn(Screen("RIGHT")), Qt::LeftButton, {}, QPoint(300, 200));
              }},
             NoteWhereTheCalibrationIsThenLeave()});
  EXPECT_TRUE(bothAsked) << "\"Touch this screen\" covers each monitor";
  EXPECT_EQ(covered_, Screen("RIGHT")->geometry());
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_NE(questions_[0].find("over both monitors"), std::string::npos) << questions_[0];
  const TouchScreenMapping after = environment_->Read().mapping;
  EXPECT_EQ(after.to, MappedTo::OneMonitor);
  EXPECT_EQ(after.monitor, "RIGHT");
}

// A --screen name that no monitor has is said, and the touch screen is then shown by touch.
TEST_F(TwoMonitors, AnUnknownScreenNameIsSaidAndTheTouchScreenShownByTouch) {
  Answer(false);
  Start(ParseDemoMapping("desktop"), "HDMI-9");
  Calibrate(
      {{[] { return ChooserWindowOn(Screen("RIGHT")) != nullptr; },
        [] { QTest::mouseClick(ChooserWindowOn(Screen("RIGHT")), Qt::LeftButton, {}, QPoint(10, 10)); }},
       NoteWhereTheCalibrationIsThenLeave()});
  // Fatal, so that the first message is not read from an empty list.
  ASSERT_FALSE(recorder_.messages().empty());
  EXPECT_EQ(recorder_.messages()[0].text,
            "There is no monitor named \"HDMI-9\". Touch the screen you want to calibrate.");
  EXPECT_EQ(covered_, Screen("RIGHT")->geometry());
  EXPECT_EQ(questions_.size(), 1u) << "the whole-desktop mapping is still offered a fix";
}

TEST_F(TwoMonitors, EscapeInsteadOfATouchSendsNothing) {
  Answer(true);
  Start(ParseDemoMapping("desktop"));
  // Start has already made the panel talk to the controller; clearing leaves only what the
  // calibration itself sends.
  controller_->ClearFrames();
  Calibrate({{[] { return ChooserWindowOn(Screen("RIGHT")) != nullptr; },
              [] { QTest::keyClick(ChooserWindowOn(Screen("RIGHT")), Qt::Key_Escape); }}});
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(controller_->commands(), std::vector<std::uint8_t>{}) << "right click stays as it was";
  QCoreApplication::processEvents();
  // Escape went to the window on RIGHT alone, so the one on LEFT shows whether leaving one closes
  // the others.
  EXPECT_EQ(ChooserWindowOn(Screen("LEFT")), nullptr) << "every window that asked is gone";
}

TEST_F(TwoMonitors, TheWindowMenuOffersEachMonitor) {
  Start(std::nullopt);
  // Sends the signal that opening the menu would send, without showing a popup.
  emit panel_->windowMenu()->aboutToShow();
  QMenu* screens = nullptr;
  for (QAction* action : panel_->windowMenu()->actions())
    if (action->menu() && action->text() == "&Touch screen") screens = action->menu();
  ASSERT_NE(screens, nullptr);
  QStringList entries;
  for (QAction* entry : screens->actions()) entries << entry->text();
  EXPECT_EQ(entries, QStringList({"As the desktop maps it", "LEFT", "RIGHT"}));
  // Entry 0 is the desktop's own mapping and entry 1 is LEFT, so entry 2 is RIGHT.
  screens->actions().at(2)->trigger();
  EXPECT_EQ(panel_->touchScreenChoice(), "RIGHT");
}

// A real desktop's mapping made for this session only: once made, the panel says how to keep it.
class LastingDesktop final : public CalibrationDesktop {
 public:
  // Borrows the demo desktop, which must outlive it. Everything but LastingMapping is passed on,
  // so mapping and reading back still work on the demo's state.
  explicit LastingDesktop(CalibrationDesktop& demo) : demo_(demo) {}
  DesktopView Read() override { return demo_.Read(); }
  bool MapTo(const Monitor& monitor) override { return demo_.MapTo(monitor); }
  std::string LastingMapping(const Monitor& monitor) override {
    return "/etc/X11/xorg.conf.d/99-touch.conf:\n\n" + monitor.name;
  }
  bool ResetCalibrationOnTop() override { return demo_.ResetCalibrationOnTop(); }
  CCalibrationDlg::FingerHandler FingerOn(const Monitor& touch) override { return demo_.FingerOn(touch); }

 private:
  CalibrationDesktop& demo_;
};

TEST_F(TwoMonitors, AMappingMadeForTheSessionSaysHowToKeepIt) {
  Answer(true);
  Start(ParseDemoMapping("LEFT"), "RIGHT");
  LastingDesktop desktop(*environment_);
  // Takes the place of the environment that Start had set as the panel's desktop.
  panel_->SetCalibrationDesktop(&desktop);
  Calibrate({NoteWhereTheCalibrationIsThenLeave()});
  ASSERT_EQ(recorder_.messages().size(), 1u);
  EXPECT_EQ(recorder_.messages()[0].text,
            "The touch screen is mapped to \"RIGHT\" until you log out. To keep it, put this in "
            "/etc/X11/xorg.conf.d/99-touch.conf:\n\nRIGHT");
  EXPECT_EQ(covered_, Screen("RIGHT")->geometry());
}

// The demo desktop's mapping lasts as long as the program: nothing to keep, nothing said.
TEST_F(TwoMonitors, AMappingOfTheDemoDesktopSaysNothingMore) {
  Answer(true);
  Start(ParseDemoMapping("LEFT"), "RIGHT");
  Calibrate({NoteWhereTheCalibrationIsThenLeave()});
  EXPECT_TRUE(recorder_.messages().empty());
}

// The desktop's readers ask about the open controller, and about none once it has gone.
TEST_F(TwoMonitors, ThePanelNamesItsOpenControllersPath) {
  Start(std::nullopt);
  EXPECT_TRUE(panel_->controllerPath().has_value());
  controller_->Unplug();
  // The panel learns of the unplugging from this notice, handed over directly. It is connected, as
  // Start asserted, so it looks for its controller, finds none and has no path left to name.
  panel_->OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, 0);
  EXPECT_EQ(panel_->controllerPath(), std::nullopt);
}

}  // namespace
