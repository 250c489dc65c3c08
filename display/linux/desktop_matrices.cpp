/*
 * Gathers the matrices set on a controller's input devices into one list, udev's calibration
 * properties first and the X server's after them.
 */
#include "display/linux/desktop_matrices.h"

#include "display/linux/x11_input_matrices.h"

std::vector<DesktopMatrix> DesktopMatricesOf(const std::vector<ControllerInput>& inputs) {
  std::vector<DesktopMatrix> found;
  for (const ControllerInput& input : inputs)
    if (input.libinputCalibration)
      found.push_back({input.node, "LIBINPUT_CALIBRATION_MATRIX", *input.libinputCalibration,
                       MatrixValues(*input.libinputCalibration, 6)});
  // The loop keeps the returned temporary alive, so its elements can be moved out.
  for (DesktopMatrix& matrix : X11MatricesOf(inputs)) found.push_back(std::move(matrix));
  return found;
}

std::vector<DesktopMatrix> DesktopMatricesOf(const std::string& hidrawNode) {
  return DesktopMatricesOf(ControllerInputsOf(hidrawNode));
}
