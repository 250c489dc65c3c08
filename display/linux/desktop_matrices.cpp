#include "display/linux/desktop_matrices.h"

#include "display/linux/libinput_calibration.h"
#include "display/linux/x11_input_matrices.h"

std::vector<DesktopMatrix> DesktopMatricesOf(const std::string& hidrawNode) {
  const std::vector<ControllerInput> inputs = ControllerInputsOf(hidrawNode);
  std::vector<DesktopMatrix> found;
  for (const ControllerInput& input : inputs)
    if (input.libinputCalibration)
      found.push_back({input.node, "LIBINPUT_CALIBRATION_MATRIX", *input.libinputCalibration,
                       MatrixValues(*input.libinputCalibration, 6)});
  for (DesktopMatrix& matrix : X11MatricesOf(inputs)) found.push_back(std::move(matrix));
  return found;
}
