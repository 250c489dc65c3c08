#include "display/linux/desktop_mapping.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "display/linux/desktop_matrices.h"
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
  TouchScreenMapping placement = MappingOfMatrix(matrix.values, view.monitors);
  return Values(MatrixOf(placement, view.monitors));
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

DesktopView ReadDesktopMappingOf(const std::vector<ControllerInput>& inputs, const std::optional<UsbIds>&) {
  return ViewOf(X11Monitors(), DesktopMatricesOf(inputs));
}

DesktopView ReadDesktopMapping(const std::string& hidrawNode) {
  return ReadDesktopMappingOf(ControllerInputsOf(hidrawNode), UsbIdsOf(hidrawNode));
}

std::vector<DesktopMatrix> MapOntoMonitor(const std::vector<ControllerInput>& inputs, const Monitor& monitor,
                                          const std::vector<Monitor>& monitors) {
  return SetX11Matrix(inputs, TRANSFORMATION, Values(MatrixOnto(monitor, monitor.rotation, monitors)));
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
