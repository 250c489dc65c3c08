// How good a calibration result is, in screen pixels. Two figures: how well the result fits the
// four readings it was solved from (for the log: it is small by construction), and how far a press
// on a fifth target, at the centre, lands from it once the result is applied (for the screen: that
// press went through the new calibration and the desktop's own mapping, so it measures what the
// user will get). Also how far each target's samples were spread. Pure arithmetic, like the
// solver; the screen's size, in pixels and where known in millimetres, comes in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calibration/calibration_state.h"
#include "calibration/solver.h"

struct PixelPoint {
  double x = 0;
  double y = 0;
};

// The running mean and spread of one target's readings, kept beside the sampler's own sums
// (which alone decide the averaged point).
class SampleSpread {
 public:
  void Add(std::int32_t x, std::int32_t y);
  // The standard deviation of the raw X and raw Y readings; zero before two readings.
  double deviationX() const { return Deviation(sumX_, squaresX_); }
  double deviationY() const { return Deviation(sumY_, squaresY_); }

 private:
  double Deviation(double sum, double squares) const;

  int count_ = 0;
  double sumX_ = 0, sumY_ = 0, squaresX_ = 0, squaresY_ = 0;
};

struct TargetCheck {
  double errorPx = 0;   // fit: from where the averaged reading lands to the target's centre
  double spreadPx = 0;  // root mean square distance of the samples from their mean, on screen
};

struct CalibrationCheck {
  std::array<TargetCheck, CALIBRATION_TARGETS> targets{};
  double largestErrorPx = 0;  // the fit's largest error
  // The first target (0-based) whose samples were spread over more than UNSTEADY_SPREAD_MM on the
  // screen: the finger moved while it was sampled.
  std::optional<int> unsteadyTarget;
};

// A finger held still scatters well under a millimetre; a slipping one moves by its own width. A
// physical size, so that the threshold means the same on a small panel and a 4K one.
constexpr double UNSTEADY_SPREAD_MM = 2.0;
// What the window system assumes where it does not know the screen's size: 96 dots per inch.
constexpr double NOMINAL_PIXELS_PER_MM = 96 / 25.4;

struct CalibrationRun {
  std::array<RawPoint, CALIBRATION_TARGETS> averaged{};
  std::array<RawDeviation, CALIBRATION_TARGETS> deviation{};
  AxisCalibrationPair applied{};
  bool swapXY = false;
};

struct ScreenLayout {
  double width = 0;
  double height = 0;
  std::array<PixelPoint, CALIBRATION_TARGETS> targets{};  // centres, clockwise from the top left
  PixelPoint centre{};                                    // the check's target
  double pixelsPerMm = 0;                                 // 0 where the screen's size is unknown
};

// The index FindNearestTarget gives the centre target, after the four corner targets.
constexpr int CENTRE_TARGET = CALIBRATION_TARGETS;

struct NearestTarget {
  int target = 0;  // 0-based, CENTRE_TARGET for the centre one
  double distancePx = 0;
};

// How far a press that landed at the centre target's side is from it.
struct CentreCheck {
  double distancePx = 0;
  std::optional<double> distanceMm;  // none where the screen's size is unknown
};

// Where the output space lands on a screen of that size.
PixelPoint OutputToPixels(double across, double down, const ScreenLayout& screen);

CalibrationCheck CheckCalibration(const CalibrationRun& run, const ScreenLayout& screen);

// The target, of all five, nearest to a point, and how far it is.
NearestTarget FindNearestTarget(PixelPoint point, const ScreenLayout& screen);
// The check a press makes when the centre target is its nearest; none otherwise.
std::optional<CentreCheck> CheckCentrePress(PixelPoint point, const ScreenLayout& screen);

// The screen's line for the centre press, once made: CENTRE_CHECK_FORMAT filled with its figure.
std::string CentreCheckLine(const CentreCheck& check);
extern const char* const CENTRE_CHECK_FORMAT;
// How far the centre press landed: pixels, and millimetres where the screen's size is known.
std::string CentreFigure(const CentreCheck& check);
// The screen's warning for a target whose finger moved (SPREAD_WARNING_FORMAT filled with its
// number, 1 to 4); none when all four were steady.
std::optional<std::string> SpreadWarning(const CalibrationCheck& check);
extern const char* const SPREAD_WARNING_FORMAT;
// The line logged when the calibration closes: the fit, the spread of every target and, when the
// centre target was touched, the check.
std::string CheckLogLine(const CalibrationCheck& check, const std::optional<CentreCheck>& centre);
