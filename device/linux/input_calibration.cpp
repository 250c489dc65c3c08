/*
 * Collects the calibration matrix udev holds for the input devices that share a physical device
 * with a hidraw node. It goes from the node's device number to its udev device, climbs to the USB
 * or HID ancestor, then enumerates the input devices below. A failure on the way gives an empty
 * map, the same as finding no matrix.
 */
#include "device/linux/input_calibration.h"

#include <libudev.h>
#include <sys/stat.h>

#include <memory>

namespace {

struct UdevUnref {
  void operator()(udev* handle) const { udev_unref(handle); }
  void operator()(udev_device* device) const { udev_device_unref(device); }
  void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevUnref>;

constexpr char CALIBRATION_PROPERTY[] = "LIBINPUT_CALIBRATION_MATRIX";

}  // namespace

std::map<std::string, std::string> InputCalibrationsOf(const std::string& hidrawNode) {
  std::map<std::string, std::string> found;
  struct stat status {};
  // st_rdev names a device only for a device node, so a regular file stops here.
  if (::stat(hidrawNode.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) return found;
  const UdevPtr<udev> context(udev_new());
  if (!context) return found;
  const UdevPtr<udev_device> node(udev_device_new_from_devnum(context.get(), 'c', status.st_rdev));
  if (!node) return found;
  // The touches may come through another interface of the same USB device than the commands: look
  // under the whole device. A parent is owned by its child and is not unreferenced.
  udev_device* usb = udev_device_get_parent_with_subsystem_devtype(node.get(), "usb", "usb_device");
  // Without a USB ancestor, as over Bluetooth, the search narrows to the HID device.
  if (!usb) usb = udev_device_get_parent_with_subsystem_devtype(node.get(), "hid", nullptr);
  if (!usb) return found;
  const UdevPtr<udev_enumerate> inputs(udev_enumerate_new(context.get()));
  if (!inputs || udev_enumerate_add_match_parent(inputs.get(), usb) < 0 ||
      udev_enumerate_add_match_subsystem(inputs.get(), "input") < 0 ||
      udev_enumerate_add_match_property(inputs.get(), CALIBRATION_PROPERTY, "*") < 0 ||
      udev_enumerate_scan_devices(inputs.get()) < 0)
    return found;
  for (udev_list_entry* entry = udev_enumerate_get_list_entry(inputs.get()); entry;
       entry = udev_list_entry_get_next(entry)) {
    const UdevPtr<udev_device> input(
        udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
    // The device may have gone between the scan and this lookup.
    if (!input) continue;
    const char* value = udev_device_get_property_value(input.get(), CALIBRATION_PROPERTY);
    if (!value) continue;
    const char* devnode = udev_device_get_devnode(input.get());
    // An input device without a node of its own is listed under its sysfs path instead.
    found[devnode ? devnode : udev_device_get_syspath(input.get())] = value;
  }
  return found;
}
