/*
 * Pins the byte layout of the controller's reports in both directions. Outgoing packets are built,
 * then compared with literal bytes; incoming replies and touches are written into a zeroed buffer
 * by index, then decoded and compared field by field. One test joins the two by encoding decoded
 * axis values again. The expected values are written out rather than computed, so a mistake in the
 * shared arithmetic can't hide on both sides.
 */
#include "device/protocol.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/case_name.h"

namespace {

// Shows only the first eight bytes, the part of a command that the table spells out; the caller
// has to check the rest of the report itself.
std::string Hex8(const ReportBuffer& frame) {
  std::string text;
  for (int i = 0; i < 8; ++i) {
    // Room for a space, two hex digits and the terminating null.
    char byte[4];
    std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", frame[i]);
    text += byte;
  }
  return text;
}

struct FrameCase {
  const char* name;
  ReportBuffer frame;
  const char* expected;
};

class WorkedFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(WorkedFrames, AreProducedByteForByteWithAZeroTail) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(Hex8(c.frame), c.expected);
  for (std::size_t i = 8; i < REPORT_BUFFER_SIZE; ++i) EXPECT_EQ(c.frame[i], 0) << "byte " << i;
}

// Byte 7 is the low byte of the sum of bytes 0 to 6. For negativeOffset, 5A+53+09+99+FB+50+01 is
// 0x29B, so 9B is sent; the offset -1200 is FB 50 and the scale 2457 is 09 99. One-byte arguments
// go in byte 3 and leave byte 2 zero.
INSTANTIATE_TEST_SUITE_P(
    Protocol, WorkedFrames,
    testing::Values(
        FrameCase{"enter", BuildCommandPacket(CMD_ENTER_CALIBRATION), "5A 46 00 00 00 00 00 A0"},
        FrameCase{"query", BuildCommandPacket(CMD_QUERY_PARAMETERS), "5A 50 00 00 00 00 00 AA"},
        FrameCase{"leave", BuildCommandPacket(CMD_LEAVE_CALIBRATION), "5A 66 00 00 00 00 00 C0"},
        FrameCase{"save", BuildCommandPacket(CMD_SAVE_PARAMETERS), "5A 70 00 00 00 00 00 CA"},
        FrameCase{"disableRightClick", BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK),
                  "5A 72 00 00 00 00 00 CC"},
        FrameCase{"touchModeMouse", BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, TOUCH_MODE_MOUSE),
                  "5A 37 00 00 00 00 00 91"},
        FrameCase{"touchModeAuto", BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, TOUCH_MODE_AUTO),
                  "5A 37 00 02 00 00 00 93"},
        FrameCase{"rightClick0", BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(0)),
                  "5A 52 00 32 00 00 00 DE"},
        // The checksum wraps: 0x1A6 becomes A6.
        FrameCase{"rightClick100", BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(100)),
                  "5A 52 00 FA 00 00 00 A6"},
        FrameCase{"swapped", BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1), "5A 58 00 01 00 00 00 B3"},
        FrameCase{"resetX", BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {2048, 0, 0}),
                  "5A 53 08 00 00 00 00 B5"},
        FrameCase{"resetYMirrored", BuildAxisCalibrationPacket(CMD_SET_Y_CALIBRATION, {2048, 0, 1}),
                  "5A 73 08 00 00 00 01 D6"},
        FrameCase{"negativeOffset", BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {2457, -1200, 1}),
                  "5A 53 09 99 FB 50 01 9B"}),
    CaseName());

// The three fixed commands stay at 8 even when the reported length is 0 or 64. The others pass the
// length through unchanged, including 0, with no minimum applied.
TEST(CommandWriteLength, IsEightForTheFixedCommandsAndTheReportLengthOtherwise) {
  for (std::uint16_t outputLength : {0, 9, 64}) {
    for (std::uint8_t command : {CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION, CMD_SAVE_PARAMETERS})
      EXPECT_EQ(CommandWriteLength(command, outputLength), 8) << int(command);
    for (std::uint8_t command :
         {CMD_SET_TOUCH_MODE, CMD_QUERY_PARAMETERS, CMD_SET_RIGHT_CLICK, CMD_SET_X_CALIBRATION,
          CMD_SET_SWAP_XY, CMD_DISABLE_RIGHT_CLICK, CMD_SET_Y_CALIBRATION})
      EXPECT_EQ(CommandWriteLength(command, outputLength), outputLength) << int(command);
  }
}

struct AxisCase {
  const char* name;
  AxisCalibration axis;
  std::array<std::uint8_t, 5> bytes;
};

class AxisEncoding : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisEncoding, FollowsTheTruncatingScaleAndShiftedOffsetRules) {
  EXPECT_EQ(EncodeAxisCalibration(GetParam().axis), GetParam().bytes);
}

// The scale's high byte comes from division that truncates toward zero: -300 / 256 is -1, hence FF
// D4, where a shift would give FE D4 as it does for the offset. In the same way a scale of -1
// gives 00 FF, but an offset of -1 gives FF FF.
INSTANTIATE_TEST_SUITE_P(
    Protocol, AxisEncoding,
    testing::Values(AxisCase{"neutral", {2048, 0, 0}, {0x08, 0x00, 0x00, 0x00, 0x00}},
                    AxisCase{"scaleMinusOneKeepsAZeroHighByte", {-1, 0, 0}, {0x00, 0xFF, 0x00, 0x00, 0x00}},
                    AxisCase{"offsetMinusOneIsAllOnes", {0, -1, 0}, {0x00, 0x00, 0xFF, 0xFF, 0x00}},
                    // A negative offset goes out in two's complement, a negative scale does not.
                    AxisCase{"negativeOffset", {0, -300, 0}, {0x00, 0x00, 0xFE, 0xD4, 0x00}},
                    AxisCase{"negativeScale", {-300, 0, 0}, {0xFF, 0xD4, 0x00, 0x00, 0x00}},
                    AxisCase{"largestWordsMirrored", {65535, 65535, 1}, {0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
                    AxisCase{"workedExampleX", {2058, 181, 0}, {0x08, 0x0A, 0x00, 0xB5, 0x00}}),
    CaseName());

// The code is 50 plus twice the position, kept to eight bits, so position 102 is the last before
// the wrap.
TEST(DelayCode, EncodesInEightBitArithmetic) {
  EXPECT_EQ(DelayCodeFromPosition(0), 50);
  EXPECT_EQ(DelayCodeFromPosition(1), 52);
  EXPECT_EQ(DelayCodeFromPosition(100), 250);
  EXPECT_EQ(DelayCodeFromPosition(103), 0);  // 256 wraps to 0
}

// The inverse subtracts 50 as a signed number and halves toward zero. Code 49 gives -1 / 2 = 0,
// not -1, and code 1 gives -49 / 2 = -24. Codes 49, 50 and 51 all decode to 0, so decoding and
// encoding again need not restore the code.
TEST(DelayCode, DecodesWithSignedTruncation) {
  const std::pair<std::uint8_t, int> cases[] = {{250, 100}, {52, 1},    {51, 0},  {50, 0}, {49, 0},
                                                {48, -1},   {255, 102}, {1, -24}, {0, -25}};
  // The cast makes a failure print the code as a number; a std::uint8_t would be streamed as a
  // character.
  for (auto [code, position] : cases) EXPECT_EQ(PositionFromDelayCode(code), position) << int(code);
}

// Starts from a valid query reply with a zero body. The pairs are applied after the header, so a
// test can also overwrite bytes 0 and 1 to spoil it.
ReportBuffer Reply(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
  ReportBuffer reply{};
  reply[0] = REPLY_HEADER;
  reply[1] = CMD_QUERY_PARAMETERS;
  for (auto [at, value] : bytes) reply[at] = value;
  return reply;
}

// Byte 18 holds 0x77 to show that the right-click code is byte 19 alone: read as a word it would
// be 0x7734. The 0x01 in byte 14 shows that the mirror is a whole word, 0x0100, not just its low
// byte. Offset 0xFFF0 must stay unsigned.
TEST(ParameterBlock, DecodesBigEndianWordsAndTheRightClickByte) {
  const auto block = DecodeParameterBlock(Reply({{2, 0x08},
                                                 {3, 0x0A},
                                                 {4, 0xFF},
                                                 {5, 0xF0},
                                                 {7, 0x01},
                                                 {9, 0x01},
                                                 {10, 0x07},
                                                 {11, 0xD9},
                                                 {12, 0x01},
                                                 {13, 0xEA},
                                                 {14, 0x01},
                                                 {15, 0x00},
                                                 {17, 0x02},
                                                 {18, 0x77},
                                                 {19, 0x34},
                                                 {63, 0x99}}));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->xScale, 0x080A);
  EXPECT_EQ(block->xOffset, 0xFFF0);
  EXPECT_EQ(block->xMirror, 1);
  EXPECT_EQ(block->swapXY, 1);
  EXPECT_EQ(block->yScale, 0x07D9);
  EXPECT_EQ(block->yOffset, 0x01EA);
  EXPECT_EQ(block->yMirror, 0x0100);
  EXPECT_EQ(block->touchMode, 2);
  EXPECT_EQ(block->rightClickCode, 0x34);
}

TEST(ParameterBlock, OfZerosDecodesToZeroFields) {
  const auto block = DecodeParameterBlock(Reply({}));
  ASSERT_TRUE(block);
  // The OR is zero only if each field is zero, so one comparison covers them all.
  EXPECT_EQ(block->xScale | block->xOffset | block->xMirror | block->swapXY | block->yScale | block->yOffset |
                block->yMirror | block->touchMode | block->rightClickCode,
            0);
}

TEST(ParameterBlock, NeedsBothHeaderBytes) {
  // One above the query command, so a reply to a different command is refused; the 0x5A below is
  // the byte that requests start with, not replies.
  ReportBuffer wrongEcho = Reply({{1, 0x51}});
  ReportBuffer wrongHeader = Reply({{0, 0x5A}});
  EXPECT_FALSE(DecodeParameterBlock(wrongEcho));
  EXPECT_FALSE(DecodeParameterBlock(wrongHeader));
  EXPECT_FALSE(DecodeParameterBlock(ReportBuffer{}));
}

// The words have their top bit set on purpose. Read as signed, scale 0x8001 would be -32767, and
// truncating division would send 81 as its high byte instead of 80. Only four bytes are compared,
// since the mirror is passed as 0 and not taken from the reply.
TEST(ParameterBlock, ReEncodingAnAxisReproducesTheReplyBytes) {
  const ReportBuffer reply =
      Reply({{2, 0x80}, {3, 0x01}, {4, 0xFE}, {5, 0xD4}, {10, 0xFF}, {11, 0xFF}, {12, 0x80}});
  const auto block = DecodeParameterBlock(reply);
  ASSERT_TRUE(block);
  const auto x = EncodeAxisCalibration({block->xScale, block->xOffset, 0});
  const auto y = EncodeAxisCalibration({block->yScale, block->yOffset, 0});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(x[i], reply[2 + i]);
    EXPECT_EQ(y[i], reply[10 + i]);
  }
}

// Touch reports put the low byte first, the reverse of the parameter block: FF 0F is 0x0FFF, or
// 4095.
TEST(TouchSample, DecodesLittleEndianCoordinates) {
  ReportBuffer report{};
  report[3] = TOUCH_HOLD;
  report[4] = 0xFF, report[5] = 0x0F, report[6] = 0x34, report[7] = 0x12;
  const TouchSample sample = DecodeTouchSample(report);
  EXPECT_EQ(sample.event, TOUCH_HOLD);
  EXPECT_EQ(sample.x, 4095);
  EXPECT_EQ(sample.y, 0x1234);
  EXPECT_FALSE(sample.empty);
}

TEST(TouchSample, IsEmptyOnlyWhenEveryByteIsZero) {
  EXPECT_TRUE(DecodeTouchSample(ReportBuffer{}).empty);
  ReportBuffer lastByte{};
  // An event of 0 doesn't make a sample empty: one nonzero byte outside the event and coordinates
  // is enough to count as a report.
  lastByte[63] = 1;
  const TouchSample sample = DecodeTouchSample(lastByte);
  EXPECT_FALSE(sample.empty);
  EXPECT_EQ(sample.event, 0);
}

TEST(TouchSample, BothUpEventsEndATouch) {
  EXPECT_TRUE(IsTouchUp(0x83));
  EXPECT_TRUE(IsTouchUp(0x84));
  EXPECT_FALSE(IsTouchUp(TOUCH_HOLD));
}

}  // namespace
