// Which monitor the touch screen is, how the targets taken there are turned before the solve, and
// what to tell the user before a calibration about the desktop's own mapping of the touches. Pure
// decisions over the monitors and the mapping: no Qt, so that they are tested by tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/desktop_view.h"

// The formats the messages below are filled from, for the windows that show them translated.
extern const char* const MONITOR_MESSAGE_FORMATS[8];

const Monitor* FindMonitor(const DesktopView& desktop, const std::string& name);

// The touch screen's monitor: the one `chosen` names (`--screen`, or the panel's window menu), else
// the one the desktop maps the controller to, else, with one monitor, that one. None: the user
// shows it by touch. A `chosen` name that no monitor has counts as no choice.
std::optional<std::string> TouchMonitorOf(const DesktopView& desktop, const std::string& chosen);

// What is said of a chosen name that no monitor has, with where the calibration runs instead:
// `instead` (the desktop's monitor), or, with none, the one the user touches.
std::string UnknownMonitorMessage(const std::string& chosen, const std::optional<std::string>& instead);

// The turn by which the targets are turned back before the solve: the desktop's when it puts the
// controller's output on `touch` and turns it with the monitor; none otherwise, and the solve takes
// up whatever turn there is, as it takes up the swap and mirror settings.
int PanelTurnOf(const DesktopView& desktop, const Monitor& touch);

// The turn left to the solve is a quarter turn, which it takes up only with the axes swapped.
bool SolveSwapsAxes(const DesktopView& desktop, const Monitor& touch);

// For the log: which of the two happens.
std::string TurnLogLine(const DesktopView& desktop, const Monitor& touch);

// With several monitors, the desktop puts the touches elsewhere than on `touch` (on the whole
// desktop, or on another monitor): the question that offers to map them onto it. None when the
// mapping already fits or is not known.
std::optional<std::string> MappingQuestion(const DesktopView& desktop, const Monitor& touch);
// When mapping onto `touch` did not work.
std::string MappingNotChangedMessage(const Monitor& touch);
// When it worked for this session, with what makes it last (`lasting`: the file, a colon, the text).
std::string MappingForThisSessionMessage(const Monitor& touch, const std::string& lasting);

// The desktop calibrates the touches on top of the controller (a matrix among its calibrations, or
// a mapping that calibrates within its monitor): the question that offers to reset that
// calibration, so that the two never stack. None when it does not.
std::optional<std::string> CalibrationOnTopQuestion(const DesktopView& desktop);
std::string CalibrationOnTopKeptMessage();
