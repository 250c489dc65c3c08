// How well a calibration result fits the run it came from, in screen pixels: for each target,
// where its averaged reading lands under the result (the controller's own mapping) and how far
// its samples were spread. Computed once the result is applied, so the user has a figure to go on
// before choosing Save or Exit. Pure arithmetic, like the solver; the screen size comes in.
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
  double errorPx = 0;   // from where the averaged reading lands to the target's centre
  double spreadPx = 0;  // root mean square distance of the samples from their mean, on screen
};

struct CalibrationCheck {
  std::array<TargetCheck, CALIBRATION_TARGETS> targets{};
  double largestErrorPx = 0;
  // The first target (0-based) whose samples were spread over more than UNSTEADY_SPREAD_FRACTION
  // of the screen's width: the finger moved while it was sampled.
  std::optional<int> unsteadyTarget;
};

// One per cent of the width: a finger held still scatters a few raw units, a slipping one a
// whole target's size.
constexpr double UNSTEADY_SPREAD_FRACTION = 0.01;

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
};

// Where the output space lands on a screen of that size.
PixelPoint OutputToPixels(double across, double down, const ScreenLayout& screen);

CalibrationCheck CheckCalibration(const CalibrationRun& run, const ScreenLayout& screen);

// The distance from a point to the nearest target centre.
double DistanceToNearestTarget(PixelPoint point, const ScreenLayout& screen);

// The line the calibration screen draws under its countdown.
std::string CheckSummary(const CalibrationCheck& check);
// The line logged when the calibration closes: the figure and the spread of every target.
std::string CheckLogLine(const CalibrationCheck& check);
