// The kinds of device-change notice the panel acts on. The hotplug monitor turns the system's
// device events into these; the panel's handler decides on them.
#pragma once

#include <cstdint>

// A device was added or removed somewhere: the only notice a window that has not registered for
// device notifications gets.
constexpr std::uint32_t DBT_DEVNODES_CHANGED = 0x0007;
constexpr std::uint32_t DBT_DEVICEARRIVAL = 0x8000;
constexpr std::uint32_t DBT_DEVICEREMOVECOMPLETE = 0x8004;
