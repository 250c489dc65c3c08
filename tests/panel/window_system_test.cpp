// The panel on a real X server under a real window manager (tests/support/with-window-manager.sh):
// what only a window system shows. Message boxes here are the real ones and really block; the
// screen's own pixels are read back.
#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/panel/panel_fixture.h"

namespace {

// Shown, and framed by the window manager, which has then placed it for good.
bool OnScreen(const QWidget& window) {
  return window.isVisible() && window.windowHandle()->isExposed() &&
         window.frameGeometry() != window.geometry();
}

// What the window system shows of `widget`, read back from the screen.
QImage OnScreenPixels(const QWidget& widget) {
  const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
  return widget.screen()
      ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Calls `step` from whichever event loop runs (modal boxes included) until it returns true; gives
// up, closing every window, once a generous deadline has passed, so a fault fails instead of hanging.
class Watcher {
 public:
  explicit Watcher(std::function<bool()> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  bool gaveUp() const { return gaveUp_; }

 private:
  void Poll() {
    if (step_()) return timer_.stop();
    if (!deadline_.hasExpired()) return;
    gaveUp_ = true;
    timer_.stop();
    QApplication::closeAllWindows();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  }

  std::function<bool()> step_;
  QTimer timer_;
  QDeadlineTimer deadline_{30000};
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
      box = shown->frameGeometry();
      boxText = shown->text();
      screen = shown->screen()->availableGeometry();
      panelShownWithBox = panel.isVisible();
      shown->button(QMessageBox::Ok)->click();
      return false;
    }
    if (!OnScreen(panel)) return false;
    panelPlace = panel.frameGeometry();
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

}  // namespace
