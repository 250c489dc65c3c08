// The desktop's view of the controller on a Linux machine, and the fixes the user may accept: the
// monitors, the monitor the touches are mapped onto, the calibrations the desktop stacks on top,
// and a new mapping (on X11 for this session, under KDE through KWin's setting) or a reset.
//
//   const std::vector<ControllerInput> inputs = ControllerInputsOf(node);  // node: "/dev/hidraw3"
//   const DesktopView view = ReadDesktopMappingOf(inputs, UsbIdsOf(node));
//   if (view.monitors.size() > 1 && view.mapping.to == MappedTo::WholeDesktop) {
//     // The user accepts mapping the touch screen onto `touch`, one of view.monitors:
//     const std::vector<DesktopMatrix> before = MapOntoMonitor(inputs, touch, view.monitors);
//     if (before.empty()) { /* no X input device of the controller: say so */ }
//     if (const std::optional<UsbIds> ids = UsbIdsOf(node))
//       show(PermanentMapping(*ids, touch, view.monitors).text);
//   }
//   if (view.mapping.source == "KDE")  // KWin maps it onto another output, or by itself
//     MapOntoKdeOutput(inputs, touch.name);
//   // The user accepts a run without the desktop's own calibration:
//   const std::vector<DesktopMatrix> saved = ResetDesktopCalibrations(inputs, view);
//   ... calibrate ...
//   RestoreDesktopMatrices(inputs, saved);
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "display/desktop_view.h"
#include "display/linux/libinput_calibration.h"

// What the desktop does with the touches of the controller that `hidrawNode` belongs to: X11's
// RandR monitors and the X input devices' matrices when a display can be reached, else GNOME's
// touchscreen `output` setting under GNOME, else KWin's `outputName` of the controller's input
// device under KDE (on the session bus); the mapping stays
// Unknown when none of them says. Udev's LIBINPUT_CALIBRATION_MATRIX counts among the calibrations.
DesktopView ReadDesktopMapping(const std::string& hidrawNode);
// The same from the controller's input devices, as ControllerInputsOf finds them, and its USB ids.
DesktopView ReadDesktopMappingOf(const std::vector<ControllerInput>& inputs,
                                 const std::optional<UsbIds>& ids);

// The fixes take the controller's input devices, as ControllerInputsOf finds them.

// On X11, maps the controller's touches onto `monitor` for this session: the X input devices'
// Coordinate Transformation Matrix becomes MatrixOnto(monitor, monitor.rotation). Gives the
// matrices as they were, for RestoreDesktopMatrices; none when no X input device was changed.
std::vector<DesktopMatrix> MapOntoMonitor(const std::vector<ControllerInput>& inputs, const Monitor& monitor,
                                          const std::vector<Monitor>& monitors);

// Under KDE, has KWin map the controller's input devices onto the output named `output` (KWin keeps
// it). Gives the names they had, device by device, to put back with the same call; none when KWin
// could not be asked for any of them.
std::vector<std::pair<std::string, std::string>> MapOntoKdeOutput(const std::vector<ControllerInput>& inputs,
                                                                  const std::string& output);

// Takes the desktop's own calibrations in `view` off for this session: a transformation that
// calibrates within its monitor goes back to the plain placement onto it (or the identity when the
// monitor is not known), libinput's X property to the identity. Udev's LIBINPUT_CALIBRATION_MATRIX
// cannot be taken off for a run: libinput reads it when the device appears; where the X server shows
// it as "libinput Calibration Matrix", that property is reset instead. Gives what was changed.
std::vector<DesktopMatrix> ResetDesktopCalibrations(const std::vector<ControllerInput>& inputs,
                                                    const DesktopView& view);

// Puts back what MapOntoMonitor or ResetDesktopCalibrations changed. False when one could not be.
bool RestoreDesktopMatrices(const std::vector<ControllerInput>& inputs,
                            const std::vector<DesktopMatrix>& saved);

struct PermanentLine {
  std::string file;  // where it goes
  std::string text;  // what goes there
};

// What makes a mapping onto `monitor` outlast the session, for the user to install: on X11 an
// xorg.conf.d InputClass for the controller's USB ids (xorg.conf(5): MatchUSBID "vvvv:pppp") with
// Option "TransformationMatrix" (the X
// server applies it to the device whatever its driver). LIBINPUT_CALIBRATION_MATRIX does not fit
// there: it calibrates in the device's own range, before any mapping, and would stack on the
// controller's calibration.
PermanentLine PermanentMapping(const UsbIds& ids, const Monitor& monitor,
                               const std::vector<Monitor>& monitors);
