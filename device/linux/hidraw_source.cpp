/*
 * Lists the hidraw interfaces present and looks up what is known of the devices above one of them,
 * either through udev or from a plain directory. Both factories return the same interface, so a
 * caller cannot tell which source it holds. The udev source caches nothing: List() and Devices()
 * each make a new context and scan again, and Devices() finds its node by comparing paths across
 * that fresh scan. The directory source only reads names, so its device lookup comes back empty.
 */
#include "device/linux/hidraw_source.h"

#include <dirent.h>
#include <libudev.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "device/linux/udev_ptr.h"

namespace {

// The path is kept apart from the device so that an interface whose device could not be opened
// still sorts into its place.
struct UdevHidraw {
  std::string syspath;
  UdevPtr<udev_device> device;
};

// Every hidraw device udev knows, ordered by sysfs path; none when udev cannot list them.
std::optional<std::vector<UdevHidraw>> ListUdevHidraw(udev* context) {
  UdevPtr<udev_enumerate> enumerate(udev_enumerate_new(context));
  if (!enumerate || udev_enumerate_add_match_subsystem(enumerate.get(), "hidraw") < 0 ||
      udev_enumerate_scan_devices(enumerate.get()) < 0)
    return std::nullopt;
  std::vector<UdevHidraw> devices;
  udev_list_entry* entry;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get())) {
    const char* syspath = udev_list_entry_get_name(entry);
    devices.push_back({syspath, UdevPtr<udev_device>(udev_device_new_from_syspath(context, syspath))});
  }
  // The order is by text, so hidraw10 comes before hidraw2; what matters is that it repeats
  // between scans.
  std::sort(devices.begin(), devices.end(),
            [](const UdevHidraw& a, const UdevHidraw& b) { return a.syspath < b.syspath; });
  return devices;
}

// The pointer belongs to the device object and lasts only as long as `hidraw` does. Null when the
// device vanished after the scan or has no node.
const char* DevnodeOf(const UdevHidraw& hidraw) {
  return hidraw.device ? udev_device_get_devnode(hidraw.device.get()) : nullptr;
}

class UdevSource final : public HidrawSource {
 public:
  std::optional<HidrawNodeList> List() override {
    UdevPtr<udev> context(udev_new());
    if (!context) return std::nullopt;
    std::optional<std::vector<UdevHidraw>> devices = ListUdevHidraw(context.get());
    if (!devices) return std::nullopt;
    HidrawNodeList nodes;
    for (const UdevHidraw& hidraw : *devices) {
      const char* devnode = DevnodeOf(hidraw);
      // An interface without a node still takes a slot; skipping it would shift the index of every
      // later one.
      nodes.push_back(devnode ? std::optional<std::string>(devnode) : std::nullopt);
    }
    return nodes;
  }

  HidrawNodeDevices Devices(const std::string& devnode) override {
    UdevPtr<udev> context(udev_new());
    if (!context) return {};
    std::optional<std::vector<UdevHidraw>> devices = ListUdevHidraw(context.get());
    if (!devices) return {};
    for (const UdevHidraw& hidraw : *devices) {
      const char* node = DevnodeOf(hidraw);
      // Only the exact path udev reports matches; a symlink to the node finds nothing.
      if (node && devnode == node) return DevicesAbove(hidraw.device.get());
    }
    return {};
  }

 private:
  // Parents are owned by their child: no unref.
  static HidrawNodeDevices DevicesAbove(udev_device* hidraw) {
    HidrawNodeDevices devices;
    if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr)) {
      devices.ids = IdsOf(udev_device_get_property_value(hid, "HID_ID"));
      if (const char* uniq = udev_device_get_property_value(hid, "HID_UNIQ")) devices.hidUniq = uniq;
    }
    if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device")) {
      // usb_cache_string() keeps the whole string here; usbhid cut HID_UNIQ to 64 bytes.
      if (const char* serial = udev_device_get_sysattr_value(usb, "serial")) devices.usbSerial = serial;
    }
    return devices;
  }

  // HID_ID is "bus:vendor:product" in hexadecimal, as in 0003:00001209:00007A01.
  static std::optional<HidAttributes> IdsOf(const char* hidId) {
    unsigned bus = 0, vendor = 0, product = 0;
    // All three fields must parse, though the bus is then dropped: the example above gives vendor
    // 0x1209 and product 0x7A01.
    if (!hidId || std::sscanf(hidId, "%x:%x:%x", &bus, &vendor, &product) != 3) return std::nullopt;
    return HidAttributes{static_cast<std::uint16_t>(vendor), static_cast<std::uint16_t>(product)};
  }
};

class DirectorySource final : public HidrawSource {
 public:
  explicit DirectorySource(std::string directory) : directory_(std::move(directory)) {}

  std::optional<HidrawNodeList> List() override {
    DIR* dir = opendir(directory_.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
      // The name is copied because readdir() may reuse its entry on the next call.
      if (std::strncmp(entry->d_name, "hidraw", 6) == 0) names.emplace_back(entry->d_name);
    }
    closedir(dir);
    // readdir() promises no order, so the listing is sorted to keep indexes steady.
    std::sort(names.begin(), names.end());
    HidrawNodeList nodes;
    for (const std::string& name : names) nodes.emplace_back(directory_ + "/" + name);
    return nodes;
  }

  HidrawNodeDevices Devices(const std::string&) override { return {}; }

 private:
  std::string directory_;
};

}  // namespace

std::unique_ptr<HidrawSource> MakeUdevSource() { return std::make_unique<UdevSource>(); }

std::unique_ptr<HidrawSource> MakeDirectorySource(std::string directory) {
  return std::make_unique<DirectorySource>(std::move(directory));
}
