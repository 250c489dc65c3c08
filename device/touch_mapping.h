// What the controller does with a raw touch once it is out of calibration mode: each raw axis goes
// through its linear model and its mirror flag, then the swap setting decides which output runs
// across the screen. The calibration check and the simulated controller both rest on it, so the
// figure shown to the user and the demo's pointer agree with each other and with the solver.
#pragma once

#include "device/protocol.h"

// The output space of one axis: 0 at the left or top edge of the screen, OUTPUT_SPACE at the other.
constexpr double OUTPUT_SPACE = 32768.0;

struct OutputPoint {
  double across = 0;  // 0..OUTPUT_SPACE, left to right
  double down = 0;    // 0..OUTPUT_SPACE, top to bottom
};

// offset + scale * raw / 256, reversed within the output space when the mirror flag is set.
double AxisOutput(const AxisCalibration& axis, double raw);

// Where a touch read as (rawX, rawY) lands. With the axes swapped, raw X runs down the screen and
// raw Y across it; the axis brought across is also reversed, which is why the solver gives raw Y
// the opposite mirror flag in that case: only under this reading do its results land on the
// targets, and the controllers calibrated so far were sent exactly those results.
OutputPoint MapRawTouch(double rawX, double rawY, const AxisCalibration& x, const AxisCalibration& y,
                        bool swapXY);
