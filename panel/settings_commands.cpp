// What the panel's setting controls send. Each handler sends its frames one after the other,
// stops at the first that fails (the link has already told the user of a transfer failure), and
// commits a fully applied setting with the save command. The controls keep the user's choice
// either way: nothing is re-read from the controller afterwards.
#include <QSlider>

#include "ui/message_box.h"
#include "panel/control_sets.h"
#include "panel/tactora_dlg.h"

namespace {

std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

bool CTactoraDlg::Request(const ReportBuffer& request, ReportBuffer& reply) {
  reply.fill(0);
  return SendRequest(m_services, device(), caps(), request, reply);
}

bool CTactoraDlg::Request(const ReportBuffer& request) {
  ReportBuffer reply{};
  return Request(request, reply);
}

void CTactoraDlg::OnTouchMode() {
  UpdateData(true);
  if (!Request(BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, LowByte(m_nTouchMode)))) return;
  SendSaveCommand(m_services, device());
}

void CTactoraDlg::OnRightClick() {
  UpdateData(true);
  if (m_bRightClick != 0) {
    if (!Request(BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0,
                                    DelayCodeFromPosition(m_sliderDelay->sliderPosition()))))
      return;
    EnableControls(DELAY_CONTROLS, true);
  } else {
    if (!Request(BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK))) return;
    EnableControls(DELAY_CONTROLS, false);
  }
  SendSaveCommand(m_services, device());
}

// Runs once per trackbar notification, with the slider already at its new position. Neither the
// other controls nor the right-click box are looked at. The default scroll processing that would
// follow two successful frames has no work to do for a slider here.
void CTactoraDlg::OnHScroll(int, int, QWidget* pScrollBar) {
  if (pScrollBar != m_sliderDelay) return;
  if (!Request(
          BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(m_sliderDelay->sliderPosition()))))
    return;
  SendSaveCommand(m_services, device());
}

void CTactoraDlg::OnMirrorX() {
  UpdateData(true);
  SendMirror(CMD_SET_X_CALIBRATION, m_bMirrorX, "Can't get the information of the device.");
}

void CTactoraDlg::OnMirrorY() {
  UpdateData(true);
  SendMirror(CMD_SET_Y_CALIBRATION, m_bMirrorY, "Can't get the information of the device !");
}

// Mirroring keeps the axis's scale and offset: they are read back from the controller and sent
// again with the new mirror flag.
void CTactoraDlg::SendMirror(std::uint8_t setCommand, std::int32_t mirror, const char* headerMessage) {
  ReportBuffer reply{};
  if (!Request(BuildCommandPacket(CMD_QUERY_PARAMETERS), reply)) return;
  const std::optional<ParameterBlock> block = DecodeParameterBlock(reply);
  if (!block) {
    ShowPanelMessage(headerMessage);
    return;
  }
  const bool xAxis = setCommand == CMD_SET_X_CALIBRATION;
  const AxisCalibration axis{xAxis ? block->xScale : block->yScale, xAxis ? block->xOffset : block->yOffset,
                             mirror != 0 ? 1 : 0};
  if (!Request(BuildAxisCalibrationPacket(setCommand, axis))) return;
  SendSaveCommand(m_services, device());
}

void CTactoraDlg::OnSwapXY() {
  UpdateData(true);
  if (!Request(BuildCommandPacket(CMD_SET_SWAP_XY, 0, m_bSwapXY != 0 ? 1 : 0))) return;
  SendSaveCommand(m_services, device());
}

// Back to the default scale and no offset on both axes, keeping each axis's mirror state as the
// controller reports it. The controls are neither read nor changed.
void CTactoraDlg::OnReset() {
  ReportBuffer reply{};
  if (!Request(BuildCommandPacket(CMD_QUERY_PARAMETERS), reply)) return;
  const std::optional<ParameterBlock> block = DecodeParameterBlock(reply);
  if (!block) {
    ShowPanelMessage("Can't get the information of the device !");
    return;
  }
  const std::int32_t mirrorX = LowByte(block->xMirror);
  const std::int32_t mirrorY = LowByte(block->yMirror);
  if (!Request(BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {DEFAULT_AXIS_SCALE, 0, mirrorX}))) return;
  if (!Request(BuildAxisCalibrationPacket(CMD_SET_Y_CALIBRATION, {DEFAULT_AXIS_SCALE, 0, mirrorY}))) return;
  SendSaveCommand(m_services, device());
}
