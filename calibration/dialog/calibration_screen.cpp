#include "calibration/dialog/calibration_screen.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "calibration/calibration_state.h"
#include "ui/translation.h"

QString CalibrationText(const char* text) { return QCoreApplication::translate("CCalibrationDlg", text); }

int CheckColumnWidth(const CalibrationGeometry& g) {
  const int left = std::min(g.marginX + g.circleWidth, g.width / 4);
  return g.width - 2 * left;
}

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
             CalibrationText(INSTRUCTION_TOUCH));
  p.drawText(QRect(0, half, g.width, g.height - half), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
             CalibrationText(INSTRUCTION_HOLD));
}

// Under the instructions, wrapped within the screen's width however narrow it is.
void DrawNoTouchCountdown(QPainter& p, const CalibrationGeometry& g, int seconds) {
  const int top = g.height / 2 + 2 * QFontMetrics(p.font()).height();
  p.drawText(QRect(0, top, g.width, g.height - top), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             CalibrationText(NO_TOUCH_FORMAT).arg(seconds));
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
constexpr int ARROW_LENGTH = 24;
constexpr int ARROW_HEAD = 8;

QPoint Clamped(ScreenPoint at, const CalibrationGeometry& g) {
  return {std::clamp(at.x, 0, g.width - 1), std::clamp(at.y, 0, g.height - 1)};
}

// A press that landed off the screen: an arrow at the screen's edge, pointing where it went.
void DrawEdgeArrow(QPainter& p, QPoint tip, QPointF direction) {
  const QPointF normal(-direction.y(), direction.x());
  const QPointF base = QPointF(tip) - direction * ARROW_HEAD;
  p.drawLine(QPointF(tip) - direction * ARROW_LENGTH, QPointF(tip));
  p.drawLine(QPointF(tip), base + normal * ARROW_HEAD / 2);
  p.drawLine(QPointF(tip), base - normal * ARROW_HEAD / 2);
}

// Right of a cross; behind an arrow's tail, on the inside, so that it never covers the arrow.
QRect LabelBox(const QRect& size, QPoint c, std::optional<QPointF> arrow) {
  QRect box = size;
  if (!arrow) {
    box.moveTopLeft({c.x() + 2 * MARKER_HALF, c.y() + MARKER_HALF - box.height()});
    return box;
  }
  const QPointF d = *arrow;
  const double reach =
      ARROW_LENGTH + MARKER_HALF + std::abs(d.x()) * box.width() / 2.0 + std::abs(d.y()) * box.height() / 2.0;
  box.moveCenter((QPointF(c) - d * reach).toPoint());
  return box;
}

// A small blue cross where the press landed, or an arrow at the edge it left the screen by, with
// the target it is nearest and its distance beside it, kept on the screen.
void DrawMarker(QPainter& p, const CalibrationGeometry& g, const TouchMarker& marker) {
  const QPoint c = Clamped(marker.at, g);
  std::optional<QPointF> arrow;
  p.setPen(QPen(BLUE, 2));
  if (c == QPoint(marker.at.x, marker.at.y)) {
    p.drawLine(c.x() - MARKER_HALF, c.y() - MARKER_HALF, c.x() + MARKER_HALF, c.y() + MARKER_HALF);
    p.drawLine(c.x() - MARKER_HALF, c.y() + MARKER_HALF, c.x() + MARKER_HALF, c.y() - MARKER_HALF);
  } else {
    const QPointF away(marker.at.x - c.x(), marker.at.y - c.y());
    arrow = away / std::hypot(away.x(), away.y());
    DrawEdgeArrow(p, c, *arrow);
  }
  p.setPen(QPen(Qt::black, 0));
  const QString label = QStringLiteral("%1: %2 px").arg(marker.target).arg(marker.distancePx);
  QRect box = LabelBox(QFontMetrics(p.font()).boundingRect(label), c, arrow);
  box.moveLeft(std::clamp(box.left(), 0, std::max(0, g.width - box.width())));
  box.moveTop(std::clamp(box.top(), 0, std::max(0, g.height - box.height())));
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
}

// Between the targets' columns, so that a wrapped line never runs into a target.
QRect TextColumn(const CalibrationGeometry& g, int top, int bottom) {
  const int width = CheckColumnWidth(g);
  return QRect((g.width - width) / 2, top, width, bottom - top);
}

void DrawCentreTarget(QPainter& p, const CalibrationGeometry& g, bool touched) {
  p.setPen(QPen(RED, RED_PEN_WIDTH, Qt::SolidLine));
  p.setBrush(touched ? GREEN : BLUE);
  p.drawEllipse(QRect(g.centreCircle.x, g.centreCircle.y, g.circleWidth - 1, g.circleHeight - 1));
  if (touched) return;
  const ScreenPoint c = g.centre;
  p.drawLine(c.x - g.crossHalf, c.y, c.x + g.crossHalf, c.y);
  p.drawLine(c.x, c.y - g.crossHalf, c.x, c.y + g.crossHalf);
}

// With a result applied, the centre of the screen holds the check's target: the countdown moves
// up above the prompt, the centre press's figure goes under the target, a warning above it all.
void DrawResultCheck(QPainter& p, const CalibrationGeometry& g, int countdown, const ResultCheckView& check) {
  const int lineHeight = QFontMetrics(p.font()).height();
  const int questionTop = g.centre.y - 4 * lineHeight;
  p.drawText(QRect(0, questionTop, g.width, lineHeight), Qt::AlignCenter | Qt::TextSingleLine,
             CalibrationText(SAVE_QUESTION_FORMAT).arg(countdown));
  p.drawText(QRect(0, g.centre.y - 2 * lineHeight, g.width, lineHeight), Qt::AlignCenter | Qt::TextSingleLine,
             CalibrationText(CENTRE_CHECK_PROMPT));
  const int below = g.centre.y + lineHeight;
  p.drawText(TextColumn(g, below, std::max(below, g.height)),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, check.centreLine);
  p.drawText(TextColumn(g, 0, questionTop - lineHeight / 2),
             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, check.warning);
  DrawCentreTarget(p, g, !check.centreLine.isEmpty());
  for (const TouchMarker& marker : check.markers) DrawMarker(p, g, marker);
}

}  // namespace

QFont CalibrationFont() {
  // Qt sizes a font by its em, the window system by its cell, ascent plus descent, which is taller
  // by an amount the face decides: the largest pixel size whose cell fits is the one.
  static const QFont font = [] {
    QFont f;
    f.setFamilies(WithLanguageFamilies({f.family()}));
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
  if (state != CALIBRATION_FINAL_STATE) return;
  p.setPen(QPen(Qt::black, 0));
  if (check) return DrawResultCheck(p, g, countdown, *check);
  p.drawText(QRect(0, 0, g.width, g.height), Qt::AlignCenter | Qt::TextSingleLine,
             CalibrationText(SAVE_QUESTION_FORMAT).arg(countdown));
}
