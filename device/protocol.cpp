/*
 * Builds request frames and decodes replies and touch reports, with no state between calls. The
 * set-calibration builder packs an axis into five data bytes, and both it and the swap builder go
 * through the general packet builder, which adds header and checksum. Parameter words are read
 * high byte first, touch coordinates low byte first.
 */
#include "device/protocol.h"

#include <algorithm>
#include <cstdio>

namespace {

std::uint16_t BigEndianWord(const ReportBuffer& buffer, std::size_t offset) {
  return static_cast<std::uint16_t>(buffer[offset] * 256 + buffer[offset + 1]);
}

}  // namespace

ReportBuffer BuildCommandPacket(std::uint8_t command, std::uint8_t d0, std::uint8_t d1, std::uint8_t d2,
                                std::uint8_t d3, std::uint8_t d4) {
  // Zeroed first, so the bytes after the frame are zero when a longer report is written from this
  // buffer.
  ReportBuffer frame{};
  frame[0] = COMMAND_HEADER;
  frame[1] = command;
  frame[2] = d0;
  frame[3] = d1;
  frame[4] = d2;
  frame[5] = d3;
  frame[6] = d4;
  // Must come last, since it sums the seven bytes set above.
  frame[7] = PacketChecksum(frame.data());
  return frame;
}

// A parameter query without data sums 0x5A + 0x50 = 0xAA. `frame` must hold at least seven bytes.
std::uint8_t PacketChecksum(const std::uint8_t* frame) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < FRAME_LENGTH - 1; ++i) sum += frame[i];
  return static_cast<std::uint8_t>(sum % 256);
}

// These three commands go out as eight bytes whatever the device's output report length; the
// others fill the length given.
std::uint16_t CommandWriteLength(std::uint8_t command, std::uint16_t outputReportLength) {
  switch (command) {
    case CMD_ENTER_CALIBRATION:
    case CMD_LEAVE_CALIBRATION:
    case CMD_SAVE_PARAMETERS:
      return FIXED_WRITE_LENGTH;
    default:
      return outputReportLength;
  }
}

// For -1 the scale bytes are 00 FF (-1 / 256 is 0), but the offset bytes are FF FF (-1 >> 8 is
// -1).
std::array<std::uint8_t, 5> EncodeAxisCalibration(const AxisCalibration& axis) {
  // The scale's high byte is a truncating division and the offset's an arithmetic shift: the two
  // differ for negative values, and the controller has always been sent exactly these bytes.
  return {LowByte(axis.scale / 256), LowByte(axis.scale), LowByte(axis.offset >> 8), LowByte(axis.offset),
          LowByte(axis.mirror)};
}

// Position 0 gives 50 and 100 gives 250. Past 102 the code wraps: 103 gives 256, sent as 0.
std::uint8_t DelayCodeFromPosition(int position) {
  return static_cast<std::uint8_t>((2 * position + 50) & 0xFF);
}

// Odd codes round toward zero, so 51 gives 0; codes below 49 give negative positions, down to -25
// for code 0.
int PositionFromDelayCode(std::uint8_t code) { return (static_cast<int>(code) - 50) / 2; }

std::optional<ParameterBlock> DecodeParameterBlock(const ReportBuffer& reply) {
  if (reply[0] != REPLY_HEADER || reply[1] != CMD_QUERY_PARAMETERS) return std::nullopt;
  namespace at = parameter_offset;
  return ParameterBlock{BigEndianWord(reply, at::X_SCALE),
                        BigEndianWord(reply, at::X_OFFSET),
                        BigEndianWord(reply, at::X_MIRROR),
                        BigEndianWord(reply, at::SWAP_XY),
                        BigEndianWord(reply, at::Y_SCALE),
                        BigEndianWord(reply, at::Y_OFFSET),
                        BigEndianWord(reply, at::Y_MIRROR),
                        BigEndianWord(reply, at::TOUCH_MODE),
                        reply[at::RIGHT_CLICK]};
}

TouchSample DecodeTouchSample(const ReportBuffer& report) {
  // True only when the whole 64-byte buffer is zero, not just the touch fields.
  const bool empty = std::all_of(report.begin(), report.end(), [](std::uint8_t b) { return b == 0; });
  return TouchSample{report[3], static_cast<std::uint16_t>(report[4] + report[5] * 256),
                     static_cast<std::uint16_t>(report[6] + report[7] * 256), empty};
}

ReportBuffer BuildAxisCalibrationPacket(std::uint8_t command, const AxisCalibration& axis) {
  const auto d = EncodeAxisCalibration(axis);
  return BuildCommandPacket(command, d[0], d[1], d[2], d[3], d[4]);
}

ReportBuffer BuildSwapPacket(bool swapped) { return BuildCommandPacket(CMD_SET_SWAP_XY, 0, swapped ? 1 : 0); }

bool IsTouchUp(std::uint8_t event) { return event == TOUCH_UP || event == TOUCH_UP_ALT; }

std::string CommandText(std::uint8_t command) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", command);
  return text;
}
