// A touch panel keeps its own orientation when the desktop turns its monitor: what the desktop
// shows at a point of the monitor sits at another point of the panel. Where the desktop turns the
// controller's output with its monitor, the controller has to give the panel's own orientation, so
// the targets taken on the turned monitor are turned back before the solve. Pure arithmetic.
#pragma once

#include <array>
#include <utility>

#include "calibration/accuracy.h"
#include "calibration/calibration_state.h"
#include "calibration/solver.h"

// Turns are counted as RandR counts them: 0, 90, 180 or 270 degrees counterclockwise, the way the
// picture is turned on the panel. 90 puts the picture's top along the panel's left edge.
bool IsQuarterTurn(int rotation);

// A point of the monitor as the desktop shows it, in fractions of its width and height, as the
// same point of the panel, in fractions of the panel's own width and height.
std::pair<double, double> PanelPointOf(std::pair<double, double> shown, int rotation);

// The readings taken at the targets as they were shown (clockwise from the picture's top left), in
// the order of the panel's own corners (clockwise from its top left), which the solver expects.
std::array<RawPoint, CALIBRATION_TARGETS> TargetsInPanelOrder(
    const std::array<RawPoint, CALIBRATION_TARGETS>& shown, int rotation);

// The screen as the panel sees it: its size turned, the targets and the centre in the panel's
// pixels. Each target keeps its number, so that a check of the readings as they were taken
// measures them where the controller puts them and names the targets the user saw.
ScreenLayout LayoutOnPanel(const ScreenLayout& shown, int rotation);
