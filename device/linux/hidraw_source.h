// Where the hidraw backend finds its nodes: udev on a real system, or a plain directory such as the
// FUSE-served one the tests mount.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/hid_transport.h"

// The /dev path of each hidraw interface present, in a stable order. An entry is empty when the
// interface has no node (it is going away as we look).
using HidrawNodeList = std::vector<std::optional<std::string>>;

// What the system knows of a node's devices without opening the node.
struct HidrawNodeDevices {
  // HID_ID of the HID device that owns the node.
  std::optional<HidAttributes> ids;
  // HID_UNIQ of that HID device: its serial number as the kernel keeps it, cut to 63 bytes; empty
  // when the device has none.
  std::optional<std::string> hidUniq;
  // The `serial` attribute of the USB device the interface belongs to: the whole serial string.
  // None without a USB device above the node (Bluetooth, I2C) or without a serial string.
  std::optional<std::string> usbSerial;
};

class HidrawSource {
 public:
  virtual ~HidrawSource() = default;
  // None when the interfaces cannot be listed at all.
  virtual std::optional<HidrawNodeList> List() = 0;
  // Whatever of it is known; nothing for a node the source does not know.
  virtual HidrawNodeDevices Devices(const std::string& devnode) = 0;
};

// The hidraw subsystem as udev sees it, ordered by the kernel's device path so that index i means
// the same interface from one listing to the next.
std::unique_ptr<HidrawSource> MakeUdevSource();
// The entries named hidraw* in `directory`, ordered by name. Knows nothing of their devices.
std::unique_ptr<HidrawSource> MakeDirectorySource(std::string directory);
