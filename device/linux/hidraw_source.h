// Where the hidraw backend finds its nodes: udev on a real system, or a plain directory such as the
// FUSE-served one the tests mount.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The /dev path of each hidraw interface present, in a stable order. An entry is empty when the
// interface has no node (it is going away as we look).
using HidrawNodeList = std::vector<std::optional<std::string>>;

class HidrawSource {
 public:
  virtual ~HidrawSource() = default;
  // None when the interfaces cannot be listed at all.
  virtual std::optional<HidrawNodeList> List() = 0;
  // HID_UNIQ of the HID device that owns `devnode`: where the serial number is found when the node
  // itself will not say. None when unknown.
  virtual std::optional<std::string> ParentUniq(const std::string& devnode) = 0;
};

// The hidraw subsystem as udev sees it, ordered by the kernel's device path so that index i means
// the same interface from one listing to the next.
std::unique_ptr<HidrawSource> MakeUdevSource();
// The entries named hidraw* in `directory`, ordered by name. Knows no parent devices.
std::unique_ptr<HidrawSource> MakeDirectorySource(std::string directory);
