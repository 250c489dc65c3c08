#include "control/restore.h"

namespace {

ReportBuffer RightClickFrame(std::uint8_t code) {
  // A code of 0 never goes out as a delay: the controller takes "off" as its own command.
  if (code == 0) return BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK);
  return BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, code);
}

ReportBuffer AxisFrame(std::uint8_t command, const AxisSetting& axis) {
  return BuildAxisCalibrationPacket(command, {axis.scale, axis.offset, axis.mirror});
}

}  // namespace

SettingOutcome RestoreSetting(const ControllerLink& link, const ControllerSetting& setting) {
  const ReportBuffer frames[] = {
      BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, setting.touchMode),
      RightClickFrame(setting.rightClickCode),
      BuildCommandPacket(CMD_SET_SWAP_XY, 0, setting.swapXY),
      AxisFrame(CMD_SET_X_CALIBRATION, setting.x),
      AxisFrame(CMD_SET_Y_CALIBRATION, setting.y),
  };
  return SendAndCommit(link, frames);
}
