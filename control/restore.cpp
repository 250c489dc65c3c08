/*
 * Translates between the controller's parameter block, a setting and the command frames that carry
 * it. SettingOf narrows a block to what the frames can hold, RestoreFrames lines up one frame for
 * each of the five steps, and RestoreSetting hands them to SendAndCommit.
 */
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

std::optional<ControllerSetting> SettingOf(const ParameterBlock& block) {
  constexpr std::uint16_t BYTE_MAX = 0xFF;
  // These words go out as one byte: 255 passes, while 256 would go back as 0 and so refuses the
  // whole block. Scale and offset keep their 16 bits and need no test.
  for (const std::uint16_t word : {block.touchMode, block.swapXY, block.xMirror, block.yMirror})
    if (word > BYTE_MAX) return std::nullopt;
  const auto byte = [](std::uint16_t word) { return static_cast<std::uint8_t>(word); };
  return ControllerSetting{byte(block.touchMode),
                           block.rightClickCode,
                           byte(block.swapXY),
                           {block.xScale, block.xOffset, byte(block.xMirror)},
                           {block.yScale, block.yOffset, byte(block.yMirror)}};
}

// Nothing is compared with what the controller holds, so all five frames go out even for an
// unchanged setting; PlanSetting is the way to send fewer.
std::vector<ReportBuffer> RestoreFrames(const ControllerSetting& setting) {
  return {TouchModeFrame(setting.touchMode), RightClickFrame(setting.rightClickCode),
          SwapFrame(setting.swapXY), AxisFrame(Axis::X, setting.x), AxisFrame(Axis::Y, setting.y)};
}

SettingOutcome RestoreSetting(const ControllerLink& link, const ControllerSetting& setting) {
  return SendAndCommit(link, RestoreFrames(setting));
}
