/*
 * Measures a font into two base units, then scales template lengths by them, rounding only the
 * final pixel value.
 */
#include "panel/dialog_units.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>

DialogUnits DialogUnits::ForFont(const QFont& font) {
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The average stays fractional: an error rounded in here would grow with each length it scales.
  return DialogUnits(QFontMetricsF(font).horizontalAdvance(letters) / letters.size(),
                     QFontMetrics(font).height());
}

// With baseX_ 6.5, 50 units give 81.25, so 81 pixels; halves round away from zero.
int DialogUnits::ToPixelsX(int dlu) const { return static_cast<int>(std::lround(dlu * baseX_ / 4.0)); }

int DialogUnits::ToPixelsY(int dlu) const { return static_cast<int>(std::lround(dlu * baseY_ / 8.0)); }

QRect DialogUnits::ToPixels(const QRect& dlu) const {
  // Edges can drift a pixel: at baseX_ 6, x 1 and width 1 end at 2 + 2 = 4, though 2 units are 3.
  return {ToPixelsX(dlu.x()), ToPixelsY(dlu.y()), ToPixelsX(dlu.width()), ToPixelsY(dlu.height())};
}

QSize DialogUnits::ToPixels(const QSize& dlu) const {
  return {ToPixelsX(dlu.width()), ToPixelsY(dlu.height())};
}
