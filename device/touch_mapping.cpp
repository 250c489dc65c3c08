/*
 * Evaluates each raw axis with its own calibration before any swap, without clamping, so results
 * can fall outside 0..OUTPUT_SPACE.
 */
#include "device/touch_mapping.h"

double AxisOutput(const AxisCalibration& axis, double raw) {
  const double output = axis.offset + axis.scale * raw / 256.0;
  return axis.mirror != 0 ? OUTPUT_SPACE - output : output;
}

OutputPoint MapRawTouch(double rawX, double rawY, const AxisCalibration& x, const AxisCalibration& y,
                        bool swapXY) {
  const double fromX = AxisOutput(x, rawX);
  const double fromY = AxisOutput(y, rawY);
  // A raw Y whose output is 8192 lands at 24576 across.
  if (swapXY) return {OUTPUT_SPACE - fromY, fromX};
  return {fromX, fromY};
}
