#include "calibration/dialog/screen_chooser.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

// RandR's turn, where Qt read it from RandR: the X11 platform gives each screen the orientation of
// its rotation. Elsewhere Qt only guesses an orientation from the screen's shape, which says
// nothing of how the panel is mounted.
int RotationOf(const QScreen& screen) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return 0;
  switch (screen.orientation()) {
    case Qt::PortraitOrientation:
      return 90;
    case Qt::InvertedLandscapeOrientation:
      return 180;
    case Qt::InvertedPortraitOrientation:
      return 270;
    default:
      return 0;
  }
}

class TouchThisScreen final : public QWidget {
 public:
  TouchThisScreen(QWidget* owner, QScreen* screen, std::function<void(QScreen*)> chosen)
      : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        chosen_(std::move(chosen)) {
    setObjectName(QString::fromUtf8(TOUCH_THIS_SCREEN_WINDOW));
    // Not the calibration's own title: nothing may take this window for the calibration screen.
    setWindowTitle(QCoreApplication::translate("TouchThisScreen", "Tactora: Touch this screen"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Placed on its screen first: the full-screen state fills the screen the window is on.
    setScreen(screen);
    setGeometry(screen->geometry());
    setWindowState(Qt::WindowFullScreen);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter,
                     QCoreApplication::translate("TouchThisScreen", "Touch this screen"));
  }
  void mousePressEvent(QMouseEvent*) override { chosen_(screen()); }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) chosen_(nullptr);
  }

 private:
  std::function<void(QScreen*)> chosen_;
};

}  // namespace

std::vector<Monitor> MonitorsOfScreens() {
  std::vector<Monitor> monitors;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    monitors.push_back({screen->name().toStdString(), g.x(), g.y(), g.width(), g.height(),
                        RotationOf(*screen), screen == QGuiApplication::primaryScreen()});
  }
  return monitors;
}

QScreen* ScreenNamed(const std::string& name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name().toStdString() == name) return screen;
  return nullptr;
}

QScreen* ChooseScreenByTouch(QWidget* owner) {
  QEventLoop loop;
  QPointer<QScreen> chosen;
  std::vector<QPointer<TouchThisScreen>> windows;
  const auto choose = [&loop, &chosen](QScreen* screen) {
    chosen = screen;
    loop.quit();
  };
  for (QScreen* screen : QGuiApplication::screens()) {
    windows.emplace_back(new TouchThisScreen(owner, screen, choose));
    windows.back()->show();
  }
  // A monitor unplugged meanwhile takes its window with it; with none left nothing can be pressed.
  const QMetaObject::Connection removed =
      QObject::connect(qApp, &QGuiApplication::screenRemoved, &loop, [&loop] {
        if (QGuiApplication::screens().isEmpty()) loop.quit();
      });
  if (!windows.empty()) loop.exec();
  QObject::disconnect(removed);
  for (const QPointer<TouchThisScreen>& window : windows)
    if (window) window->close();
  return chosen;
}
