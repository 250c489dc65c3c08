// Demo mode's model of the desktop: where it puts the simulated controller's touches
// (`--demo-mapping`), and the whole way of a press made with the mouse on the calibration screen,
// as a finger's would go: the point of the touch monitor, the same point of its panel, the
// simulated sensor's raw reading, the controller's calibration, the desktop's mapping, and the
// point where the touch lands.
#pragma once

#include <optional>
#include <utility>

#include "calibration/dialog/monitor_choice.h"
#include "sim/controller.h"
#include "sim/demo_mapping.h"

using Fractions = std::pair<double, double>;

// Where on its panel the finger is when the mouse presses `at`, in fractions of `touch` as the
// desktop shows it.
Fractions DemoFingerOnPanel(const Monitor& touch, Fractions at);

// Where that press lands, in fractions of `touch`: outside 0..1 when the desktop puts it on
// another monitor.
Fractions DemoPressLanding(const SimController& controller, const DesktopView& desktop, const Monitor& touch,
                           Fractions at);
