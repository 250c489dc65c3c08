#include "ui/window_destroyed_watch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QWidget>

WindowDestroyedWatch::WindowDestroyedWatch(const QWidget& window, std::function<void()> destroyed)
    : window_(window), destroyed_(std::move(destroyed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyedWatch::~WindowDestroyedWatch() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client rather than by the server.
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  const WId window = window_.internalWinId();
  if (window != 0 && destroyed->window == window) destroyed_();
  // Qt goes on to forget the window as it does for any destroyed window.
  return false;
}
