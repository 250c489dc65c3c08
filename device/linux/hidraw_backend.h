// The Linux HID backend: hidraw nodes found through udev (or any HidrawSource), opened read-write,
// described by their own report descriptors, with bounded transfers.
//
// One hidraw node is one HID interface and may hold several top-level collections. A node whose
// collections include the controller's (usage page 0x00FF, usage 0x0001) reports that collection's
// capabilities, and its reads drop the input reports of the other collections, as a handle to the one
// collection would never see them. Any other node reports its first collection.
#pragma once

#include <chrono>
#include <memory>

#include "device/hid_transport.h"
#include "device/linux/hidraw_source.h"

// How long a node that has just appeared keeps refusing us (EACCES) before we believe it: udev may
// still be granting the session its access rights.
constexpr std::chrono::milliseconds FRESH_NODE_ACCESS_RETRY{300};
// How recently a node must have changed to count as just appeared.
constexpr std::chrono::seconds FRESH_NODE_AGE{2};

// The real thing: udev's hidraw subsystem.
std::unique_ptr<HidBackend> MakeHidrawBackend();
std::unique_ptr<HidBackend> MakeHidrawBackend(std::unique_ptr<HidrawSource> source);
