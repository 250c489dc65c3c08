// Another X11 client can destroy a window of ours outright (xdotool windowclose does), and Qt then
// only sees it vanish: no close request comes. This watch turns that into a call, so that a window
// whose work must not go on unseen can end it. Other window systems ask the program to close the
// window instead, which comes as an ordinary close event: on Windows the watch does nothing.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

class WindowDestroyedWatch final : public QAbstractNativeEventFilter {
 public:
  // Watches `window`'s native window for as long as this lives. UI thread.
  WindowDestroyedWatch(const QWidget& window, std::function<void()> destroyed);
  ~WindowDestroyedWatch() override;
  WindowDestroyedWatch(const WindowDestroyedWatch&) = delete;
  WindowDestroyedWatch& operator=(const WindowDestroyedWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  const QWidget& window_;
  std::function<void()> destroyed_;
};
