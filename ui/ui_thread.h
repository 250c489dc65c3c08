// Calls from other threads, carried out on the UI thread, which alone may touch widgets. Qt's own
// cross-thread calls hand their work over under locks that ThreadSanitizer cannot see into; this
// hand-over uses a standard mutex and, on Linux, an eventfd, so the race detector sees every edge
// (ui_thread_wake_up.h).
#pragma once

#include <functional>
#include <memory>

// Sets up the hand-over. Once, on the UI thread, after the QApplication exists; it lasts as long
// as the application object.
void InstallUiThreadCalls();

bool OnUiThread();

// Runs `call` on the UI thread later, unless `guard` has expired by then. Any thread.
void PostToUiThread(std::weak_ptr<const void> guard, std::function<void()> call);

// Runs `call` on the UI thread and returns once it has run: at once when already there.
void RunOnUiThread(const std::function<void()>& call);
