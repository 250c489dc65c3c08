// Reads a USB HID report descriptor into the capabilities of its top-level collections, counted the
// way Windows' HIDP_CAPS counts them, so every platform sees the controller's collection alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CollectionCaps {
  std::uint16_t usagePage;
  std::uint16_t usage;
  std::uint16_t inputReportByteLength;
  std::uint16_t outputReportByteLength;
  std::uint16_t featureReportByteLength;
  std::vector<std::uint8_t>
      reportIds;  // ids this collection uses; empty when the device does not number its reports
};

// One entry per top-level collection, in descriptor order. Lengths count as Windows' HIDP_CAPS counts them:
// the largest report of that kind in the collection, in bytes, plus one byte for the report id (counted even
// when the device uses no ids); 0 when the collection has no report of that kind.
//
// Never reads outside [data, data + size). Malformed input (a truncated item, an End Collection or Pop
// without its partner, an invalid report id) ends the parse: the collections closed before it are returned.
// Absurd sizes and counts saturate the lengths at 0xFFFF.
std::vector<CollectionCaps> ParseReportDescriptor(const std::uint8_t* data, std::size_t size);
