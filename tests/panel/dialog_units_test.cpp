/*
 * Checks how DialogUnits turns template rectangles into pixels, and how it derives its base units
 * from a font. The parameterized cases feed known base units and compare whole rectangles, so
 * position and size are each rounded on their own. The separate font test ties baseX and baseY to
 * Qt's own metrics.
 */
#include "panel/dialog_units.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>

#include "tests/support/case_name.h"

namespace {

struct UnitCase {
  const char* name;
  double baseX;
  int baseY;
  QRect dlu;
  QRect pixels;
};

class DialogUnitConversion : public testing::TestWithParam<UnitCase> {};

TEST_P(DialogUnitConversion, ConvertsEachFieldAndRoundsToTheNearestPixel) {
  const DialogUnits units(GetParam().baseX, GetParam().baseY);
  // Width is converted by itself, not as the difference of converted edges. With baseX 6.0, x 21
  // gives 31.5 and so 32, and width 113 gives 169.5 and so 170, though the right edge at 134 units
  // would be 201, not 202.
  EXPECT_EQ(units.ToPixels(GetParam().dlu), GetParam().pixels);
  EXPECT_EQ(units.ToPixels(GetParam().dlu.size()), GetParam().pixels.size());
}

// x = dlu * baseX / 4, y = dlu * baseY / 8; halves round away from zero.
INSTANTIATE_TEST_SUITE_P(
    Panel, DialogUnitConversion,
    testing::Values(UnitCase{"HalvesRoundUp", 6.0, 13, {21, 15, 113, 28}, {32, 24, 170, 46}},
                    UnitCase{"WholePanel", 6.0, 13, {0, 0, 260, 185}, {0, 0, 390, 301}},
                    UnitCase{"FractionalBaseWidth", 7.4, 15, {35, 141, 86, 15}, {65, 264, 159, 28}},
                    UnitCase{"ExactMultiples", 8.0, 16, {1, 1, 3, 5}, {2, 2, 6, 10}}),
    CaseName());

TEST(DialogUnits, BaseUnitsComeFromTheAverageLetterWidthAndTheFontHeight) {
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setPixelSize(13);
  const DialogUnits units = DialogUnits::ForFont(mono);
  // In a monospaced font every letter has the same width, so the average is any letter's.
  EXPECT_DOUBLE_EQ(units.baseX(), QFontMetricsF(mono).horizontalAdvance(QLatin1Char('W')));
  EXPECT_EQ(units.baseY(), QFontMetrics(mono).height());
}

}  // namespace
