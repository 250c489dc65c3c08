#include "calibration/dialog/calibration_screen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "calibration/calibration_state.h"

namespace {

const QColor RED(255, 0, 0);
const QColor GREEN(0, 255, 0);
const QColor BLUE(0, 0, 255);
constexpr int RED_PEN_WIDTH = 3;
constexpr int TEXT_CELL_HEIGHT = 30;

// A circle box is 20 x 20 pixels from its corner, the right and bottom edges excluded, as the
// window system's ellipse fills it.
QRect CircleBox(const CalibrationGeometry& g, int target) {
  return QRect(g.circle[target].x, g.circle[target].y, g.circleWidth - 1, g.circleHeight - 1);
}

void DrawGrid(QPainter& p, const CalibrationGeometry& g) {
  const int w = g.width, h = g.height;
  p.drawLine(0, g.marginY, w, g.marginY);
  p.drawLine(0, h - g.marginY, w, h - g.marginY);
  p.drawLine(g.marginX, 0, g.marginX, h);
  p.drawLine(w - g.marginX, 0, w - g.marginX, h);
}

void DrawInstructions(QPainter& p, const CalibrationGeometry& g) {
  const int half = g.height / 2;
  p.drawText(QRect(0, 0, g.width, half), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
             INSTRUCTION_TOUCH);
  p.drawText(QRect(0, half, g.width, g.height - half), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
             INSTRUCTION_HOLD);
}

// Under the instructions, wrapped within the screen's width however narrow it is.
void DrawNoTouchCountdown(QPainter& p, const CalibrationGeometry& g, int seconds) {
  const int top = g.height / 2 + 2 * QFontMetrics(p.font()).height();
  p.drawText(QRect(0, top, g.width, g.height - top), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             QString::asprintf(NO_TOUCH_FORMAT, seconds));
}

void FillCircle(QPainter& p, const CalibrationGeometry& g, int target, const QColor& colour) {
  p.setBrush(colour);
  p.drawEllipse(CircleBox(g, target));
}

void DrawCross(QPainter& p, const CalibrationGeometry& g, int target) {
  const ScreenPoint c = g.target[target];
  p.drawLine(c.x - g.crossHalf, c.y, c.x + g.crossHalf, c.y);
  p.drawLine(c.x, c.y - g.crossHalf, c.x, c.y + g.crossHalf);
}

// Finished targets first, in green; then the current one in the colour of its phase; then, while
// it awaits a touch, its cross.
void DrawOverlay(QPainter& p, const CalibrationGeometry& g, int state) {
  if (state == CALIBRATION_FINAL_STATE) {
    for (int k = 0; k < CALIBRATION_TARGETS; ++k) FillCircle(p, g, k, GREEN);
    return;
  }
  const int current = state / STATES_PER_TARGET;
  const int phase = state % STATES_PER_TARGET;
  for (int k = 0; k < current; ++k) FillCircle(p, g, k, GREEN);
  const QColor colours[STATES_PER_TARGET] = {BLUE, RED, GREEN};  // by phase
  FillCircle(p, g, current, colours[phase]);
  if (phase == AWAITING_TOUCH) DrawCross(p, g, current);
}

constexpr int MARKER_HALF = 6;

// A small blue cross where the press landed, with its distance beside it.
void DrawMarker(QPainter& p, const TouchMarker& marker) {
  const ScreenPoint c = marker.at;
  p.setPen(QPen(BLUE, 2));
  p.drawLine(c.x - MARKER_HALF, c.y - MARKER_HALF, c.x + MARKER_HALF, c.y + MARKER_HALF);
  p.drawLine(c.x - MARKER_HALF, c.y + MARKER_HALF, c.x + MARKER_HALF, c.y - MARKER_HALF);
  p.setPen(QPen(Qt::black, 0));
  p.drawText(QPoint(c.x + 2 * MARKER_HALF, c.y + MARKER_HALF), QString::number(marker.distancePx) + " px");
}

// The countdown line is centred on the screen; the check's line follows it in the same font.
void DrawResultCheck(QPainter& p, const CalibrationGeometry& g, const ResultCheckView& check) {
  const int lineHeight = QFontMetrics(p.font()).height();
  p.drawText(QRect(0, (g.height + lineHeight) / 2, g.width, lineHeight),
             Qt::AlignHCenter | Qt::TextSingleLine, check.line);
  for (const TouchMarker& marker : check.markers) DrawMarker(p, marker);
}

}  // namespace

QFont CalibrationFont() {
  // Qt sizes a font by its em, the window system by its cell, ascent plus descent, which is taller
  // by an amount the face decides: the largest pixel size whose cell fits is the one.
  static const QFont font = [] {
    QFont f;
    f.setWeight(QFont::Medium);
    f.setStyleStrategy(QFont::NoAntialias);
    for (int pixels = TEXT_CELL_HEIGHT; pixels > 1; --pixels) {
      f.setPixelSize(pixels);
      const QFontMetrics metrics(f);
      if (metrics.ascent() + metrics.descent() <= TEXT_CELL_HEIGHT) break;
    }
    return f;
  }();
  return font;
}

void PaintCalibrationScreen(QPainter& p, const CalibrationGeometry& g, int state, int countdown,
                            const ResultCheckView* check, std::optional<int> leavingIn) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setFont(CalibrationFont());
  // Text goes black on an opaque white strip, the window system's defaults.
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(Qt::white);
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::white);

  DrawGrid(p, g);
  for (int k = 0; k < 4; ++k) p.drawEllipse(CircleBox(g, k));
  const bool known = state >= 0 && state <= CALIBRATION_FINAL_STATE;
  if (state != CALIBRATION_FINAL_STATE) DrawInstructions(p, g);
  if (leavingIn && state < CALIBRATION_FINAL_STATE) DrawNoTouchCountdown(p, g, *leavingIn);
  if (!known) return;

  p.setPen(QPen(RED, RED_PEN_WIDTH, Qt::SolidLine));
  DrawOverlay(p, g, state);
  if (state == CALIBRATION_FINAL_STATE) {
    p.setPen(QPen(Qt::black, 0));
    p.drawText(QRect(0, 0, g.width, g.height), Qt::AlignCenter | Qt::TextSingleLine,
               QString::asprintf(SAVE_QUESTION_FORMAT, countdown));
    if (check) DrawResultCheck(p, g, *check);
  }
}
