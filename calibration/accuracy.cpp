/*
 * Measures how good a calibration run is, in screen pixels. Running sums give the spread of the
 * raw readings; CheckCalibration then maps each target's averaged reading through the applied
 * calibration and compares where it lands with where the target is drawn. A separate press is
 * measured against the centre target, provided no other target is nearer. The results end up as
 * text: a line about the centre press, a warning about an unsteady target, and a log line holding
 * both checks.
 */
#include "calibration/accuracy.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "device/touch_mapping.h"
#include "i18n/translatable.h"

void SampleSpread::Add(std::int32_t x, std::int32_t y) {
  ++count_;
  sumX_ += x;
  sumY_ += y;
  // Widened before multiplying: 50000 * 50000 would already overflow 32 bits.
  squaresX_ += static_cast<double>(x) * x;
  squaresY_ += static_cast<double>(y) * y;
}

// The mean of the squares less the square of the mean, so no reading has to be kept. Readings 2
// and 4 give sum 6 and squares 20: 20 / 2 - 3 * 3 = 1, a deviation of 1. Fewer than two readings
// count as no spread, which also avoids dividing by zero.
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
  // The scale counts in 1/256ths: at 512 a deviation of 8 becomes 16 output units. Its sign only
  // mirrors the axis, so it is dropped; an offset would not change a spread.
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

double PixelsPerMm(const ScreenLayout& screen) {
  // A screen that reports no usable density still needs a threshold in pixels.
  return screen.pixelsPerMm > 0 ? screen.pixelsPerMm : NOMINAL_PIXELS_PER_MM;
}

}  // namespace

CalibrationCheck CheckCalibration(const CalibrationRun& run, const ScreenLayout& screen) {
  const double unsteadyPx = UNSTEADY_SPREAD_MM * PixelsPerMm(screen);
  CalibrationCheck check;
  for (int target = 0; target < CALIBRATION_TARGETS; ++target) {
    check.targets[target] = CheckTarget(run, target, screen);
    check.largestErrorPx = std::max(check.largestErrorPx, check.targets[target].errorPx);
    // Keeps the first target over the limit, even if a later one is worse. Target 0 is a valid
    // find, so the test is whether a value is held.
    if (!check.unsteadyTarget && check.targets[target].spreadPx > unsteadyPx) check.unsteadyTarget = target;
  }
  return check;
}

NearestTarget FindNearestTarget(PixelPoint point, const ScreenLayout& screen) {
  // Starting from the centre with a strict comparison gives the centre any tie.
  NearestTarget nearest{CENTRE_TARGET, Distance(point, screen.centre)};
  for (int target = 0; target < CALIBRATION_TARGETS; ++target)
    if (const double distance = Distance(point, screen.targets[target]); distance < nearest.distancePx)
      nearest = {target, distance};
  return nearest;
}

std::optional<CentreCheck> CheckCentrePress(PixelPoint point, const ScreenLayout& screen) {
  const NearestTarget nearest = FindNearestTarget(point, screen);
  if (nearest.target != CENTRE_TARGET) return std::nullopt;
  CentreCheck check{nearest.distancePx, std::nullopt};
  // Without a real density the millimetres stay empty; the nominal one would give a made-up
  // distance.
  if (screen.pixelsPerMm > 0) check.distanceMm = nearest.distancePx / screen.pixelsPerMm;
  return check;
}

namespace {

void PutCentreFigure(std::ostream& out, const CentreCheck& check) {
  out << std::lround(check.distancePx) << " px";
  if (check.distanceMm) out << " (" << std::fixed << std::setprecision(1) << *check.distanceMm << " mm)";
}

}  // namespace

//: %1 is the distance, such as "12 px (3.4 mm)".
const char* const CENTRE_CHECK_FORMAT = TACTORA_TRANSLATE_NOOP(
    "CCalibrationDlg", "The touch landed %1 from the centre target. Save keeps this calibration.");
//: %1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.
const char* const SPREAD_WARNING_FORMAT = TACTORA_TRANSLATE_NOOP(
    "CCalibrationDlg", "Target %1 moved during sampling: consider Exit and a new calibration.");

std::string CentreFigure(const CentreCheck& check) {
  std::ostringstream figure;
  PutCentreFigure(figure, check);
  return figure.str();
}

std::string CentreCheckLine(const CentreCheck& check) {
  return FillText(CENTRE_CHECK_FORMAT, {CentreFigure(check)});
}

std::optional<std::string> SpreadWarning(const CalibrationCheck& check) {
  if (!check.unsteadyTarget) return std::nullopt;
  // Targets are counted from 0 in the code and from 1 in the text.
  return FillText(SPREAD_WARNING_FORMAT, {std::to_string(*check.unsteadyTarget + 1)});
}

std::string CheckLogLine(const CalibrationCheck& check, const std::optional<CentreCheck>& centre) {
  std::ostringstream line;
  line << "calibration check: fit to the run's own readings " << std::lround(check.largestErrorPx)
       << " px; spread";
  for (int target = 0; target < CALIBRATION_TARGETS; ++target)
    line << (target == 0 ? " " : ", ") << "target " << target + 1 << ' '
         << std::lround(check.targets[target].spreadPx) << " px";
  line << "; centre target ";
  if (centre)
    PutCentreFigure(line, *centre);
  else
    line << "not touched";
  return line.str();
}
