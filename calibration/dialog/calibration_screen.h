// What the full-screen calibration window shows in each of its thirteen states: the grid, the
// four targets, the cross on the target awaiting a touch, the instructions or the save question.
#pragma once

#include <QFont>

#include "calibration/dialog/geometry.h"

class QPainter;

inline constexpr const char* INSTRUCTION_TOUCH = "Please touch the center of each cross as it appears";
inline constexpr const char* INSTRUCTION_HOLD = "Hold the touch until the circle changes to green";
inline constexpr const char* SAVE_QUESTION_FORMAT = "Do you want to save the result ? ( %d )";

// Medium weight, and a cell (ascent plus descent) of 30 pixels in whichever face the platform gives.
QFont CalibrationFont();

// Draws the whole picture anew; `painter` is on a surface already erased to the background.
void PaintCalibrationScreen(QPainter& painter, const CalibrationGeometry& geometry, int state, int countdown);
