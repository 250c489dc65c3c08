/*
 * Turns a screen size into target, circle and button positions with integer arithmetic that rounds
 * down, keeping no state. Margins come first, since the targets and then the circle boxes are
 * derived from them.
 */
#include "calibration/dialog/geometry.h"

CalibrationGeometry ComputeGeometry(int width, int height) {
  CalibrationGeometry g;
  g.width = width;
  g.height = height;
  g.marginX = width / 10;
  g.marginY = height / 10;
  g.target = {ScreenPoint{g.marginX, g.marginY}, ScreenPoint{width - g.marginX, g.marginY},
              ScreenPoint{width - g.marginX, height - g.marginY}, ScreenPoint{g.marginX, height - g.marginY}};
  // Half a circle back from each centre: on a 1280 x 1024 screen the first target is (128, 102)
  // and its box starts at (118, 92).
  for (std::size_t k = 0; k < g.target.size(); ++k)
    g.circle[k] = {g.target[k].x - g.circleWidth / 2, g.target[k].y - g.circleHeight / 2};
  g.centre = {width / 2, height / 2};
  g.centreCircle = {g.centre.x - g.circleWidth / 2, g.centre.y - g.circleHeight / 2};
  return g;
}

namespace {

ScreenRect ButtonAt(int centreX, int screenHeight) {
  return {centreX - BUTTON_WIDTH / 2, screenHeight - BUTTON_RISE, BUTTON_WIDTH, BUTTON_HEIGHT};
}

}  // namespace

ScreenRect SaveButtonRect(int screenWidth, int screenHeight) {
  return ButtonAt(screenWidth / 3, screenHeight);
}

ScreenRect ExitButtonRect(int screenWidth, int screenHeight) {
  // Multiplying before dividing keeps the rounding small: 2 * 1280 / 3 is 853, while 2 * (1280 /
  // 3) would be 852.
  return ButtonAt(2 * screenWidth / 3, screenHeight);
}
