#include "control/restore.h"

ReportBuffer TouchModeFrame(std::uint8_t touchMode) {
  return BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, touchMode);
}

ReportBuffer RightClickFrame(std::uint8_t code) {
  // A code of 0 never goes out as a delay: the controller takes "off" as its own command.
  if (code == 0) return BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK);
  return BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, code);
}

ReportBuffer SwapFrame(std::uint8_t swapXY) { return BuildCommandPacket(CMD_SET_SWAP_XY, 0, swapXY); }

ReportBuffer AxisFrame(Axis axis, const AxisSetting& setting) {
  return BuildAxisCalibrationPacket(axis == Axis::X ? CMD_SET_X_CALIBRATION : CMD_SET_Y_CALIBRATION,
                                    {setting.scale, setting.offset, setting.mirror});
}

SettingOutcome RestoreSetting(const ControllerLink& link, const ControllerSetting& setting) {
  const ReportBuffer frames[] = {
      TouchModeFrame(setting.touchMode), RightClickFrame(setting.rightClickCode), SwapFrame(setting.swapXY),
      AxisFrame(Axis::X, setting.x),     AxisFrame(Axis::Y, setting.y),
  };
  return SendAndCommit(link, frames);
}
