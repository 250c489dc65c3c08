/*
 * Replays a run's averaged readings through the calibration solved from them and measures in
 * pixels how far each lands from its target. SampleSpread reduces readings to running sums, so
 * none need storing. CheckCalibration combines the per-target results, which CheckSummary and
 * CheckLogLine then turn into text.
 */
#include "calibration/accuracy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "device/touch_mapping.h"

void SampleSpread::Add(std::int32_t x, std::int32_t y) {
  ++count_;
  sumX_ += x;
  sumY_ += y;
  // Widened before multiplying: a 32-bit product would overflow once a reading passes 46340.
  squaresX_ += static_cast<double>(x) * x;
  squaresY_ += static_cast<double>(y) * y;
}

// Mean of the squares less the square of the mean, over count_ rather than count_ - 1: readings 10
// and 14 give 148 - 144 = 4, so 2.
double SampleSpread::Deviation(double sum, double squares) const {
  if (count_ < 2) return 0;
  const double mean = sum / count_;
  // Rounding can leave a constant series a hair below zero.
  return std::sqrt(std::max(0.0, squares / count_ - mean * mean));
}

PixelPoint OutputToPixels(double across, double down, const ScreenLayout& screen) {
  return {across / OUTPUT_SPACE * screen.width, down / OUTPUT_SPACE * screen.height};
}

namespace {

double Distance(PixelPoint a, PixelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A raw axis's spread carried through its scale onto the screen axis it ends up on.
double SpreadPixels(double deviation, const AxisCalibration& axis, double screenExtent) {
  // The scale counts in 256ths: a deviation of 10 at scale 512 spans 20 output units. Offset is
  // left out because it shifts all samples alike, and the sign because a spread has no direction.
  return deviation * std::abs(axis.scale) / 256.0 / OUTPUT_SPACE * screenExtent;
}

TargetCheck CheckTarget(const CalibrationRun& run, int target, const ScreenLayout& screen) {
  const RawPoint raw = run.averaged[target];
  const AxisCalibrationPair& cal = run.applied;
  const OutputPoint lands = MapRawTouch(raw.x, raw.y, cal.x, cal.y, run.swapXY);
  const double errorPx = Distance(OutputToPixels(lands.across, lands.down, screen), screen.targets[target]);
  // With the axes swapped, raw X runs down the screen and raw Y across it.
  const double extentOfX = run.swapXY ? screen.height : screen.width;
  const double extentOfY = run.swapXY ? screen.width : screen.height;
  const double spreadPx = std::hypot(SpreadPixels(run.deviation[target].x, cal.x, extentOfX),
                                     SpreadPixels(run.deviation[target].y, cal.y, extentOfY));
  return {errorPx, spreadPx};
}

}  // namespace

CalibrationCheck CheckCalibration(const CalibrationRun& run, const ScreenLayout& screen) {
  CalibrationCheck check;
  for (int target = 0; target < CALIBRATION_TARGETS; ++target) {
    check.targets[target] = CheckTarget(run, target, screen);
    check.largestErrorPx = std::max(check.largestErrorPx, check.targets[target].errorPx);
    // Strictly above the limit, which is 19.2 px on a 1920 px wide screen; later unsteady targets
    // don't replace the first.
    if (!check.unsteadyTarget && check.targets[target].spreadPx > UNSTEADY_SPREAD_FRACTION * screen.width)
      check.unsteadyTarget = target;
  }
  return check;
}

double DistanceToNearestTarget(PixelPoint point, const ScreenLayout& screen) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const PixelPoint& centre : screen.targets) nearest = std::min(nearest, Distance(point, centre));
  return nearest;
}

std::string CheckSummary(const CalibrationCheck& check) {
  std::ostringstream line;
  // An unsteady target hides the error figure, since a small error says little about readings
  // taken from a moving finger.
  if (check.unsteadyTarget) {
    line << "Target " << *check.unsteadyTarget + 1
         << " moved during sampling: consider Exit and a new calibration.";
  } else {
    line << "Largest error " << std::lround(check.largestErrorPx)
         << " px. Touch the screen to check; Save keeps it.";
  }
  return line.str();
}

// Targets are numbered from 1 here, as in CheckSummary, though stored from 0.
std::string CheckLogLine(const CalibrationCheck& check) {
  std::ostringstream line;
  line << "calibration check: largest error " << std::lround(check.largestErrorPx) << " px; spread";
  for (int target = 0; target < CALIBRATION_TARGETS; ++target)
    line << (target == 0 ? " " : ", ") << "target " << target + 1 << ' '
         << std::lround(check.targets[target].spreadPx) << " px";
  return line.str();
}
