/*
 * Builds the HID report descriptor that matches a ControllerDescription, plus touch reports in the
 * layout it declares. Each helper appends encoded items to one byte vector, so call order is
 * descriptor order. Usage page, logical range, report size, count and id are global items that
 * stay in force until restated, and several steps rely on that.
 */
#include "sim/descriptor.h"

#include "device/protocol.h"
#include "sim/controller.h"

namespace {

constexpr std::uint8_t CONTROLLER_INPUT_REPORT_ID = REPLY_HEADER;
constexpr std::uint8_t CONTROLLER_OUTPUT_REPORT_ID = COMMAND_HEADER;

// Short item prefixes with their size bits clear (USB HID 1.11, 6.2.2).
namespace item {
constexpr std::uint8_t USAGE_PAGE = 0x04, USAGE = 0x08, LOGICAL_MINIMUM = 0x14, LOGICAL_MAXIMUM = 0x24,
                       REPORT_SIZE = 0x74, REPORT_ID = 0x84, REPORT_COUNT = 0x94, INPUT = 0x80, OUTPUT = 0x90,
                       COLLECTION = 0xA0, END_COLLECTION = 0xC0;
}
constexpr std::uint32_t APPLICATION = 0x01;
constexpr std::uint32_t CONSTANT = 0x01, DATA_VARIABLE_ABSOLUTE = 0x02;
constexpr std::uint16_t DIGITIZER_PAGE = 0x0D, TOUCH_SCREEN = 0x04, TIP_SWITCH = 0x42;
constexpr std::uint16_t GENERIC_DESKTOP_PAGE = 0x01, X = 0x30, Y = 0x31;
constexpr std::uint16_t RAW_COORDINATE_MAX = 4095;

// A short item with the smallest data size that holds `value`.
void PutItem(std::vector<std::uint8_t>& out, std::uint8_t tagAndType, std::uint32_t value) {
  // 4095 (0x0FFF) needs two bytes, so LOGICAL_MAXIMUM goes out as 26 FF 0F: prefix 0x24 with size
  // code 2, then the value low byte first. Size code 3 stands for four bytes.
  const std::size_t size = value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 4;
  out.push_back(static_cast<std::uint8_t>(tagAndType | (size == 4 ? 3 : size)));
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// One report of `length` bytes as HidCaps counts them: the id byte is counted, sent or not.
void PutByteReport(std::vector<std::uint8_t>& out, std::uint8_t mainTag, bool numbered, std::uint8_t id,
                   std::uint16_t length) {
  if (numbered) PutItem(out, item::REPORT_ID, id);
  // A usage is a local item, dropped after every main item, so each report has to state its own.
  PutItem(out, item::USAGE, 0x01);
  PutItem(out, item::REPORT_SIZE, 8);
  // A length of 64 declares 63 data bytes. Callers skip lengths below 2, which leave no data to
  // declare.
  PutItem(out, item::REPORT_COUNT, length - 1u);
  PutItem(out, mainTag, DATA_VARIABLE_ABSOLUTE);
}

// A touch screen: the tip switch and seven bits of padding, then X and Y.
void PutTouchCollection(std::vector<std::uint8_t>& out, std::uint8_t id) {
  PutItem(out, item::USAGE_PAGE, DIGITIZER_PAGE);
  PutItem(out, item::USAGE, TOUCH_SCREEN);
  PutItem(out, item::COLLECTION, APPLICATION);
  PutItem(out, item::REPORT_ID, id);
  PutItem(out, item::USAGE, TIP_SWITCH);
  PutItem(out, item::LOGICAL_MINIMUM, 0);
  PutItem(out, item::LOGICAL_MAXIMUM, 1);
  PutItem(out, item::REPORT_SIZE, 1);
  PutItem(out, item::REPORT_COUNT, 1);
  PutItem(out, item::INPUT, DATA_VARIABLE_ABSOLUTE);
  // The count of 1 still holds, so this is one seven-bit field that fills the byte and starts X on
  // a byte boundary.
  PutItem(out, item::REPORT_SIZE, 7);
  PutItem(out, item::INPUT, CONSTANT);
  PutItem(out, item::USAGE_PAGE, GENERIC_DESKTOP_PAGE);
  PutItem(out, item::USAGE, X);
  PutItem(out, item::USAGE, Y);
  // The minimum of 0 set for the tip switch still applies.
  PutItem(out, item::LOGICAL_MAXIMUM, RAW_COORDINATE_MAX);
  PutItem(out, item::REPORT_SIZE, 16);
  PutItem(out, item::REPORT_COUNT, 2);
  PutItem(out, item::INPUT, DATA_VARIABLE_ABSOLUTE);
  // Pushed directly because PutItem always adds at least one data byte, and this item has none.
  out.push_back(item::END_COLLECTION);
}

}  // namespace

std::vector<std::uint8_t> ControllerReportDescriptor(const ControllerDescription& description) {
  std::vector<std::uint8_t> out;
  for (std::uint8_t id : description.touchCollectionIds) PutTouchCollection(out, id);
  PutItem(out, item::USAGE_PAGE, description.usagePage);
  PutItem(out, item::USAGE, description.usage);
  PutItem(out, item::COLLECTION, APPLICATION);
  // Restates the range, since a touch collection before this one leaves its maximum at 4095.
  PutItem(out, item::LOGICAL_MINIMUM, 0);
  PutItem(out, item::LOGICAL_MAXIMUM, 0xFF);
  const bool numbered = description.numberedReports;
  if (description.inputReportLength > 1)
    PutByteReport(out, item::INPUT, numbered, CONTROLLER_INPUT_REPORT_ID, description.inputReportLength);
  if (description.outputReportLength > 1)
    PutByteReport(out, item::OUTPUT, numbered, CONTROLLER_OUTPUT_REPORT_ID, description.outputReportLength);
  out.push_back(item::END_COLLECTION);
  return out;
}

std::size_t InputReportSize(const ControllerDescription& description) {
  // Without numbering the id byte is counted but not sent: 64 becomes 63.
  return description.numberedReports ? description.inputReportLength : description.inputReportLength - 1u;
}

// Must stay in step with PutTouchCollection: six bytes, coordinates low byte first, so x = 0x0123
// is sent as 23 01.
std::vector<std::uint8_t> TouchCollectionReport(std::uint8_t reportId, std::uint16_t x, std::uint16_t y) {
  return {reportId,
          1,  // the tip switch: touching
          static_cast<std::uint8_t>(x & 0xFF),
          static_cast<std::uint8_t>(x >> 8),
          static_cast<std::uint8_t>(y & 0xFF),
          static_cast<std::uint8_t>(y >> 8)};
}
