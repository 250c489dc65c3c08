/*
 * Follows a simulated press from monitor to panel, through the controller and back onto the
 * desktop.
 */
#include "app/demo_desktop.h"

#include "calibration/panel_turn.h"

Fractions DemoFingerOnPanel(const Monitor& touch, Fractions at) { return PanelPointOf(at, touch.rotation); }

Fractions DemoPressLanding(const SimController& controller, const DesktopView& desktop, const Monitor& touch,
                           Fractions at) {
  const Fractions onPanel = DemoFingerOnPanel(touch, at);
  const auto [outX, outY] = controller.WhereTouchLands(onPanel.first, onPanel.second);
  const auto [x, y] = WhereOnDesktop(desktop.mapping, desktop.monitors, outX, outY);
  // With the monitor at x 1920, 1280 wide, a landing at 2560 gives 0.5.
  return {(x - touch.x) / touch.width, (y - touch.y) / touch.height};
}
