// What the desktop does with the controller's touches, as one answer: the monitors it has, the
// monitor (and turn) it maps the touches onto, and the calibrations of its own it stacks on the
// controller's. Pure: the readers in linux/ gather the monitors and matrices, this judges them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/desktop_matrix.h"
#include "display/touch_screen_mapping.h"

struct DesktopView {
  bool displayReached = false;    // a window system answered with its monitors
  std::vector<Monitor> monitors;  // empty when none answered
  TouchScreenMapping mapping;
  // The monitor a setting names when it names it otherwise than by the window system's name (GNOME
  // names it by its EDID's vendor, product and serial, or leaves the choice to itself): for messages.
  std::string mappedMonitorText;
  // The matrices that calibrate on top of the controller's calibration: libinput's own, and an X
  // transformation that scales or offsets within the monitor it places the screen on.
  std::vector<DesktopMatrix> calibrations;
  std::vector<DesktopMatrix> matrices;  // every matrix found on the controller's input devices
};

// The view from what was read: the monitors (none when no display answered) and the matrices on the
// controller's input devices. The first X transformation gives the mapping (source "X11"); with no
// monitors to judge it against, an X transformation that only places the screen is taken as such.
DesktopView ViewOf(const std::optional<std::vector<Monitor>>& monitors,
                   const std::vector<DesktopMatrix>& matrices);

// The mapping a compositor's setting gives by naming an output (empty: it chooses by itself). The
// compositor turns the touches with the output: the turn is that monitor's among `monitors`, where
// Xwayland shows it (it names its monitors after the outputs), else none.
TouchScreenMapping MappingOntoOutput(const std::string& output, const std::vector<Monitor>& monitors,
                                     const std::string& source);

// "the whole desktop", "HDMI-1", "HDMI-1 turned 90°", "an unknown part of the desktop": for messages.
std::string MappingText(const DesktopView& view);
