#include "calibration/panel_turn.h"

#include <algorithm>

namespace {

// Clockwise from the top left, as the targets are numbered.
constexpr std::array<std::pair<double, double>, CALIBRATION_TARGETS> CORNERS{
    {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}};

// The panel's corner that the shown corner `k` lies on.
std::size_t PanelCorner(std::size_t k, int rotation) {
  const std::pair<double, double> onPanel = PanelPointOf(CORNERS[k], rotation);
  return static_cast<std::size_t>(std::find(CORNERS.begin(), CORNERS.end(), onPanel) - CORNERS.begin());
}

template <typename T>
std::array<T, CALIBRATION_TARGETS> InPanelOrder(const std::array<T, CALIBRATION_TARGETS>& shown,
                                                int rotation) {
  std::array<T, CALIBRATION_TARGETS> panel{};
  for (std::size_t k = 0; k < shown.size(); ++k) panel[PanelCorner(k, rotation)] = shown[k];
  return panel;
}

}  // namespace

bool IsQuarterTurn(int rotation) { return rotation == 90 || rotation == 270; }

std::pair<double, double> PanelPointOf(std::pair<double, double> shown, int rotation) {
  const auto [x, y] = shown;
  switch (rotation) {
    case 90:  // the picture's top runs along the panel's left edge, its left along the panel's bottom
      return {y, 1.0 - x};
    case 180:
      return {1.0 - x, 1.0 - y};
    case 270:  // the picture's top along the panel's right edge, its left along the panel's top
      return {1.0 - y, x};
    default:
      return shown;
  }
}

std::array<RawPoint, CALIBRATION_TARGETS> TargetsInPanelOrder(
    const std::array<RawPoint, CALIBRATION_TARGETS>& shown, int rotation) {
  std::array<RawPoint, CALIBRATION_TARGETS> panel{};
  for (std::size_t k = 0; k < shown.size(); ++k) panel[PanelCorner(k, rotation)] = shown[k];
  return panel;
}

ScreenLayout LayoutOnPanel(const ScreenLayout& shown, int rotation) {
  ScreenLayout panel = shown;
  if (IsQuarterTurn(rotation)) std::swap(panel.width, panel.height);
  const auto onPanel = [&](PixelPoint point) {
    const auto [x, y] = PanelPointOf({point.x / shown.width, point.y / shown.height}, rotation);
    return PixelPoint{x * panel.width, y * panel.height};
  };
  for (std::size_t k = 0; k < shown.targets.size(); ++k) panel.targets[k] = onPanel(shown.targets[k]);
  panel.centre = onPanel(shown.centre);
  return panel;
}
