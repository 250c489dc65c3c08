#include "display/linux/libinput_calibration.h"

#include <libudev.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "device/linux/udev_ptr.h"

namespace {

constexpr char CALIBRATION_PROPERTY[] = "LIBINPUT_CALIBRATION_MATRIX";

// The node's device by its number, whatever path leads to it (a udev symbolic link too); where the
// path shows no device (a /dev udev describes but this process cannot look at), by its name.
udev_device* HidrawDevice(udev* context, const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode))
    return udev_device_new_from_devnum(context, 'c', status.st_rdev);
  const std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? nullptr : udev_device_new_from_subsystem_sysname(context, "hidraw", name.c_str());
}

// The kernel's name of an input device sits on the "inputN" device above its eventN node.
std::string InputName(udev_device* event) {
  udev_device* input = udev_device_get_parent_with_subsystem_devtype(event, "input", nullptr);
  const char* name = input ? udev_device_get_sysattr_value(input, "name") : nullptr;
  return name ? name : "";
}

udev_device* UsbDeviceOf(udev_device* node) {
  return udev_device_get_parent_with_subsystem_devtype(node, "usb", "usb_device");
}

std::optional<unsigned> HexAttribute(udev_device* device, const char* name) {
  const char* text = udev_device_get_sysattr_value(device, name);
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 16);
  if (*end != '\0' && *end != '\n') return std::nullopt;
  return static_cast<unsigned>(value);
}

}  // namespace

std::vector<ControllerInput> ControllerInputsOf(const std::string& hidrawNode) {
  std::vector<ControllerInput> found;
  const UdevPtr<udev> context(udev_new());
  if (!context) return found;
  const UdevPtr<udev_device> node(HidrawDevice(context.get(), hidrawNode));
  if (!node) return found;
  // The touches may come through another interface of the same USB device than the commands: look
  // under the whole device. A parent is owned by its child and is not unreferenced.
  udev_device* usb = UsbDeviceOf(node.get());
  if (!usb) usb = udev_device_get_parent_with_subsystem_devtype(node.get(), "hid", nullptr);
  if (!usb) return found;
  const UdevPtr<udev_enumerate> inputs(udev_enumerate_new(context.get()));
  if (!inputs || udev_enumerate_add_match_parent(inputs.get(), usb) < 0 ||
      udev_enumerate_add_match_subsystem(inputs.get(), "input") < 0 ||
      udev_enumerate_add_match_sysname(inputs.get(), "event*") < 0 ||
      udev_enumerate_scan_devices(inputs.get()) < 0)
    return found;
  for (udev_list_entry* entry = udev_enumerate_get_list_entry(inputs.get()); entry;
       entry = udev_list_entry_get_next(entry)) {
    const UdevPtr<udev_device> input(
        udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
    if (!input) continue;
    const char* devnode = udev_device_get_devnode(input.get());
    const char* matrix = udev_device_get_property_value(input.get(), CALIBRATION_PROPERTY);
    found.push_back({devnode ? devnode : udev_device_get_syspath(input.get()), InputName(input.get()),
                     matrix ? std::optional<std::string>(matrix) : std::nullopt});
  }
  return found;
}

std::optional<UsbIds> UsbIdsOf(const std::string& hidrawNode) {
  const UdevPtr<udev> context(udev_new());
  if (!context) return std::nullopt;
  const UdevPtr<udev_device> node(HidrawDevice(context.get(), hidrawNode));
  udev_device* usb = node ? UsbDeviceOf(node.get()) : nullptr;
  if (!usb) return std::nullopt;
  const std::optional<unsigned> vendor = HexAttribute(usb, "idVendor"),
                                product = HexAttribute(usb, "idProduct");
  if (!vendor || !product) return std::nullopt;
  return UsbIds{*vendor, *product};
}
