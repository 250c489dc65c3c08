#include "calibration/solver.h"

#include <limits>

namespace {

using Targets = std::array<RawPoint, 4>;

enum Target { T1, T2, T3, T4 };

// Which way an axis runs, and the targets that then fill the arguments A, B, C, D of SolveAxis.
struct Direction {
  std::int32_t mirror;
  std::array<Target, 4> abcd;
};

// How one raw axis is read off the targets. Each difference is taken between targets on opposite
// sides of the screen; both must agree in sign for the axis to have a direction.
struct OrientationRow {
  std::int32_t RawPoint::*axis;
  std::array<Target, 2> first;   // first[0] - first[1]
  std::array<Target, 2> second;  // second[0] - second[1]
  Direction rising;              // both differences above zero
  Direction falling;             // both below zero
};

// Indexed by the swap setting, then X and Y. With the axes swapped, raw X runs down the screen and
// raw Y across it. The swapped Y row gives the opposite flag from the other three rows for the same
// sense of growth; it is what controllers calibrated so far were sent, so it stays as it is.
constexpr OrientationRow ORIENTATION[2][2] = {
    {
        {&RawPoint::x, {T2, T1}, {T3, T4}, {0, {T3, T2, T4, T1}}, {1, {T4, T1, T3, T2}}},
        {&RawPoint::y, {T3, T2}, {T4, T1}, {0, {T4, T3, T1, T2}}, {1, {T1, T2, T4, T3}}},
    },
    {
        {&RawPoint::x, {T3, T2}, {T4, T1}, {0, {T4, T3, T1, T2}}, {1, {T1, T2, T4, T3}}},
        {&RawPoint::y, {T2, T1}, {T3, T4}, {1, {T3, T2, T4, T1}}, {0, {T4, T1, T3, T2}}},
    },
};

std::optional<std::int32_t> Narrow(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The mapping that takes `low` to CAL_OUTPUT_LOW and `high` to nine tenths of the output space.
// The truncations are part of the result: the scale toward zero, and the offset from an integer
// product that is divided before any floating point is involved.
std::optional<AxisFit> EstimatePair(std::int32_t high, std::int32_t low) {
  const std::optional<std::int32_t> difference = Narrow(std::int64_t{high} - low);
  if (!difference || *difference == 0) return std::nullopt;
  // A non-zero difference keeps the quotient within +-CAL_SCALE_NUMERATOR, so it fits.
  const auto scale = static_cast<std::int32_t>(CAL_SCALE_NUMERATOR / *difference);
  const std::optional<std::int32_t> product = Narrow(std::int64_t{scale} * low);
  if (!product) return std::nullopt;
  // |product / 256| < 2^23, so the offset fits as well.
  const auto offset = static_cast<std::int32_t>(CAL_OUTPUT_LOW - *product / 256);
  return AxisFit{scale, offset};
}

std::optional<Direction> DirectionOf(const OrientationRow& row, const Targets& targets) {
  const auto reading = [&](Target t) { return std::int64_t{targets[t].*row.axis}; };
  const std::int64_t first = reading(row.first[0]) - reading(row.first[1]);
  const std::int64_t second = reading(row.second[0]) - reading(row.second[1]);
  if (first > 0 && second > 0) return row.rising;
  if (first < 0 && second < 0) return row.falling;
  return std::nullopt;
}

std::optional<AxisCalibration> SolveRow(const OrientationRow& row, const Targets& targets) {
  const std::optional<Direction> direction = DirectionOf(row, targets);
  if (!direction) return std::nullopt;
  const auto reading = [&](int argument) { return targets[direction->abcd[argument]].*row.axis; };
  const std::optional<AxisFit> fit = SolveAxis(reading(0), reading(1), reading(2), reading(3));
  if (!fit) return std::nullopt;
  return AxisCalibration{fit->scale, fit->offset, direction->mirror};
}

// The output at the top raw reading, as the controller's 32-bit arithmetic computes it; none when
// that arithmetic cannot carry it.
std::optional<std::int32_t> OutputAtRawMax(const AxisCalibration& axis) {
  const std::optional<std::int32_t> product = Narrow(std::int64_t{axis.scale} * CAL_RAW_MAX);
  if (!product) return std::nullopt;
  return Narrow(std::int64_t{axis.offset} + *product / 256);
}

bool OutputWithinRange(const AxisCalibration& axis) {
  const std::optional<std::int32_t> output = OutputAtRawMax(axis);
  return output && *output <= CAL_MAX_OUTPUT;
}

}  // namespace

std::optional<AxisFit> SolveAxis(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  const std::int32_t pairs[4][2] = {{b, d}, {a, d}, {b, c}, {a, c}};
  // Each scale estimate lies within +-6710887 and each offset estimate within +-8391886, so four
  // of either add up well inside 32 bits.
  std::int32_t scaleSum = 0;
  std::int32_t offsetSum = 0;
  for (const auto& [high, low] : pairs) {
    const std::optional<AxisFit> estimate = EstimatePair(high, low);
    if (!estimate) return std::nullopt;
    scaleSum += estimate->scale;
    offsetSum += estimate->offset;
  }
  return AxisFit{scaleSum / 4, offsetSum / 4};
}

CalibrationOutcome SolveCalibration(const std::array<RawPoint, 4>& targets, bool swapXY, AxisCalibration& x,
                                    AxisCalibration& y) {
  const auto& rows = ORIENTATION[swapXY ? 1 : 0];
  const std::optional<AxisCalibration> solvedX = SolveRow(rows[0], targets);
  if (!solvedX) return CALIBRATION_OPERATION_FAILED;
  const std::optional<AxisCalibration> solvedY = SolveRow(rows[1], targets);
  if (!solvedY) return CALIBRATION_OPERATION_FAILED;
  x = *solvedX;
  y = *solvedY;
  if (x.offset > CAL_MAX_OFFSET || y.offset > CAL_MAX_OFFSET) return CALIBRATION_OUT_OF_RANGE;
  if (!OutputWithinRange(x) || !OutputWithinRange(y)) return CALIBRATION_OUT_OF_RANGE;
  return CALIBRATION_SOLVED;
}
