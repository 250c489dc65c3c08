// The panel on a real X server under a real window manager (tests/support/with-window-manager.sh):
// what only a window system shows. Message boxes here are the real ones and really block; the
// screen's own pixels are read back.
#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "history/setting_history.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/window_manager_frame.h"

namespace {

// Shown, and framed by the window manager, which has then placed it for good.
bool OnScreen(const QWidget& window) {
  return window.isVisible() && window.windowHandle()->isExposed() && WindowManagerFrame(window).has_value();
}

// What the window system shows of `widget`, read back from the screen.
QImage OnScreenPixels(const QWidget& widget) {
  const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
  return widget.screen()
      ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// What each top-level window looked like when a Watcher gave up.
std::string DescribeWindows() {
  std::string text;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    const QRect place = window->geometry();
    const auto frame = WindowManagerFrame(*window);
    text += QStringLiteral("\n  %1 at %2,%3 %4x%5, %6, %7")
                .arg(window->metaObject()->className())
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(place.height())
                .arg(window->windowHandle()->isExposed() ? "exposed" : "not exposed")
                .arg(frame ? "framed" : "not framed")
                .toStdString();
  }
  return text;
}

// Calls `step` from whichever event loop runs (modal boxes included) until it returns true. Once a
// generous deadline has passed it gives up: it fails the test, saying what was on the screen, and
// from then on closes every window that shows, so that a fault fails instead of hanging.
class Watcher {
 public:
  explicit Watcher(std::function<bool()> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  bool gaveUp() const { return gaveUp_; }

 private:
  void Poll() {
    if (gaveUp_) return CloseEverything();
    if (step_()) return timer_.stop();
    if (!deadline_.hasExpired()) return;
    gaveUp_ = true;
    ADD_FAILURE() << "gave up waiting; on the screen:" << DescribeWindows();
    CloseEverything();
  }

  static void CloseEverything() {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    QApplication::closeAllWindows();
  }

  std::function<bool()> step_;
  QTimer timer_;
  QDeadlineTimer deadline_{60000};
  bool gaveUp_ = false;
};

TEST(StartUpOnScreen, TransferFailureBoxIsCentredOnTheScreenBeforeThePanelAppears) {
  FakeClock clock;
  auto controller = std::make_shared<SimController>(FullController(), clock);
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadTimeout});
  SimBackend backend;
  backend.Add(SimInterface::For(controller));
  g_bConnected = 0;
  CTactoraDlg panel(
      backend, [] { return true; }, clock);

  QRect box, screen, panelPlace;
  QString boxText;
  bool panelShownWithBox = true;
  Watcher watcher([&] {
    if (box.isNull()) {
      auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!shown || !OnScreen(*shown)) return false;
      box = *WindowManagerFrame(*shown);
      boxText = shown->text();
      screen = shown->screen()->availableGeometry();
      panelShownWithBox = panel.isVisible();
      shown->button(QMessageBox::Ok)->click();
      return false;
    }
    if (!OnScreen(panel)) return false;
    panelPlace = *WindowManagerFrame(panel);
    panel.OnCancelCommand();
    return true;
  });
  panel.DoModal();
  g_bConnected = 0;

  ASSERT_FALSE(watcher.gaveUp());
  EXPECT_EQ(boxText.toStdString(), READ_TIMEOUT.text);
  EXPECT_FALSE(panelShownWithBox);
  // Centred on the screen's free area, give or take the window manager's frame.
  EXPECT_NEAR(box.center().x(), screen.center().x(), 16) << box.x() << "," << box.y();
  EXPECT_NEAR(box.center().y(), screen.center().y(), 32) << box.x() << "," << box.y();
  // ... and so over the panel, which opens centred there too.
  EXPECT_TRUE(panelPlace.contains(box.center()));
}

class PanelOnScreen : public PanelTest {
 protected:
  void SetUp() override {
    ControllerDescription description = FullController();
    description.parameters.rightClickCode = 60;  // every tab stop enabled
    StartPanel(description);
    panel_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  }
};

TEST_F(PanelOnScreen, NoButtonIsDrawnAsTheDefaultAfterTabHasPassedOverIt) {
  auto* calibration = qobject_cast<QPushButton*>(Control(IDC_CALIBRATION));
  Control(IDC_MODE_MOUSE)->setFocus(Qt::TabFocusReason);
  calibration->repaint();
  const QImage untouched = OnScreenPixels(*calibration);

  // Round the ten tab stops, past Calibration and Reset, back to Mouse.
  for (int step = 0; step < 10; ++step) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Control(IDC_MODE_MOUSE));
  calibration->repaint();
  EXPECT_TRUE(OnScreenPixels(*calibration) == untouched) << "drawn otherwise than before it had the focus";
  EXPECT_FALSE(calibration->isDefault());
}

TEST_F(PanelOnScreen, GroupBoxTitlesSitOnTheFrameLines) {
  panel_->repaint();
  const QImage screen = OnScreenPixels(*panel_);
  const QList<QGroupBox*> boxes = panel_->findChildren<QGroupBox*>();
  ASSERT_EQ(boxes.size(), 5);
  for (const QGroupBox* box : boxes) {
    SCOPED_TRACE(box->title().toStdString());
    EXPECT_EQ(FrameLineY(screen, *box), box->y() + box->fontMetrics().height() / 2);
  }
}

// Right-click, "Undo last change", and the real question: it names what goes back, No is the
// default, and Yes puts the calibration that Reset replaced back into the controller.
TEST_F(PanelOnScreen, UndoLastChangeAsksInARealBoxThenPutsTheCalibrationBack) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "panel-on-screen-history";
  std::filesystem::remove_all(folder);
  panel_->SetHistory(SettingHistory(folder));
  const ParameterBlock before = {2457, 0xFB50, 0, 0, 2100, 300, 0, TOUCH_MODE_TOUCH_SCREEN, 60};
  controller_->SetParameters(before);
  Click(IDC_RESET);
  ASSERT_EQ(controller_->saved().xScale, DEFAULT_AXIS_SCALE);

  QString question;
  bool noIsTheDefault = false;
  bool chosen = false;
  Watcher watcher([&] {
    if (!chosen) {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return false;
      for (QAction* action : menu->actions()) {
        if (action->text() != "&Undo last change") continue;
        chosen = true;
        // Clicked after this step: the box it opens runs a loop of its own, and the watcher's timer
        // does not fire again while its own step is still running.
        const QPoint at = menu->actionGeometry(action).center();
        QTimer::singleShot(0, menu, [menu, at] { QTest::mouseClick(menu, Qt::LeftButton, {}, at); });
      }
      return false;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !OnScreen(*box)) return false;
    question = box->text();
    noIsTheDefault = box->defaultButton() == box->button(QMessageBox::No);
    box->button(QMessageBox::Yes)->click();
    return true;
  });
  QTest::mouseClick(panel_->windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
  while (!watcher.gaveUp() && controller_->saved() != before) QTest::qWait(10);

  ASSERT_FALSE(watcher.gaveUp());
  EXPECT_TRUE(question.contains("x.scale: 2048 \u2192 2457")) << question.toStdString();
  EXPECT_TRUE(noIsTheDefault);
  EXPECT_EQ(controller_->saved(), before);
  std::filesystem::remove_all(folder);
}

}  // namespace
