// The calibration screen's lines fit the smallest screen it is used on, 1280 x 800 (the test's
// screen, from its screens file), in every shipped language and in the pseudo-language: each line
// drawn on one line fits the screen's width, and each that wraps takes no more than two lines.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "calibration/accuracy.h"
#include "calibration/dialog/calibration_dlg.h"
#include "calibration/dialog/calibration_screen.h"
#include "tests/support/pseudo_translator.h"

namespace {

constexpr int COUNTDOWN_WIDEST = 15;  // the save question's first second, its widest figure
constexpr int MOST_WRAPPED_LINES = 2;

class LineFitTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 800)) << "run with screens/1280x800.json";
    ASSERT_TRUE(InstallTestLanguage(QString::fromStdString(GetParam())));
  }
  void TearDown() override { RemoveTestLanguage(); }

  // How many lines `text` takes wrapped at words within `width`, as the screen draws it, and how
  // wide the widest is: wider than `width` only for a word longer than the line.
  std::pair<int, int> WrapIn(const QString& text, int width) const {
    QTextLayout layout(text, CalibrationFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0, widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      widest = std::max(widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
      ++lines;
    }
    layout.endLayout();
    return {lines, widest};
  }

  const CalibrationGeometry geometry_ = ComputeGeometry(1280, 800);
  const QFontMetrics metrics_{CalibrationFont()};
};

TEST_P(LineFitTest, EveryOneLineTextFitsTheScreensWidth) {
  const QString lines[] = {
      CalibrationText(INSTRUCTION_TOUCH),
      CalibrationText(INSTRUCTION_HOLD),
      CalibrationText(SAVE_QUESTION_FORMAT).arg(COUNTDOWN_WIDEST),
      CalibrationText(CENTRE_CHECK_PROMPT),
  };
  for (const QString& line : lines)
    EXPECT_LE(metrics_.horizontalAdvance(line), geometry_.width) << line.toStdString();
}

TEST_P(LineFitTest, EveryWrappedTextTakesAtMostTwoLines) {
  // The widest figures each can show: a press far off, on a screen whose size is known.
  const struct {
    QString text;
    int width;
  } wrapped[] = {
      {CalibrationText(NO_TOUCH_FORMAT).arg(COUNTDOWN_WIDEST), geometry_.width},
      {CCalibrationDlg::tr(CENTRE_CHECK_FORMAT).arg(QStringLiteral("1234 px (321.5 mm)")),
       CheckColumnWidth(geometry_)},
      {CCalibrationDlg::tr(SPREAD_WARNING_FORMAT).arg(4), CheckColumnWidth(geometry_)},
  };
  for (const auto& [text, width] : wrapped) {
    const auto [lines, widest] = WrapIn(text, width);
    EXPECT_LE(lines, MOST_WRAPPED_LINES) << text.toStdString();
    EXPECT_LE(widest, width) << text.toStdString();
  }
}

std::vector<std::string> Languages() {
  std::vector<std::string> languages;
  for (const QString& language : LanguagesToFit()) languages.push_back(language.toStdString());
  return languages;
}

INSTANTIATE_TEST_SUITE_P(Languages, LineFitTest, testing::ValuesIn(Languages()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
