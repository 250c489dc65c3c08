// Tactora shows windows, so it needs a graphical session. Without one, Qt's platform plugin would
// abort with its own text about reinstalling; the user gets one plain line instead, and an exit
// status of EX_UNAVAILABLE. What differs by platform is in app/linux/ and app/windows/.
#pragma once

// True when there is a display to try: on Linux an X or Wayland display, or a Qt platform chosen by
// hand; on Windows always, as every session that starts a program has a desktop to show it on.
bool DisplayToTry();
// The one line, on standard error.
void SayNoDisplay();

// Held while the application object is made, which is when the platform plugin connects. Should
// the plugin fail to start, the one line is printed and the program ends; otherwise the messages
// Qt gave meanwhile are passed on when the guard goes. On Windows it does nothing.
class PlatformStartGuard {
 public:
  PlatformStartGuard();
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};
