// Where the calibration screen puts its targets and buttons, worked out from the size of the
// primary screen. Pure arithmetic, shared by the dialog and its drawing.
#pragma once

#include <array>

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

constexpr int CROSS_HALF_LENGTH = 10;
constexpr int CIRCLE_SIZE = 20;
constexpr int BUTTON_WIDTH = 90;
constexpr int BUTTON_HEIGHT = 30;
constexpr int BUTTON_RISE = 150;  // from the bottom edge to the buttons' tops

struct CalibrationGeometry {
  int width = 0;
  int height = 0;
  int marginX = 0;  // one tenth of the width
  int marginY = 0;  // one tenth of the height
  int crossHalf = CROSS_HALF_LENGTH;
  int circleWidth = CIRCLE_SIZE;
  int circleHeight = CIRCLE_SIZE;
  std::array<ScreenPoint, 4> target{};  // centres, clockwise from the top left
  std::array<ScreenPoint, 4> circle{};  // top-left corners of the circle boxes
  ScreenPoint centre{};                 // the check's target at the save question
  ScreenPoint centreCircle{};
};

CalibrationGeometry ComputeGeometry(int width, int height);

// The Save button sits on the one-third line of the screen, Exit on the two-thirds line.
ScreenRect SaveButtonRect(int screenWidth, int screenHeight);
ScreenRect ExitButtonRect(int screenWidth, int screenHeight);
