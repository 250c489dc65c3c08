#include "app/demo_desktop.h"

#include "calibration/panel_turn.h"

TouchScreenMapping DemoMappingOver(const std::optional<TouchScreenMapping>& given,
                                   const std::vector<Monitor>& monitors) {
  if (given) return *given;
  TouchScreenMapping primary{MappedTo::OneMonitor, {}, 0, false, "demo"};
  for (const Monitor& monitor : monitors)
    if (monitor.primary) primary.monitor = monitor.name;
  if (primary.monitor.empty() && !monitors.empty()) primary.monitor = monitors.front().name;
  return primary;
}

Fractions DemoFingerOnPanel(const Monitor& touch, Fractions at) { return PanelPointOf(at, touch.rotation); }

Fractions DemoPressLanding(const SimController& controller, const DesktopView& desktop, const Monitor& touch,
                           Fractions at) {
  const Fractions onPanel = DemoFingerOnPanel(touch, at);
  const auto [outX, outY] = controller.WhereTouchLands(onPanel.first, onPanel.second);
  const auto [x, y] = WhereOnDesktop(desktop.mapping, desktop.monitors, outX, outY);
  return {(x - touch.x) / touch.width, (y - touch.y) / touch.height};
}
