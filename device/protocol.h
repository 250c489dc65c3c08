// The byte language between Tactora and the touch controller: request frames, the parameter
// block reply and calibration-mode touch reports. Pure functions on byte buffers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

constexpr std::size_t REPORT_BUFFER_SIZE = 64;
using ReportBuffer = std::array<std::uint8_t, REPORT_BUFFER_SIZE>;

constexpr std::uint8_t COMMAND_HEADER = 0x5A;
constexpr std::uint8_t REPLY_HEADER = 0xA5;

// Frames are eight meaningful bytes: header, command, five data bytes, checksum.
constexpr std::size_t FRAME_LENGTH = 8;
constexpr std::uint16_t FIXED_WRITE_LENGTH = 8;

constexpr std::uint8_t CMD_SET_TOUCH_MODE = 0x37;
constexpr std::uint8_t CMD_ENTER_CALIBRATION = 0x46;
constexpr std::uint8_t CMD_QUERY_PARAMETERS = 0x50;
constexpr std::uint8_t CMD_SET_RIGHT_CLICK = 0x52;
constexpr std::uint8_t CMD_SET_X_CALIBRATION = 0x53;
constexpr std::uint8_t CMD_SET_SWAP_XY = 0x58;
constexpr std::uint8_t CMD_LEAVE_CALIBRATION = 0x66;
constexpr std::uint8_t CMD_SAVE_PARAMETERS = 0x70;
constexpr std::uint8_t CMD_DISABLE_RIGHT_CLICK = 0x72;
constexpr std::uint8_t CMD_SET_Y_CALIBRATION = 0x73;

constexpr std::uint8_t TOUCH_MODE_MOUSE = 0;
constexpr std::uint8_t TOUCH_MODE_TOUCH_SCREEN = 1;
constexpr std::uint8_t TOUCH_MODE_AUTO = 2;

constexpr std::uint8_t TOUCH_DOWN = 0x81;
constexpr std::uint8_t TOUCH_HOLD = 0x82;
constexpr std::uint8_t TOUCH_UP = 0x83;
constexpr std::uint8_t TOUCH_UP_ALT = 0x84;

// The right-click delay positions that DelayCodeFromPosition encodes (codes 50..250); positions
// outside are the caller's to pin or refuse.
constexpr int DELAY_POSITION_MIN = 0;
constexpr int DELAY_POSITION_MAX = 100;

// Scale 8.0 in 1/256 units: raw 0..4095 spans output 0..32760. What Reset sends.
constexpr std::int32_t DEFAULT_AXIS_SCALE = 2048;

struct AxisCalibration {
  std::int32_t scale;
  std::int32_t offset;
  std::int32_t mirror;
};

struct ParameterBlock {
  std::uint16_t xScale, xOffset, xMirror, swapXY, yScale, yOffset, yMirror, touchMode;
  std::uint8_t rightClickCode;
  friend bool operator==(const ParameterBlock&, const ParameterBlock&) = default;
};

struct TouchSample {
  std::uint8_t event;
  std::uint16_t x;
  std::uint16_t y;
  bool empty;
};

// Byte offsets of the parameter block fields in the query reply.
namespace parameter_offset {
constexpr std::size_t X_SCALE = 2, X_OFFSET = 4, X_MIRROR = 6, SWAP_XY = 8, Y_SCALE = 10, Y_OFFSET = 12,
                      Y_MIRROR = 14, TOUCH_MODE = 16, RIGHT_CLICK = 19;
}

ReportBuffer BuildCommandPacket(std::uint8_t command, std::uint8_t d0 = 0, std::uint8_t d1 = 0,
                                std::uint8_t d2 = 0, std::uint8_t d3 = 0, std::uint8_t d4 = 0);
std::uint8_t PacketChecksum(const std::uint8_t* frame);  // over bytes 0..6
std::uint16_t CommandWriteLength(std::uint8_t command, std::uint16_t outputReportLength);
std::array<std::uint8_t, 5> EncodeAxisCalibration(const AxisCalibration& axis);
std::uint8_t DelayCodeFromPosition(int position);
int PositionFromDelayCode(std::uint8_t code);
std::optional<ParameterBlock> DecodeParameterBlock(const ReportBuffer& reply);
TouchSample DecodeTouchSample(const ReportBuffer& report);

// Convenience over BuildCommandPacket for the two set-calibration commands.
ReportBuffer BuildAxisCalibrationPacket(std::uint8_t command, const AxisCalibration& axis);
// The swap setting's request: the flag in its second data byte.
ReportBuffer BuildSwapPacket(bool swapped);

bool IsTouchUp(std::uint8_t event);

// The low 8 bits, as the controller takes a value that the system keeps wider.
constexpr std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// A command byte as messages name it: "0x50".
std::string CommandText(std::uint8_t command);
