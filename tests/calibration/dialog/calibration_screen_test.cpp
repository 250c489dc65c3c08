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
  return TextStrip(QRect(0, 0, w, h), Qt::AlignCenter, QString(SAVE_QUESTION_FORMAT).arg(n));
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

QImage PaintCheck(int w, int h, const ResultCheckView& check, int countdown = 7) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(BACKGROUND);
  QPainter painter(&image);
  PaintCalibrationScreen(painter, ComputeGeometry(w, h), 12, countdown, &check);
  return image;
}

// Every line the check adds lies within the screen's width, however narrow the screen, and no two
// lines overlap: the warning, the countdown, the prompt, the centre target, the centre's figure.
class CheckLayout : public testing::TestWithParam<QSize> {};

TEST_P(CheckLayout, PutsTheCentreTargetInTheMiddleAndTheLinesAroundIt) {
  const int w = GetParam().width(), h = GetParam().height();
  const CalibrationGeometry g = ComputeGeometry(w, h);
  const QString figure =
      QStringLiteral("The touch landed 3 px (0.8 mm) from the centre target. Save keeps this.");
  const QString warning =
      QStringLiteral("Target 3 moved during sampling: consider Exit and a new calibration.");
  const QImage image = PaintCheck(w, h, {figure, warning, {}});
  const QImage untouched = PaintCheck(w, h, {QString(), QString(), {}});
  const int lineHeight = QFontMetrics(CalibrationFont()).height();

  // The centre target awaits its touch (blue, red cross), then shows green once touched.
  EXPECT_EQ(untouched.pixel(g.centre.x + 4, g.centre.y + 4), BLUE);
  EXPECT_EQ(untouched.pixel(g.centre.x + 3, g.centre.y), RED);
  EXPECT_EQ(image.pixel(g.centre.x + 4, g.centre.y + 4), GREEN);
  // The countdown and the prompt above the target, each a full line of text.
  const QRect question = TextStrip(QRect(0, g.centre.y - 4 * lineHeight, w, lineHeight), Qt::AlignCenter,
                                   QString(SAVE_QUESTION_FORMAT).arg(7));
  const QRect prompt =
      TextStrip(QRect(0, g.centre.y - 2 * lineHeight, w, lineHeight), Qt::AlignCenter, CENTRE_CHECK_PROMPT);
  EXPECT_GT(TextCover(image, question), 0.99);
  EXPECT_GT(TextCover(image, prompt), 0.99);
  EXPECT_LT(prompt.bottom(), g.centreCircle.y);
  EXPECT_GE(question.left(), 0);
  EXPECT_LT(question.right(), w);
  // The figure under the target and the warning above the countdown: wrapped text, nothing outside
  // the screen's width, and nothing of either where there is no such line.
  const auto textRows = [&](const QImage& picture, int from, int to) {
    int rows = 0;
    for (int y = from; y < to; ++y) {
      int covered = 0;
      for (int x = 0; x < w; ++x) covered += picture.pixel(x, y) == WHITE;
      rows += covered > 0;
    }
    return rows;
  };
  const int figureTop = g.centre.y + lineHeight;
  EXPECT_GT(textRows(image, figureTop, figureTop + lineHeight), lineHeight / 2);
  EXPECT_EQ(textRows(untouched, figureTop, figureTop + 2 * lineHeight), 0);
  EXPECT_GT(textRows(image, question.top() - lineHeight - lineHeight / 2, question.top() - lineHeight / 2),
            lineHeight / 2);
  EXPECT_EQ(textRows(untouched, 0, question.top() - lineHeight / 2), 0);
}

INSTANTIATE_TEST_SUITE_P(CalibrationScreen, CheckLayout,
                         testing::Values(QSize(1920, 1080), QSize(1366, 768), QSize(800, 480)),
                         [](const testing::TestParamInfo<QSize>& size) {
                           return std::to_string(size.param.width()) + "x" +
                                  std::to_string(size.param.height());
                         });

TEST(CalibrationScreen, APressIsMarkedWithItsNearestTargetAndDistance) {
  const int w = 1920, h = 1080;
  const TouchMarker press{{400, 700}, 4, 12};
  const QImage image = PaintCheck(w, h, {QString(), QString(), {press}});
  // A blue cross on the point where it landed, the label right of it.
  EXPECT_EQ(image.pixel(400, 700), BLUE);
  EXPECT_EQ(image.pixel(403, 703), BLUE);
  const QRect label = QFontMetrics(CalibrationFont()).boundingRect(QStringLiteral("4: 12 px"));
  EXPECT_GT(TextCover(image, label.translated(412, 706 - label.height() - label.top())), 0.5);
}

// A press that landed off the screen is drawn at the edge it left by, as an arrow pointing out,
// and its label stays on the screen.
TEST(CalibrationScreen, APressOffTheScreenIsAnArrowAtTheEdge) {
  const int w = 800, h = 480;
  const QImage image = PaintCheck(w, h, {QString(), QString(), {{{900, 300}, 2, 180}}});
  EXPECT_EQ(image.pixel(w - 1, 300), BLUE);       // the tip, on the right edge
  EXPECT_EQ(image.pixel(w - 1 - 20, 300), BLUE);  // the shaft, pointing right
  EXPECT_NE(image.pixel(w - 1 - 40, 300), BLUE);
  const QRect label = QFontMetrics(CalibrationFont()).boundingRect(QStringLiteral("2: 180 px"));
  int covered = 0;
  for (int y = 280; y < 320; ++y)
    for (int x = w - label.width(); x < w; ++x) covered += image.pixel(x, y) == BLACK;
  EXPECT_GT(covered, 0) << "the label is not at the right edge";
}

// A run nobody touches says so for its last ten seconds, under the instructions, wrapped within the
// screen's width.
TEST(CalibrationScreen, TheNoTouchCountdownFollowsTheInstructions) {
  for (const QSize size : {QSize(1920, 1080), QSize(800, 480)}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(BACKGROUND);
    QPainter painter(&image);
    PaintCalibrationScreen(painter, ComputeGeometry(size.width(), size.height()), 3, 15, nullptr, 7);
    painter.end();
    const int lineHeight = QFontMetrics(CalibrationFont()).height();
    const QRect line =
        QFontMetrics(CalibrationFont())
            .boundingRect(QRect(0, size.height() / 2 + 2 * lineHeight, size.width(), size.height()),
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          QString(NO_TOUCH_FORMAT).arg(7));
    EXPECT_GE(line.left(), 0);
    EXPECT_LE(line.right(), size.width());
    EXPECT_GT(TextCover(image, line.adjusted(0, 0, 0, -line.height() + lineHeight)), 0.5) << size.width();
    EXPECT_EQ(TextCover(Paint(size.width(), size.height(), 3), line), 0.0) << "shown before its time";
  }
}

}  // namespace
