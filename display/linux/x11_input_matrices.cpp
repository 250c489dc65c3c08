/*
 * Reads, replaces and restores the matrix properties on the controller's X input devices. The
 * public functions open a session of their own, narrow X's pointers down to those that match the
 * given inputs, and work on these; without inputs no session is opened. SetX11Matrix returns the
 * former matrices of the devices it changed, in the form RestoreX11Matrices takes to put them
 * back.
 */
#include "display/linux/x11_input_matrices.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "display/linux/x11_connection.h"

namespace {

const char* const PROPERTIES[] = {"Coordinate Transformation Matrix", "libinput Calibration Matrix"};

std::optional<DesktopMatrix> MatrixOf(const XSession& x, const XSession::Pointer& device,
                                      const char* property) {
  const std::optional<std::vector<float>> items = x.FloatProperty(device.id, property);
  if (!items) return std::nullopt;
  DesktopMatrix matrix{device.name, property, "", {}};
  std::ostringstream text;
  for (float value : *items) {
    matrix.values.push_back(value);
    text << (matrix.values.size() > 1 ? " " : "") << value;
  }
  matrix.text = text.str();
  // Only nine items make a 3x3 matrix. For another count the text still shows what was read, while
  // the values are left empty.
  if (matrix.values.size() != 9) matrix.values.clear();
  return matrix;
}

bool IsOneOf(const XSession& x, const XSession::Pointer& device, const std::vector<ControllerInput>& inputs) {
  // When X tells the device's node, the node alone decides, even if it matches no input; names are
  // compared only without one.
  if (const std::optional<std::string> node = x.StringProperty(device.id, "Device Node"))
    return std::any_of(inputs.begin(), inputs.end(),
                       [&](const ControllerInput& input) { return input.node == *node; });
  // An input whose kernel name could not be read has an empty name, which a nameless X device
  // would otherwise match.
  return !device.name.empty() && std::any_of(inputs.begin(), inputs.end(), [&](const ControllerInput& input) {
    return input.name == device.name;
  });
}

// The controller's X input devices, on a session that stays open while they are used.
std::vector<XSession::Pointer> ControllerDevices(const XSession& x,
                                                 const std::vector<ControllerInput>& inputs) {
  std::vector<XSession::Pointer> devices;
  for (const XSession::Pointer& device : x.Pointers())
    if (IsOneOf(x, device, inputs)) devices.push_back(device);
  return devices;
}

// Values that MatrixOf read were widened from float, so narrowing them again gives the same
// numbers.
std::vector<float> Floats(const std::vector<double>& values) { return {values.begin(), values.end()}; }

}  // namespace

std::vector<DesktopMatrix> X11MatricesOf(const std::vector<ControllerInput>& inputs) {
  std::vector<DesktopMatrix> found;
  const std::unique_ptr<XSession> x = inputs.empty() ? nullptr : XSession::Open();
  if (!x) return found;
  for (const XSession::Pointer& device : ControllerDevices(*x, inputs))
    for (const char* property : PROPERTIES)
      if (std::optional<DesktopMatrix> matrix = MatrixOf(*x, device, property))
        found.push_back(std::move(*matrix));
  return found;
}

std::vector<DesktopMatrix> SetX11Matrix(const std::vector<ControllerInput>& inputs, const char* property,
                                        const std::vector<double>& values, const std::string& only) {
  std::vector<DesktopMatrix> before;
  const std::unique_ptr<XSession> x = inputs.empty() ? nullptr : XSession::Open();
  if (!x) return before;
  for (const XSession::Pointer& device : ControllerDevices(*x, inputs)) {
    // An empty `only` lets every device of the controller through.
    if (!only.empty() && device.name != only) continue;
    // Read before the write, and kept only if the write succeeds, so a refused device is not
    // listed as changed.
    std::optional<DesktopMatrix> was = MatrixOf(*x, device, property);
    if (was && x->SetFloatProperty(device.id, property, Floats(values))) before.push_back(std::move(*was));
  }
  return before;
}

bool RestoreX11Matrices(const std::vector<ControllerInput>& inputs,
                        const std::vector<DesktopMatrix>& matrices) {
  // Having nothing to put back is a success, even where no X server can be reached.
  if (matrices.empty()) return true;
  const std::unique_ptr<XSession> x = inputs.empty() ? nullptr : XSession::Open();
  if (!x) return false;
  const std::vector<XSession::Pointer> devices = ControllerDevices(*x, inputs);
  bool all = true;
  for (const DesktopMatrix& matrix : matrices) {
    bool put = false;
    // The call stands left of ||, so it runs for each device of that name even after one has
    // succeeded. One success is enough for the matrix.
    for (const XSession::Pointer& device : devices)
      if (device.name == matrix.device)
        put = x->SetFloatProperty(device.id, matrix.property.c_str(), Floats(matrix.values)) || put;
    // A matrix that could not be put back makes the result false, but the loop still tries the
    // rest.
    all = all && put;
  }
  return all;
}
