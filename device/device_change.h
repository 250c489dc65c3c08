// The kinds of device-change notice the panel acts on. The hotplug monitor turns the system's
// device events into these; the panel's handler decides on them.
#pragma once

#include <cstdint>

// A device was added or removed somewhere: the only notice a window that has not registered for
// device notifications gets.
constexpr std::uint32_t DBT_DEVNODES_CHANGED = 0x0007;
constexpr std::uint32_t DBT_DEVICEARRIVAL = 0x8000;
constexpr std::uint32_t DBT_DEVICEREMOVECOMPLETE = 0x8004;

// What a platform's monitor heard of one HID interface.
enum class InterfaceChange { Arrived, Removed };

// The notice a window gets for `change`: the specific one once it has registered for device
// notifications, before that only the general one.
constexpr std::uint32_t NoticeFor(InterfaceChange change, bool registered) {
  if (!registered) return DBT_DEVNODES_CHANGED;
  return change == InterfaceChange::Arrived ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
}
