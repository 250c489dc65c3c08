// The calibration window under a window manager whose taskbar takes part of the screen (run by the
// test CalibrationDialogUnderAWindowManager: Xvfb at 1920 x 1080 with icewm). The window covers
// the whole primary screen, taskbar included, and its targets sit at their screen positions.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <ostream>

#include "calibration/calibration_state.h"
#include "tests/calibration/dialog/dialog_fixture.h"

// Where QRect lives, for gtest to print it in words.
void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}

namespace {

TEST_F(CalibrationDialogTest, CoversTheWholeScreenAboveTheWindowManagersTaskbar) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs an X server with a window manager";
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen->geometry();
  ASSERT_LT(screen->availableGeometry().height(), area.height()) << "no taskbar takes part of the screen";
  QRect client;
  QImage shown;
  Run({{[&] { return dialog_->workerStarted(); },
        [&] {
          client = QRect(dialog_->mapToGlobal(QPoint(0, 0)), dialog_->size());
          // What the X server shows once the first picture has reached it.
          QTest::qWait(500);
          shown = screen->grabWindow(0).toImage();
          QTest::keyClick(dialog_.get(), Qt::Key_Escape);
        }}});
  EXPECT_EQ(client, area);
  const CalibrationGeometry expected = ComputeGeometry(area.width(), area.height());
  EXPECT_EQ(dialog_->targetGeometry().target, expected.target);
  ASSERT_EQ(shown.size(), area.size());
  // On the screen itself: the first target waits in blue, and the vertical grid lines run down to
  // the bottom row, where the taskbar was.
  const ScreenPoint t1 = expected.target[0];
  EXPECT_EQ(shown.pixel(t1.x + 4, t1.y + 4), qRgb(0, 0, 255));
  for (int x : {expected.marginX, area.width() - expected.marginX}) {
    EXPECT_EQ(shown.pixel(x, 0), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(shown.pixel(x, area.height() - 1), qRgb(0, 0, 0)) << x;
  }
}

}  // namespace
