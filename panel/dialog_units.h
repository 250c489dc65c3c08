// Dialog templates are laid out in dialog units, which scale with the dialog's font: a horizontal
// unit is a quarter of the font's average character width, a vertical unit an eighth of its height.
// The layout therefore keeps its proportions under any font or DPI.
#pragma once

#include <QRect>

class QFont;

class DialogUnits {
 public:
  // Base units in pixels: the average width of the 52 letters A-Z and a-z, and the font height.
  DialogUnits(double baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}
  static DialogUnits ForFont(const QFont& font);

  int ToPixelsX(int dlu) const;
  int ToPixelsY(int dlu) const;
  // Each of x, y, width and height converted on its own and rounded, as a template is applied.
  QRect ToPixels(const QRect& dlu) const;
  QSize ToPixels(const QSize& dlu) const;

  double baseX() const { return baseX_; }
  int baseY() const { return baseY_; }

 private:
  double baseX_;
  int baseY_;
};
