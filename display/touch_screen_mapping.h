// Which monitor the desktop puts the controller's touches on, turned how, and whether it calibrates
// them again on top. The controller's own calibration turns raw readings into its 0..32768 output
// range; the desktop then maps that range onto one monitor, or onto the whole desktop. Pure
// arithmetic over monitors and matrices: the calibration screen, demo mode and doctor share it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/desktop_matrix.h"

struct Monitor {
  std::string name;  // as the window system names it (RandR's monitor name, which QScreen::name() gives)
  int x = 0, y = 0, width = 0, height = 0;  // in the desktop's pixels, as the monitor is turned
  int rotation = 0;                         // RandR's: 0, 90, 180 or 270 degrees counterclockwise
  bool primary = false;
  bool operator==(const Monitor&) const = default;
};

enum class MappedTo {
  Unknown,       // the desktop does not say
  WholeDesktop,  // the output range spans every monitor (X11's default with several)
  OneMonitor,
};

struct TouchScreenMapping {
  MappedTo to = MappedTo::Unknown;
  std::string monitor;  // with OneMonitor: its name
  int rotation = 0;     // the turn the mapping gives the device's axes, counted as RandR counts
  // A scale or offset within the monitor's rectangle on top of the placement: a calibration of the
  // desktop's own, which would stack on the controller's.
  bool calibratesWithin = false;
  std::string source;  // where it was read, for messages: "X11", "GNOME", "KDE", "demo", "--screen"
  bool operator==(const TouchScreenMapping&) const = default;
};

// The rectangle that holds every monitor: what the X server's normalised coordinates span.
Monitor DesktopBounds(const std::vector<Monitor>& monitors);

// What an X Coordinate Transformation Matrix (row by row, 6 or 9 values, in the desktop's
// normalised coordinates) does over these monitors: the identity spans the whole desktop (or the
// one monitor, when there is only one); a placement onto one monitor's rectangle, upright or turned,
// names it with its rotation; one that lands strictly inside a monitor's rectangle names it and
// calibrates within; anything else is Unknown with calibratesWithin set.
TouchScreenMapping MappingOfMatrix(const std::vector<double>& matrix, const std::vector<Monitor>& monitors);

// The matrix `xinput map-to-output` sets: the output range onto `monitor`, turned by `rotation`.
std::array<double, 9> MatrixOnto(const Monitor& monitor, int rotation, const std::vector<Monitor>& monitors);

// The Coordinate Transformation Matrix that gives `mapping`: MatrixOnto its monitor, or the whole
// desktop turned; the identity for Unknown or a monitor that is not among `monitors`.
std::array<double, 9> MatrixOf(const TouchScreenMapping& mapping, const std::vector<Monitor>& monitors);

// Where the controller's output, as fractions 0..1 of its range on each axis, lands on the desktop,
// in desktop pixels, under `mapping` (Unknown counts as the whole desktop, as X11 does by default).
std::pair<double, double> WhereOnDesktop(const TouchScreenMapping& mapping,
                                         const std::vector<Monitor>& monitors, double fx, double fy);

// `--demo-mapping NAME[:ROTATION]`: NAME a monitor's name or "desktop", ROTATION 0, 90, 180 or
// 270. None for anything else; the caller names the option in its message.
std::optional<TouchScreenMapping> ParseDemoMapping(std::string_view text);
