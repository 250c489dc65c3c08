// The monitors as the window system shows them, and the question "which one is the touch screen?"
// asked by touch: "Touch this screen" on every monitor, and the monitor whose window receives the
// press is taken, since that is where the desktop puts the touch.
#pragma once

#include <string>
#include <vector>

#include "display/touch_screen_mapping.h"

class QScreen;
class QWidget;

// Every screen Qt knows, by the name the window system gives it.
std::vector<Monitor> MonitorsOfScreens();
QScreen* ScreenNamed(const std::string& name);

// Returns once a window has been pressed, with its screen; null when Escape was pressed instead or
// no screen is left. The windows belong to `owner`: while a modal window runs (the panel does),
// only its own windows take input. UI thread.
QScreen* ChooseScreenByTouch(QWidget* owner);

// The object name of each window that asks, so that tests find them.
constexpr char TOUCH_THIS_SCREEN_WINDOW[] = "TouchThisScreen";
