// Demo mode: the panel over the built-in simulated controller, unplugged and plugged in from the
// window menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/device_environment.h"
#include "panel/control_ids.h"
#include "panel/tactora_dlg.h"
#include "sim/demo_state.h"
#include "tests/support/message_recorder.h"

namespace {

// The panel's line that says its controller is simulated, or null.
const QLabel* SimulatedNote(const QWidget& panel) {
  for (const QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->text().contains("simulated", Qt::CaseInsensitive)) return label;
  }
  return nullptr;
}

class DemoTest : public testing::Test {
 protected:
  DemoTest() : environment_(MakeDemoEnvironment()) {
    g_bConnected = 0;
    panel_ = std::make_unique<CTactoraDlg>(environment_->backend(),
                                           [this] { return environment_->RegisterForNotifications(); });
    environment_->Attach(*panel_);
  }
  ~DemoTest() override { g_bConnected = 0; }

  QAction* MenuAction(const QString& text) const {
    for (QAction* action : panel_->windowMenu()->actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
  // Chooses a menu entry as the user does: the menu opens, then the entry is triggered.
  void Choose(const QString& text) {
    emit panel_->windowMenu()->aboutToShow();
    QAction* action = MenuAction(text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    ASSERT_TRUE(action->isEnabled()) << text.toStdString();
    action->trigger();
    QCoreApplication::processEvents();
  }
  QString DeviceInfo() const { return qobject_cast<QLabel*>(panel_->GetDlgItem(IDC_DEVICE_INFO))->text(); }
  bool Checked(int id) const { return qobject_cast<QAbstractButton*>(panel_->GetDlgItem(id))->isChecked(); }

  MessageRecorder recorder_;
  std::unique_ptr<DeviceEnvironment> environment_;
  std::unique_ptr<CTactoraDlg> panel_;
};

TEST_F(DemoTest, ControllerOffersTheWholePanelWithOneBoxTickedAndTheSliderSet) {
  panel_->OnInitDialog();
  EXPECT_EQ(DeviceInfo(), "TC-4070-000123");
  const std::string serial = panel_->m_strSerial;
  EXPECT_EQ(std::count(serial.begin(), serial.end(), '-'), 2);
  EXPECT_EQ(serial.find("KTA407M21W-05-QPZ"), std::string::npos);
  for (int id : {IDC_CALIBRATION, IDC_RESET, IDC_RIGHT_CLICK, IDC_DELAY_SLIDER, IDC_MIRROR_X, IDC_SWAP_XY,
                 IDC_MODE_MOUSE, IDC_MODE_AUTO})
    EXPECT_TRUE(panel_->GetDlgItem(id)->isEnabled()) << id;
  EXPECT_TRUE(Checked(IDC_RIGHT_CLICK));
  for (int id : {IDC_MIRROR_X, IDC_MIRROR_Y, IDC_SWAP_XY}) EXPECT_FALSE(Checked(id)) << id;
  EXPECT_GT(panel_->m_sliderDelay->value(), 0);
  EXPECT_TRUE(recorder_.messages().empty());
}

// A screenshot of demo mode must never pass for a real controller's panel: a line of its own says
// the controller is simulated, clear of the template's controls, title and serial left as they are.
TEST_F(DemoTest, PanelSaysItsControllerIsSimulated) {
  const QSize templateSize = panel_->size();
  panel_->OnInitDialog();
  panel_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));

  const QLabel* note = SimulatedNote(*panel_);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(panel_->rect().contains(note->geometry()));
  EXPECT_LT(note->fontMetrics().horizontalAdvance(note->text()), note->width()) << "the whole line shows";
  for (QWidget* control : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control == note || qobject_cast<QMenu*>(control)) continue;
    EXPECT_FALSE(control->geometry().intersects(note->geometry())) << control->objectName().toStdString();
  }
  EXPECT_EQ(panel_->size(), templateSize) << "the line fits below the template's controls";
  EXPECT_TRUE(panel_->windowTitle().startsWith("Tactora (Build on "));
  EXPECT_EQ(DeviceInfo(), "TC-4070-000123");
}

TEST_F(DemoTest, UnplugAndPlugInFromTheWindowMenuAreFollowedByThePanel) {
  panel_->OnInitDialog();

  Choose("&Unplug controller");
  EXPECT_EQ(DeviceInfo(), "No device");
  EXPECT_EQ(g_bConnected, 0);
  EXPECT_FALSE(panel_->GetDlgItem(IDC_RESET)->isEnabled());
  emit panel_->windowMenu()->aboutToShow();
  EXPECT_FALSE(MenuAction("&Unplug controller")->isEnabled());

  Choose("&Plug controller in");
  EXPECT_EQ(DeviceInfo(), "TC-4070-000123");
  EXPECT_EQ(g_bConnected, 1);
  EXPECT_TRUE(panel_->GetDlgItem(IDC_RESET)->isEnabled());
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(DemoTest, BeforeRegistrationAChangeComesAsTheGeneralNotice) {
  // Never initialised, so never registered; a removal notice would be ignored while disconnected,
  // the general notice makes the panel look.
  Choose("&Unplug controller");
  EXPECT_EQ(DeviceInfo(), "No device");
  Choose("&Plug controller in");
  EXPECT_EQ(DeviceInfo(), "TC-4070-000123");
}

// On one monitor the desktop changes nothing: the same window, targets and frames as a calibration
// that never asked it.
TEST(DemoOnOneMonitor, CalibratesAsWithoutADesktop) {
  ASSERT_EQ(QGuiApplication::screens().size(), 1);
  struct Seen {
    QRect covered;
    CalibrationGeometry geometry;
    std::vector<std::string> frames;
  };
  const auto calibrate = [](bool withDesktop) {
    MessageRecorder recorder;
    auto devices = std::make_unique<DemoDevices>();
    const std::shared_ptr<SimController> controller = devices->controller();
    const std::unique_ptr<DeviceEnvironment> environment = MakeDemoEnvironment(std::move(devices));
    CTactoraDlg panel(environment->backend(), [&] { return environment->RegisterForNotifications(); });
    if (withDesktop) panel.SetCalibrationDesktop(environment.get());
    panel.OnInitDialog();
    controller->ClearFrames();
    Seen seen;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      CCalibrationDlg* dialog = CCalibrationDlg::Running();
      if (!dialog || !dialog->workerStarted() || seen.covered.isValid()) return;
      seen.covered = dialog->geometry();
      seen.geometry = dialog->targetGeometry();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    driver.start(1);
    panel.OnCalibration();
    EXPECT_TRUE(recorder.messages().empty());
    for (const FrameRecord& frame : controller->frames()) seen.frames.push_back(frame.Hex8());
    g_bConnected = 0;
    return seen;
  };
  const Seen without = calibrate(false), with = calibrate(true);
  EXPECT_EQ(with.covered, QGuiApplication::primaryScreen()->geometry());
  EXPECT_EQ(with.covered, without.covered);
  EXPECT_EQ(with.geometry.target, without.geometry.target);
  EXPECT_EQ(with.geometry.circle, without.geometry.circle);
  EXPECT_EQ(with.frames, without.frames);
  EXPECT_FALSE(with.frames.empty());
}

// With a state file, the demo controller keeps its saved setting there: what the panel saves in one
// run is what the panel of the next run shows.
TEST(DemoState, WhatThePanelSavesIsThereInTheNextRun) {
  const std::filesystem::path stateFile = std::filesystem::path(testing::TempDir()) / "panel-demo-state.json";
  std::filesystem::remove(stateFile);
  const auto run = [&](const std::function<void(CTactoraDlg&)>& use) {
    auto devices = std::make_unique<DemoDevices>();
    ASSERT_EQ(KeepRetainedSettingIn(*devices->controller(), stateFile, nullptr), std::nullopt);
    const std::unique_ptr<DeviceEnvironment> environment = MakeDemoEnvironment(std::move(devices));
    CTactoraDlg panel(environment->backend(), [&] { return environment->RegisterForNotifications(); });
    panel.OnInitDialog();
    use(panel);
    g_bConnected = 0;
  };
  const auto swap = [](CTactoraDlg& panel) {
    return qobject_cast<QAbstractButton*>(panel.GetDlgItem(IDC_SWAP_XY));
  };

  run([&](CTactoraDlg& panel) {
    EXPECT_FALSE(swap(panel)->isChecked());
    swap(panel)->click();
  });
  run([&](CTactoraDlg& panel) { EXPECT_TRUE(swap(panel)->isChecked()); });
  std::filesystem::remove(stateFile);
}

}  // namespace
