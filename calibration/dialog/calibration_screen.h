// What the full-screen calibration window shows in each of its thirteen states: the grid, the
// four targets, the cross on the target awaiting a touch, the instructions or the save question.
#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

#include "calibration/dialog/geometry.h"

class QPainter;

inline constexpr const char* INSTRUCTION_TOUCH = "Please touch the center of each cross as it appears";
inline constexpr const char* INSTRUCTION_HOLD = "Hold the touch until the circle changes to green";
inline constexpr const char* SAVE_QUESTION_FORMAT = "Do you want to save the result ? ( %d )";
inline constexpr const char* NO_TOUCH_FORMAT = "No touch for a while: leaving calibration in %d";

// Medium weight, and a cell (ascent plus descent) of 30 pixels in whichever face the platform gives.
QFont CalibrationFont();

// A press made at the save question to try the applied result: where it landed, and how far that
// is from the nearest target's centre.
struct TouchMarker {
  ScreenPoint at;
  int distancePx = 0;
};

// What the save question shows besides the countdown once a result is applied: the check's line
// under it, and the last presses.
struct ResultCheckView {
  QString line;
  std::vector<TouchMarker> markers;
};

// Draws the whole picture anew; `painter` is on a surface already erased to the background. `check`
// is drawn at the save question only; `leavingIn`, the seconds before a run nobody touches is left,
// while targets are taken.
void PaintCalibrationScreen(QPainter& painter, const CalibrationGeometry& geometry, int state, int countdown,
                            const ResultCheckView* check = nullptr,
                            std::optional<int> leavingIn = std::nullopt);
