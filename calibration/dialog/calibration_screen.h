// What the full-screen calibration window shows in each of its thirteen states: the grid, the
// four targets, the cross on the target awaiting a touch, the instructions or the save question.
#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

#include "calibration/dialog/geometry.h"

class QPainter;

// The screen's lines, in English; each is drawn translated in the context of CCalibrationDlg, and
// must fit one line of the screen's width (1280 pixels at the least) in every language.
//: The first instruction, above the screen's middle; the crosses mark the targets.
inline constexpr const char* INSTRUCTION_TOUCH =
    QT_TRANSLATE_NOOP("CCalibrationDlg", "Please touch the center of each cross as it appears");
//: The second instruction, below the screen's middle; the circle turns green once the target is taken.
inline constexpr const char* INSTRUCTION_HOLD =
    QT_TRANSLATE_NOOP("CCalibrationDlg", "Hold the touch until the circle changes to green");
//: %1 counts down the seconds before the result is put back unsaved.
inline constexpr const char* SAVE_QUESTION_FORMAT =
    QT_TRANSLATE_NOOP("CCalibrationDlg", "Do you want to save the result ? ( %1 )");
//: %1 counts down the seconds before a calibration nobody touches is left.
inline constexpr const char* NO_TOUCH_FORMAT =
    QT_TRANSLATE_NOOP("CCalibrationDlg", "No touch for a while: leaving calibration in %1");

// Medium weight, and a cell (ascent plus descent) of 30 pixels in whichever face the platform gives.
QFont CalibrationFont();

//: Asks for a touch on the target in the screen's centre, to check the result before saving it.
inline constexpr const char* CENTRE_CHECK_PROMPT =
    QT_TRANSLATE_NOOP("CCalibrationDlg", "Touch the centre target to check");

// `text`, one of the screen's lines above, in the language the windows speak.
QString CalibrationText(const char* text);

// A press made at the save question to try the applied result: where it landed (off the screen,
// maybe), the target nearest to it (1 to 4, 5 for the centre one) and how far it is from it.
struct TouchMarker {
  ScreenPoint at;
  int target = 0;
  int distancePx = 0;
};

// What the save question shows once a result is applied, besides the countdown and the centre
// target: the centre press's figure once it is made, the warning for a finger that moved, and the
// last presses.
struct ResultCheckView {
  QString centreLine;
  QString warning;
  std::vector<TouchMarker> markers;
};

// How wide the column is that the save question's wrapped lines (the centre press's figure, the
// warning) are drawn in: clear of the targets on either side.
int CheckColumnWidth(const CalibrationGeometry& g);

// Draws the whole picture anew; `painter` is on a surface already erased to the background. `check`
// is drawn at the save question only; `leavingIn`, the seconds before a run nobody touches is left,
// while targets are taken.
void PaintCalibrationScreen(QPainter& painter, const CalibrationGeometry& geometry, int state, int countdown,
                            const ResultCheckView* check = nullptr,
                            std::optional<int> leavingIn = std::nullopt);
