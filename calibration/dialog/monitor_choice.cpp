#include "calibration/dialog/monitor_choice.h"

#include "calibration/panel_turn.h"

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

bool MapsOnto(const TouchScreenMapping& mapping, const Monitor& touch) {
  return mapping.to == MappedTo::OneMonitor && mapping.monitor == touch.name;
}

}  // namespace

const Monitor* FindMonitor(const DesktopView& desktop, const std::string& name) {
  for (const Monitor& monitor : desktop.monitors)
    if (monitor.name == name) return &monitor;
  return nullptr;
}

std::optional<std::string> TouchMonitorOf(const DesktopView& desktop, const std::string& chosen) {
  if (FindMonitor(desktop, chosen)) return chosen;
  const TouchScreenMapping& mapping = desktop.mapping;
  if (mapping.to == MappedTo::OneMonitor && FindMonitor(desktop, mapping.monitor)) return mapping.monitor;
  if (desktop.monitors.size() == 1) return desktop.monitors.front().name;
  return std::nullopt;
}

std::string UnknownMonitorMessage(const std::string& chosen, const std::optional<std::string>& instead) {
  const std::string said = "There is no monitor named " + Quoted(chosen) + ".";
  if (instead)
    return said + " The calibration runs on " + Quoted(*instead) + ", where the desktop puts the touches.";
  return said + " Touch the screen you want to calibrate.";
}

int PanelTurnOf(const DesktopView& desktop, const Monitor& touch) {
  return MapsOnto(desktop.mapping, touch) ? desktop.mapping.rotation : 0;
}

bool SolveSwapsAxes(const DesktopView& desktop, const Monitor& touch) {
  return IsQuarterTurn(((touch.rotation - PanelTurnOf(desktop, touch)) % 360 + 360) % 360);
}

std::string TurnLogLine(const DesktopView& desktop, const Monitor& touch) {
  const int turn = PanelTurnOf(desktop, touch);
  std::string line = "Calibrating on monitor " + Quoted(touch.name) + " (" + std::to_string(touch.width) +
                     " x " + std::to_string(touch.height) + ", turned " + std::to_string(touch.rotation) +
                     "): ";
  if (turn != 0)
    return line + "the desktop turns the touches by " + std::to_string(turn) +
           " degrees, so the targets are turned back into the panel's own orientation before the solve";
  if (touch.rotation != 0)
    return line + "the desktop does not turn the touches, so the solve takes up the monitor's turn" +
           (SolveSwapsAxes(desktop, touch) ? ", with the axes swapped" : "");
  return line + "no turn";
}

std::optional<std::string> MappingQuestion(const DesktopView& desktop, const Monitor& touch) {
  if (desktop.monitors.size() < 2) return std::nullopt;
  const TouchScreenMapping& mapping = desktop.mapping;
  const std::string offer = "\n\nMap the touch screen to " + Quoted(touch.name) + " before the calibration?";
  if (mapping.to == MappedTo::WholeDesktop)
    return "The desktop spreads the touch screen's touches over all " +
           std::to_string(desktop.monitors.size()) + " monitors, so a touch on " + Quoted(touch.name) +
           " lands somewhere else." + offer;
  if (mapping.to == MappedTo::OneMonitor && mapping.monitor != touch.name)
    return "The desktop puts the touch screen's touches on " + Quoted(mapping.monitor) + ", not on " +
           Quoted(touch.name) + " where the calibration runs." + offer;
  return std::nullopt;
}

std::string MappingForThisSessionMessage(const Monitor& touch, const std::string& lasting) {
  return "The touch screen is mapped to " + Quoted(touch.name) +
         " until you log out. To keep it, put this in " + lasting;
}

std::string MappingNotChangedMessage(const Monitor& touch) {
  return "The touch screen could not be mapped to " + Quoted(touch.name) +
         ". The calibration goes on; before you save, the check shows where your touches land.";
}

// What holds the desktop's calibration: the matrices' properties where they were read, else where
// the mapping came from.
std::string CalibrationHolders(const DesktopView& desktop) {
  std::string holders;
  for (const DesktopMatrix& matrix : desktop.calibrations)
    holders += (holders.empty() ? "" : ", ") + matrix.property;
  return holders.empty() ? desktop.mapping.source : holders;
}

std::optional<std::string> CalibrationOnTopQuestion(const DesktopView& desktop) {
  if (!desktop.mapping.calibratesWithin && desktop.calibrations.empty()) return std::nullopt;
  const std::string holders = CalibrationHolders(desktop);
  const std::string where = holders.empty() ? "" : " (" + holders + ")";
  return "The desktop applies a calibration of its own" + where +
         " on top of the controller's. A new calibration would add to it, and touches would drift further."
         "\n\nReset the desktop's calibration for this calibration?";
}

std::string CalibrationOnTopKeptMessage() {
  return "The desktop's own calibration could not be reset. The calibration goes on; before you save, the "
         "check "
         "shows where your touches land.";
}
