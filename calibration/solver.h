// Turns the four averaged raw target positions of a calibration run into a scale, an offset and a
// mirror flag per raw axis, under the controller's model output = offset + scale * raw / 256.
// Pure arithmetic: no device, no display, no state between calls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "device/protocol.h"

enum CalibrationOutcome { CALIBRATION_SOLVED, CALIBRATION_OPERATION_FAILED, CALIBRATION_OUT_OF_RANGE };

struct RawPoint {
  std::int32_t x;
  std::int32_t y;
};

// The low readings of an axis map to one tenth of the 0..32768 output space, the high readings to
// nine tenths; the numerator is the span between them times 256.
constexpr double CAL_OUTPUT_LOW = 3276.8;
constexpr double CAL_SCALE_NUMERATOR = 6710886.4;
constexpr std::int32_t CAL_MAX_OFFSET = 0x7FFF;
constexpr std::int32_t CAL_MAX_OUTPUT = 0xBFFE;
constexpr std::int32_t CAL_RAW_MAX = 4095;

struct AxisFit {
  std::int32_t scale;
  std::int32_t offset;
};

// Scale and offset of one axis from the two readings of its larger side (a, b) and the two of its
// smaller side (c, d): the average of the estimates of the pairs (b, d), (a, d), (b, c), (a, c).
// None when an estimate cannot be formed in signed 32-bit arithmetic: a pair whose difference is
// zero or does not fit, or whose scale times low reading does not fit.
std::optional<AxisFit> SolveAxis(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

// Targets in the order top-left, top-right, bottom-right, bottom-left. `x` and `y` receive the
// calibration of the raw X and raw Y axis whenever both axes could be estimated (outcomes
// CALIBRATION_SOLVED and CALIBRATION_OUT_OF_RANGE); they are left alone on
// CALIBRATION_OPERATION_FAILED.
CalibrationOutcome SolveCalibration(const std::array<RawPoint, 4>& targets, bool swapXY, AxisCalibration& x,
                                    AxisCalibration& y);
