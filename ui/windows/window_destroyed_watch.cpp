#include "ui/window_destroyed_watch.h"

// Nothing to watch on Windows: only the thread that made a window may destroy it (DestroyWindow,
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-destroywindow). Another program
// that wants our window gone sends WM_CLOSE, which Qt turns into the close event the window already
// answers.
WindowDestroyedWatch::WindowDestroyedWatch(const QWidget& window, std::function<void()> destroyed)
    : window_(window), destroyed_(std::move(destroyed)) {}

WindowDestroyedWatch::~WindowDestroyedWatch() = default;

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }
