// What the desktop does to the controller's touches after the controller's own calibration: a
// matrix set on the controller's input device, by udev for libinput or in the X server. Where one
// of them calibrates too, the two calibrations stack and the touch lands off its finger however
// well the controller was calibrated.
#pragma once

#include <string>
#include <vector>

struct DesktopMatrix {
  std::string device;          // the input device's node (/dev/input/eventN), or its name in the X server
  std::string property;        // LIBINPUT_CALIBRATION_MATRIX, "Coordinate Transformation Matrix", ...
  std::string text;            // the values as they were found, for messages
  std::vector<double> values;  // row by row: 6 (the first two rows) or 9; none when unreadable
};

enum class MatrixEffect {
  None,            // the identity
  MapsOntoOutput,  // onto an upright or turned rectangle within the desktop: one monitor of several
  Calibrates,      // anything else, an unreadable matrix too
};

// The X server's Coordinate Transformation Matrix also places a touch screen on its monitor when
// the desktop spans several; a calibration matrix only ever calibrates.
MatrixEffect EffectOf(const DesktopMatrix& matrix);

// The numbers of "1 0 0 0 1 0"; none unless the text is exactly `count` numbers.
std::vector<double> MatrixValues(const std::string& text, std::size_t count);
