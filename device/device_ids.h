// Which USB HID collection is the controller. The udev rule in res/ grants access to exactly
// these ids; a test keeps the two in step.
#pragma once

#include <array>
#include <cstdint>

constexpr std::uint16_t CONTROLLER_VENDOR_ID = 0x1209;
constexpr std::array<std::uint16_t, 4> CONTROLLER_PRODUCT_IDS = {0x7A01, 0x7A02, 0x7A03, 0x7A04};
constexpr std::uint16_t CONTROLLER_USAGE_PAGE = 0x00FF;
constexpr std::uint16_t CONTROLLER_USAGE = 0x0001;
