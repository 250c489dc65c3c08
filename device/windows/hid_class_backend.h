// The Windows HID backend: the interfaces of the HID class that SetupDi lists as present, each
// opened with CreateFile (read and write, shared, overlapped) and described by HidD and HidP, with
// bounded overlapped transfers (overlapped_io.h).
//
// Windows gives each top-level collection of a device an interface of its own (&col01, &col02), so
// a handle only ever sees its own collection's reports, and the Linux backend's filter for the
// reports of other collections has no counterpart here. wine exposes only a device's first
// collection.
//
// The HID class takes only whole reports: a write shorter than the collection's output report is
// sent as the whole report, padded with zeros, as the controller reads only the frame at its start.
#pragma once

#include <memory>

#include "device/hid_transport.h"

std::unique_ptr<HidBackend> MakeHidClassBackend();
