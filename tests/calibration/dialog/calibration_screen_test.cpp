// Paints the calibration screen into an image, state by state, and checks the pixels that matter.
#include "calibration/dialog/calibration_screen.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "tests/support/case_name.h"

namespace {

const QColor BACKGROUND(212, 208, 200);  // stands in for the erased window background
const QRgb RED = qRgb(255, 0, 0), GREEN = qRgb(0, 255, 0), BLUE = qRgb(0, 0, 255);
const QRgb WHITE = qRgb(255, 255, 255), BLACK = qRgb(0, 0, 0);
enum Fill { OUTLINE, FILL_BLUE, FILL_RED, FILL_GREEN };

QImage Paint(int width, int height, int state, int countdown = 15) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(BACKGROUND);
  QPainter painter(&image);
  PaintCalibrationScreen(painter, ComputeGeometry(width, height), state, countdown);
  return image;
}

// Where the window system would put a single line of text in `box` with the given alignment.
QRect TextStrip(const QRect& box, int flags, const QString& text) {
  return QFontMetrics(CalibrationFont()).boundingRect(box, flags | Qt::TextSingleLine, text);
}

// Share of the pixels of `area` covered by text: glyphs or their opaque white strip. The edges are
// left out: where a centred strip lands may differ from the metrics by a pixel of rounding.
double TextCover(const QImage& image, const QRect& whole) {
  const QRect area = whole.adjusted(2, 2, -2, -2);
  int covered = 0, total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x, ++total) {
      const QRgb pixel = image.pixel(x, y);
      covered += pixel == WHITE || pixel == BLACK;
    }
  return total ? double(covered) / total : 0;
}

QRect Line1(int w, int h) {
  return TextStrip(QRect(0, 0, w, h / 2), Qt::AlignHCenter | Qt::AlignBottom, INSTRUCTION_TOUCH);
}
QRect Line2(int w, int h) {
  return TextStrip(QRect(0, h / 2, w, h - h / 2), Qt::AlignHCenter | Qt::AlignTop, INSTRUCTION_HOLD);
}
QRect Countdown(int w, int h, int n) {
  return TextStrip(QRect(0, 0, w, h), Qt::AlignCenter, QString::asprintf(SAVE_QUESTION_FORMAT, n));
}

struct StateCase {
  const char* name;
  int state;
  std::array<Fill, 4> circles;
  int crossAt;  // target index with a cross, or -1
};

class EachState : public testing::TestWithParam<StateCase> {};

TEST_P(EachState, FillsTheCirclesAndDrawsTheCrossOfItsRow) {
  const StateCase& c = GetParam();
  const QImage image = Paint(1920, 1080, c.state);
  const CalibrationGeometry g = ComputeGeometry(1920, 1080);
  const QRgb fills[] = {WHITE, BLUE, RED, GREEN};
  for (int k = 0; k < 4; ++k) {
    const ScreenPoint t = g.target[k];
    SCOPED_TRACE(testing::Message() << "target " << k + 1);
    // Off the cross's arms and inside the ring: the fill.
    EXPECT_EQ(image.pixel(t.x + 4, t.y + 4), fills[c.circles[k]]);
    // The top of the ring: red three-pixel outline on filled circles, thin black on plain ones.
    EXPECT_EQ(image.pixel(t.x, g.circle[k].y + 1), c.circles[k] == OUTLINE ? WHITE : RED);
    EXPECT_EQ(image.pixel(t.x, g.circle[k].y), c.circles[k] == OUTLINE ? BLACK : RED);
    // The cross's arm, inside the fill.
    EXPECT_EQ(image.pixel(t.x + 3, t.y), k == c.crossAt ? RED : fills[c.circles[k]]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CalibrationScreen, EachState,
    testing::Values(
        StateCase{"State0Target1Awaited", 0, {FILL_BLUE, OUTLINE, OUTLINE, OUTLINE}, 0},
        StateCase{"State1Target1Touched", 1, {FILL_RED, OUTLINE, OUTLINE, OUTLINE}, -1},
        StateCase{"State2Target1Taken", 2, {FILL_GREEN, OUTLINE, OUTLINE, OUTLINE}, -1},
        StateCase{"State3Target2Awaited", 3, {FILL_GREEN, FILL_BLUE, OUTLINE, OUTLINE}, 1},
        StateCase{"State4Target2Touched", 4, {FILL_GREEN, FILL_RED, OUTLINE, OUTLINE}, -1},
        StateCase{"State5Target2Taken", 5, {FILL_GREEN, FILL_GREEN, OUTLINE, OUTLINE}, -1},
        StateCase{"State6Target3Awaited", 6, {FILL_GREEN, FILL_GREEN, FILL_BLUE, OUTLINE}, 2},
        StateCase{"State7Target3Touched", 7, {FILL_GREEN, FILL_GREEN, FILL_RED, OUTLINE}, -1},
        StateCase{"State8Target3Taken", 8, {FILL_GREEN, FILL_GREEN, FILL_GREEN, OUTLINE}, -1},
        StateCase{"State9Target4Awaited", 9, {FILL_GREEN, FILL_GREEN, FILL_GREEN, FILL_BLUE}, 3},
        StateCase{"State10Target4Touched", 10, {FILL_GREEN, FILL_GREEN, FILL_GREEN, FILL_RED}, -1},
        StateCase{"State11Target4Taken", 11, {FILL_GREEN, FILL_GREEN, FILL_GREEN, FILL_GREEN}, -1},
        StateCase{"State12SaveQuestion", 12, {FILL_GREEN, FILL_GREEN, FILL_GREEN, FILL_GREEN}, -1},
        // Out of range: grid, plain circles and instructions only.
        StateCase{"State13OutOfRange", 13, {OUTLINE, OUTLINE, OUTLINE, OUTLINE}, -1},
        StateCase{"StateMinus1OutOfRange", -1, {OUTLINE, OUTLINE, OUTLINE, OUTLINE}, -1}),
    CaseName());

TEST(CalibrationScreen, GridLinesCrossAtTheTargetsOfA1080pScreen) {
  const QImage image = Paint(1920, 1080, 5);
  // Away from circles and text, each line is one black pixel wide.
  for (int y : {108, 972}) {
    EXPECT_EQ(image.pixel(50, y), BLACK);
    EXPECT_EQ(image.pixel(50, y - 1), BACKGROUND.rgb());
    EXPECT_EQ(image.pixel(50, y + 1), BACKGROUND.rgb());
    EXPECT_EQ(image.pixel(1900, y), BLACK);
  }
  for (int x : {192, 1728}) {
    EXPECT_EQ(image.pixel(x, 30), BLACK);
    EXPECT_EQ(image.pixel(x - 1, 30), BACKGROUND.rgb());
    EXPECT_EQ(image.pixel(x, 1070), BLACK);
  }
}

TEST(CalibrationScreen, TheGeometryOfA1366By768Screen) {
  const CalibrationGeometry g = ComputeGeometry(1366, 768);
  EXPECT_EQ(g.marginX, 136);
  EXPECT_EQ(g.marginY, 76);
  EXPECT_EQ(g.target[1], (ScreenPoint{1230, 76}));
  EXPECT_EQ(g.target[3], (ScreenPoint{136, 692}));
  const QImage image = Paint(1366, 768, 0);
  EXPECT_EQ(image.pixel(30, 76), BLACK);
  EXPECT_EQ(image.pixel(1230, 20), BLACK);
}

TEST(CalibrationScreen, InstructionsMeetAtTheMiddleWhileTargetsAreTaken) {
  const int w = 1920, h = 1080;
  const QImage image = Paint(w, h, 4);
  const QRect line1 = Line1(w, h), line2 = Line2(w, h);
  EXPECT_EQ(line1.bottom() + 1, 540);
  EXPECT_EQ(line2.top(), 540);
  EXPECT_GT(TextCover(image, line1), 0.99);
  EXPECT_GT(TextCover(image, line2), 0.99);
  // Both are centred: the background shows just beside each strip.
  EXPECT_EQ(image.pixel(line1.left() - 2, line1.center().y()), BACKGROUND.rgb());
  EXPECT_EQ(image.pixel(line2.right() + 2, line2.center().y()), BACKGROUND.rgb());
  EXPECT_NEAR(line1.center().x(), w / 2, 1);
  EXPECT_EQ(TextCover(image, Countdown(w, h, 15).adjusted(0, -40, 0, -40)) > 0.99, false)
      << "no save question above the middle";
}

TEST(CalibrationScreen, AnOddHeightSplitsTheInstructionsAtTheTruncatedHalf) {
  const QImage image = Paint(1000, 701, 0);
  EXPECT_EQ(Line1(1000, 701).bottom() + 1, 350);
  EXPECT_EQ(Line2(1000, 701).top(), 350);
  EXPECT_GT(TextCover(image, Line2(1000, 701)), 0.99);
}

TEST(CalibrationScreen, TheLastStateAsksToSaveInsteadOfInstructing) {
  const int w = 1920, h = 1080;
  const QImage image = Paint(w, h, 12, 7);
  const QRect question = Countdown(w, h, 7);
  EXPECT_GT(TextCover(image, question), 0.99);
  EXPECT_NEAR(question.center().x(), 960, 1);
  EXPECT_NEAR(question.center().y(), 540, 1);
  // The instruction lines are wider than the question: where they would stick out, nothing is drawn.
  const QRect line1 = Line1(w, h);
  ASSERT_LT(line1.left(), question.left());
  EXPECT_EQ(
      TextCover(image, QRect(line1.left(), line1.top(), question.left() - line1.left() - 1, line1.height())),
      0.0);
}

// How many rows of the text's cell run from (x, y) in direction `step`: rows of glyphs or of the
// opaque strip behind them.
int CellRows(const QImage& image, int x, int y, int step) {
  int rows = 0;
  for (; y >= 0 && y < image.height(); y += step, ++rows) {
    const QRgb pixel = image.pixel(x, y);
    if (pixel != WHITE && pixel != BLACK) break;
  }
  return rows;
}

TEST(CalibrationScreen, EveryLineOfTextHasA30PixelCell) {
  const int w = 1920, h = 1080;
  const QImage instructions = Paint(w, h, 4);
  // The first line ends at the middle of the screen, the second starts there.
  EXPECT_EQ(CellRows(instructions, w / 2, h / 2 - 1, -1), 30);
  EXPECT_EQ(CellRows(instructions, w / 2, h / 2, +1), 30);
  const QImage question = Paint(w, h, 12, 7);
  const QRect strip = Countdown(w, h, 7);
  const int x = strip.center().x(), y = strip.center().y();
  EXPECT_EQ(CellRows(question, x, y, -1) + CellRows(question, x, y + 1, +1), 30);
}

TEST(CalibrationScreen, TheQuestionShowsTheCountdownNumber) {
  const QImage fifteen = Paint(800, 600, 12, 15), zero = Paint(800, 600, 12, 0);
  EXPECT_NE(Countdown(800, 600, 15).width(), 0);
  EXPECT_NE(fifteen, zero);
  EXPECT_GT(TextCover(zero, Countdown(800, 600, 0)), 0.99);
}

}  // namespace

namespace {

struct ButtonCase {
  const char* name;
  int width, height;
  ScreenRect save, exit;
};

class ButtonPlacement : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonPlacement, CentresSaveAndExitOnTheThirdLines) {
  const ButtonCase& c = GetParam();
  EXPECT_EQ(SaveButtonRect(c.width, c.height), c.save);
  EXPECT_EQ(ExitButtonRect(c.width, c.height), c.exit);
}

INSTANTIATE_TEST_SUITE_P(
    CalibrationScreen, ButtonPlacement,
    testing::Values(ButtonCase{"Screen1920x1080", 1920, 1080, {595, 930, 90, 30}, {1235, 930, 90, 30}},
                    ButtonCase{"Screen1366x768", 1366, 768, {410, 618, 90, 30}, {865, 618, 90, 30}}),
    CaseName());

TEST(CalibrationGeometry, TargetsAndCircleBoxesOfA1080pScreen) {
  const CalibrationGeometry g = ComputeGeometry(1920, 1080);
  EXPECT_EQ(g.target, (std::array<ScreenPoint, 4>{{{192, 108}, {1728, 108}, {1728, 972}, {192, 972}}}));
  EXPECT_EQ(g.circle, (std::array<ScreenPoint, 4>{{{182, 98}, {1718, 98}, {1718, 962}, {182, 962}}}));
  EXPECT_EQ(g.crossHalf, 10);
  EXPECT_EQ(g.circleWidth, 20);
  EXPECT_EQ(g.circleHeight, 20);
}

}  // namespace

namespace {

TEST(CalibrationScreen, TheCheckLineFollowsTheCountdownInTheSameFontWithThePresses) {
  const int w = 1920, h = 1080;
  const ResultCheckView check{QStringLiteral("Largest error 3 px. Touch the screen to check; Save keeps it."),
                              {{{400, 700}, 12}}};
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(BACKGROUND);
  QPainter painter(&image);
  PaintCalibrationScreen(painter, ComputeGeometry(w, h), 12, 7, &check);
  painter.end();

  const QRect question = Countdown(w, h, 7);
  EXPECT_GT(TextCover(image, question), 0.99);
  const int lineHeight = QFontMetrics(CalibrationFont()).height();
  const QRect line = TextStrip(QRect(0, (h + lineHeight) / 2, w, lineHeight), Qt::AlignHCenter, check.line);
  EXPECT_GT(TextCover(image, line), 0.99);
  EXPECT_GT(line.top(), question.bottom() - 1);
  EXPECT_EQ(TextCover(Paint(w, h, 12, 7), line), 0.0) << "without a result there is no such line";
  // The press: a blue cross on the point where it landed.
  EXPECT_EQ(image.pixel(400, 700), BLUE);
  EXPECT_EQ(image.pixel(403, 703), BLUE);
}

}  // namespace
