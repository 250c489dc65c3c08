/*
 * Decides from a snapshot of the monitors and the touch mapping which monitor is calibrated, how
 * far its targets are turned, and which messages or questions the user gets. TouchMonitorOf
 * settles the name and FindMonitor turns a name into the Monitor that the turn and question
 * functions take. The turn functions rest on PanelTurnOf, so the log line and the axis swap follow
 * the same rule. Questions come back empty when there is nothing to ask. The functions only read
 * their arguments and keep no state between calls.
 */
#include "calibration/dialog/monitor_choice.h"

#include "calibration/panel_turn.h"
#include "i18n/translatable.h"

// The boxes' texts before a run; each %1, %2 is a monitor's name in quotes unless said otherwise.
const char* const NO_SUCH_MONITOR_INSTEAD = TACTORA_TRANSLATE_NOOP(
    "Message",
    "There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.");
const char* const NO_SUCH_MONITOR = TACTORA_TRANSLATE_NOOP(
    "Message", "There is no monitor named %1. Touch the screen you want to calibrate.");
const char* const SPREAD_OVER_BOTH = TACTORA_TRANSLATE_NOOP(
    "Message",
    "The desktop spreads the touch screen's touches over both monitors, so a touch on %1 lands somewhere "
    "else.\n\nMap the touch screen to %1 before the calibration?");
//: %1 is how many monitors there are, three or more.
const char* const SPREAD_OVER_ALL = TACTORA_TRANSLATE_NOOP(
    "Message",
    "The desktop spreads the touch screen's touches over all %1 monitors, so a touch on %2 lands somewhere "
    "else.\n\nMap the touch screen to %2 before the calibration?");
const char* const MAPPED_ELSEWHERE = TACTORA_TRANSLATE_NOOP(
    "Message",
    "The desktop puts the touch screen's touches on %1, not on %2 where the calibration runs.\n\nMap the "
    "touch screen to %2 before the calibration?");
//: %2 is where the mapping is kept, and what to put there, in English.
const char* const MAPPED_FOR_THIS_SESSION = TACTORA_TRANSLATE_NOOP(
    "Message", "The touch screen is mapped to %1 until you log out. To keep it, put this in %2");
const char* const NOT_MAPPED = TACTORA_TRANSLATE_NOOP(
    "Message",
    "The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows "
    "where your touches land.");
//: %1 is empty, or what holds the desktop's calibration in parentheses, after a space: " (libinput
//: Calibration Matrix)".
const char* const CALIBRATION_ON_TOP = TACTORA_TRANSLATE_NOOP(
    "Message",
    "The desktop applies a calibration of its own%1 on top of the controller's. A new calibration would add "
    "to it, and touches would drift further.\n\nReset the desktop's calibration for this calibration?");
const char* const CALIBRATION_ON_TOP_KEPT = TACTORA_TRANSLATE_NOOP(
    "Message",
    "The desktop's own calibration could not be reset. The calibration goes on; before you save, the check "
    "shows where your touches land.");
// The header declares this array with the same size, so adding a format means changing both.
const char* const MONITOR_MESSAGE_FORMATS[8] = {
    NO_SUCH_MONITOR_INSTEAD, NO_SUCH_MONITOR,         SPREAD_OVER_BOTH, SPREAD_OVER_ALL,
    MAPPED_ELSEWHERE,        MAPPED_FOR_THIS_SESSION, NOT_MAPPED,       CALIBRATION_ON_TOP};

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The mapped monitor's name counts only when the mapping is to one monitor; for the other kinds it
// is not looked at.
bool MapsOnto(const TouchScreenMapping& mapping, const Monitor& touch) {
  return mapping.to == MappedTo::OneMonitor && mapping.monitor == touch.name;
}

}  // namespace

// The pointer leads into `desktop.monitors`, so it holds only while that vector lives unchanged.
// Names match exactly, and the first match wins.
const Monitor* FindMonitor(const DesktopView& desktop, const std::string& name) {
  for (const Monitor& monitor : desktop.monitors)
    if (monitor.name == name) return &monitor;
  return nullptr;
}

std::optional<std::string> TouchMonitorOf(const DesktopView& desktop, const std::string& chosen) {
  if (FindMonitor(desktop, chosen)) return chosen;
  const TouchScreenMapping& mapping = desktop.mapping;
  // A mapping can name a monitor that is not in the list; it is then passed over, so a returned
  // name can always be found with FindMonitor.
  if (mapping.to == MappedTo::OneMonitor && FindMonitor(desktop, mapping.monitor)) return mapping.monitor;
  if (desktop.monitors.size() == 1) return desktop.monitors.front().name;
  return std::nullopt;
}

std::string UnknownMonitorMessage(const std::string& chosen, const std::optional<std::string>& instead) {
  if (instead) return FillText(NO_SUCH_MONITOR_INSTEAD, {Quoted(chosen), Quoted(*instead)});
  return FillText(NO_SUCH_MONITOR, {Quoted(chosen)});
}

int PanelTurnOf(const DesktopView& desktop, const Monitor& touch) {
  // The mapping's rotation applies only to the monitor it maps onto. With the touches spread over
  // the whole desktop the answer is 0, whatever rotation the mapping carries.
  return MapsOnto(desktop.mapping, touch) ? desktop.mapping.rotation : 0;
}

bool SolveSwapsAxes(const DesktopView& desktop, const Monitor& touch) {
  // In C++ the remainder keeps the sign of the dividend, so 360 is added to bring the difference
  // into 0 to 359. A monitor at 0 with a panel turn of 90 gives -90, then 270; a monitor at 90
  // with a panel turn of 90 gives 0, which leaves no turn to the solve.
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
  // The panel turn is 0 from here on, so the whole of the monitor's rotation is left to the solve:
  // 90 or 270 adds the note on swapped axes, 180 does not.
  if (touch.rotation != 0)
    return line + "the desktop does not turn the touches, so the solve takes up the monitor's turn" +
           (SolveSwapsAxes(desktop, touch) ? ", with the axes swapped" : "");
  return line + "no turn";
}

std::optional<std::string> MappingQuestion(const DesktopView& desktop, const Monitor& touch) {
  // With a single monitor the whole desktop is that monitor, so there is nowhere else for the
  // touches to land.
  if (desktop.monitors.size() < 2) return std::nullopt;
  const TouchScreenMapping& mapping = desktop.mapping;
  // The arguments differ in order between the two formats: the monitor is %1 for two monitors, but
  // %2 for three or more, where %1 is the count.
  if (mapping.to == MappedTo::WholeDesktop)
    return desktop.monitors.size() == 2
               ? FillText(SPREAD_OVER_BOTH, {Quoted(touch.name)})
               : FillText(SPREAD_OVER_ALL, {std::to_string(desktop.monitors.size()), Quoted(touch.name)});
  if (mapping.to == MappedTo::OneMonitor && mapping.monitor != touch.name)
    return FillText(MAPPED_ELSEWHERE, {Quoted(mapping.monitor), Quoted(touch.name)});
  return std::nullopt;
}

std::string MappingForThisSessionMessage(const Monitor& touch, const std::string& lasting) {
  // `lasting` goes in without quotes, as it is an instruction and not a monitor's name.
  return FillText(MAPPED_FOR_THIS_SESSION, {Quoted(touch.name), lasting});
}

std::string MappingNotChangedMessage(const Monitor& touch) {
  return FillText(NOT_MAPPED, {Quoted(touch.name)});
}

// What holds the desktop's calibration: the matrices' properties where they were read, else where
// the mapping came from.
std::string CalibrationHolders(const DesktopView& desktop) {
  std::string holders;
  // The separator goes before each property but the first, so two properties read "A, B".
  for (const DesktopMatrix& matrix : desktop.calibrations)
    holders += (holders.empty() ? "" : ", ") + matrix.property;
  return holders.empty() ? desktop.mapping.source : holders;
}

std::optional<std::string> CalibrationOnTopQuestion(const DesktopView& desktop) {
  // Either sign is enough to ask: a mapping that calibrates within its monitor, or at least one
  // matrix in the list.
  if (!desktop.mapping.calibratesWithin && desktop.calibrations.empty()) return std::nullopt;
  const std::string holders = CalibrationHolders(desktop);
  // The leading space belongs to the argument because the format has none before %1; with no
  // holder known, the sentence closes up without a gap or empty parentheses.
  const std::string where = holders.empty() ? "" : " (" + holders + ")";
  return FillText(CALIBRATION_ON_TOP, {where});
}

std::string CalibrationOnTopKeptMessage() { return CALIBRATION_ON_TOP_KEPT; }
