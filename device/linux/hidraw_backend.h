// The Linux HID backend: hidraw nodes found through udev (or any HidrawSource), opened read-write,
// described by their own report descriptors, with bounded transfers.
//
// One hidraw node is one HID interface and may hold several top-level collections. A node whose
// collections include the controller's (usage page 0x00FF, usage 0x0001) reports that collection's
// capabilities, and its reads drop the input reports of the other collections, as a handle to the one
// collection would never see them. Any other node reports its first collection.
//
// A node that has only just appeared may refuse us (EACCES) for a moment while udev grants the
// session its access rights; opening it is retried for about 300 ms. A node that has refused us all
// along is given up at once, so that discovery does not stall on every root-only hidraw node.
#pragma once

#include <memory>

#include "device/hid_transport.h"
#include "device/linux/hidraw_source.h"

// The real thing: udev's hidraw subsystem.
std::unique_ptr<HidBackend> MakeHidrawBackend();
std::unique_ptr<HidBackend> MakeHidrawBackend(std::unique_ptr<HidrawSource> source);
