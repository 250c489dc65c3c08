// The simulated controller's report descriptor, and the reports it declares: what the in-process
// backend and the virtual hidraw node hand out is as long as the descriptor says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ControllerDescription;

// A touch collection's one input report: its id, the tip switch in a byte of its own, then X and Y
// as 16-bit little-endian values.
constexpr std::size_t TOUCH_COLLECTION_REPORT_SIZE = 6;

// The touch collections that share the interface, one Touch Screen collection each, then the
// command collection with the controller's usage page and usage: input and output reports as long
// as the description says, numbered 0xA5 and 0x5A when the controller numbers its reports.
std::vector<std::uint8_t> ControllerReportDescriptor(const ControllerDescription& description);

// How many bytes one of the controller's input reports takes on the wire: the description counts
// a report id byte, as HidCaps does, which an unnumbered report does not carry.
std::size_t InputReportSize(const ControllerDescription& description);

// A touch collection's report of a finger at (x, y).
std::vector<std::uint8_t> TouchCollectionReport(std::uint8_t reportId, std::uint16_t x, std::uint16_t y);
