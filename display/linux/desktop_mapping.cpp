#include "display/linux/desktop_mapping.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "display/linux/desktop_matrices.h"
#include "display/linux/gnome_touchscreen.h"
#include "display/linux/kde_input_device.h"
#include "display/linux/x11_input_matrices.h"
#include "display/linux/x11_monitors.h"

namespace {

constexpr char TRANSFORMATION[] = "Coordinate Transformation Matrix";
constexpr char LIBINPUT_X[] = "libinput Calibration Matrix";
const std::vector<double> IDENTITY{1, 0, 0, 0, 1, 0, 0, 0, 1};

std::vector<double> Values(const std::array<double, 9>& matrix) { return {matrix.begin(), matrix.end()}; }

// What a calibrating matrix goes back to for a run without it.
std::vector<double> Plain(const DesktopMatrix& matrix, const DesktopView& view) {
  if (matrix.property != TRANSFORMATION) return IDENTITY;
  const TouchScreenMapping placement = MappingOfMatrix(matrix.values, view.monitors);
  return Values(MatrixOf(placement, view.monitors));
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// GNOME names the monitor by its EDID, not by the name the window system gives it: the mapping
// names no monitor, the text says which. It turns the touches with the monitor by itself.
void TakeGnomes(DesktopView& view, const std::vector<std::string>& output) {
  view.mapping = {output.empty() ? MappedTo::Unknown : MappedTo::OneMonitor, "", 0, false, "GNOME"};
  std::string edid;
  for (const std::string& part : output)
    if (!part.empty()) edid += (edid.empty() ? "" : " ") + part;
  view.mappedMonitorText = output.empty() ? "the monitor GNOME chooses by itself" : "the monitor " + edid;
}

// KWin names the output as the window system does.
void TakeKdes(DesktopView& view, const std::string& output) {
  view.mapping = MappingOntoOutput(output, view.monitors, "KDE");
  if (output.empty()) view.mappedMonitorText = "the output KWin chooses by itself";
}

}  // namespace

DesktopView ReadDesktopMappingOf(const std::vector<ControllerInput>& inputs,
                                 const std::optional<UsbIds>& ids) {
  DesktopView view = ViewOf(X11Monitors(), DesktopMatricesOf(inputs));
  // An X server that has the controller's device is the one that maps it (GNOME's X11 session sets
  // its matrix from the setting too); under Wayland the compositor's setting says.
  if (!view.mapping.source.empty()) return view;
  if (ids && CurrentDesktopIs("GNOME"))
    if (const std::optional<std::vector<std::string>> output = GnomeTouchscreenOutput(*ids))
      TakeGnomes(view, *output);
  if (view.mapping.source.empty() && CurrentDesktopIs("KDE"))
    for (const ControllerInput& input : inputs)
      if (const std::optional<std::string> output = KdeOutputName(input.node)) {
        TakeKdes(view, *output);
        break;
      }
  return view;
}

DesktopView ReadDesktopMapping(const std::string& hidrawNode) {
  return ReadDesktopMappingOf(ControllerInputsOf(hidrawNode), UsbIdsOf(hidrawNode));
}

std::vector<DesktopMatrix> MapOntoMonitor(const std::vector<ControllerInput>& inputs, const Monitor& monitor,
                                          const std::vector<Monitor>& monitors) {
  return SetX11Matrix(inputs, TRANSFORMATION, Values(MatrixOnto(monitor, monitor.rotation, monitors)));
}

std::vector<std::pair<std::string, std::string>> MapOntoKdeOutput(const std::vector<ControllerInput>& inputs,
                                                                  const std::string& output) {
  std::vector<std::pair<std::string, std::string>> before;
  for (const ControllerInput& input : inputs)
    if (const std::optional<std::string> was = KdeOutputName(input.node))
      if (SetKdeOutputName(input.node, output)) before.emplace_back(input.node, *was);
  return before;
}

std::vector<DesktopMatrix> ResetDesktopCalibrations(const std::vector<ControllerInput>& inputs,
                                                    const DesktopView& view) {
  std::vector<DesktopMatrix> changed;
  bool udevOnly = false;
  for (const DesktopMatrix& matrix : view.calibrations) {
    if (matrix.property != TRANSFORMATION && matrix.property != LIBINPUT_X) {
      udevOnly = true;
      continue;
    }
    for (DesktopMatrix& was :
         SetX11Matrix(inputs, matrix.property.c_str(), Plain(matrix, view), matrix.device))
      changed.push_back(std::move(was));
  }
  // Udev's matrix reaches the X server as libinput's property: reset that, if no X property was.
  if (udevOnly && changed.empty())
    for (DesktopMatrix& was : SetX11Matrix(inputs, LIBINPUT_X, IDENTITY)) changed.push_back(std::move(was));
  return changed;
}

bool RestoreDesktopMatrices(const std::vector<ControllerInput>& inputs,
                            const std::vector<DesktopMatrix>& saved) {
  return RestoreX11Matrices(inputs, saved);
}

PermanentLine PermanentMapping(const UsbIds& ids, const Monitor& monitor,
                               const std::vector<Monitor>& monitors) {
  std::ostringstream matrix;
  for (const double value : MatrixOnto(monitor, monitor.rotation, monitors))
    matrix << (matrix.tellp() > 0 ? " " : "") << Number(value);
  std::ostringstream text;
  text << std::hex << std::setfill('0');
  text << "Section \"InputClass\"\n"
       << "\tIdentifier \"Tactora touch screen on " << monitor.name << "\"\n"
       << "\tMatchUSBID \"" << std::setw(4) << (ids.vendor & 0xffff) << ":" << std::setw(4)
       << (ids.product & 0xffff) << "\"\n"
       << "\tMatchDevicePath \"/dev/input/event*\"\n"
       << "\tOption \"TransformationMatrix\" \"" << matrix.str() << "\"\n"
       << "EndSection\n";
  return {"/etc/X11/xorg.conf.d/99-tactora-touch-screen.conf", text.str()};
}
