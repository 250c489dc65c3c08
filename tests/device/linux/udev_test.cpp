// udev enumeration and the hotplug monitor against umockdev testbeds: sysfs and uevents described as
// data, seen by libudev as if they were the kernel's. Run under umockdev-wrapper.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <umockdev.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "device/device_change.h"
#include "device/linux/hidraw_source.h"
#include "device/linux/hotplug_monitor.h"
#include "display/linux/libinput_calibration.h"

namespace {

// Whether umockdev's preload library stands between us and the C library, so that libudev sees the
// testbed. (umockdev_in_mock_environment() asks from inside libumockdev, where it can miss it.)
bool UnderUmockdevWrapper() {
  Dl_info info{};
  void* open = dlsym(RTLD_DEFAULT, "open");
  return open && dladdr(open, &info) && info.dli_fname && std::strstr(info.dli_fname, "libumockdev-preload");
}

class UdevTestbed : public testing::Test {
 protected:
  void SetUp() override {
    if (!UnderUmockdevWrapper()) GTEST_SKIP() << "not running under umockdev-wrapper";
    testbed_ = umockdev_testbed_new();
  }
  void TearDown() override {
    if (testbed_) g_object_unref(testbed_);
  }

  // A HID device with one hidraw node, below `parent` when given; returns the node's sysfs path.
  // `hidName` is the kernel's "bus:vendor:product.instance", as in 0003:1209:7A01.0001.
  std::string AddHidraw(const char* hidName, const char* uniq, const char* node, const char* devnum,
                        const char* parent = nullptr) {
    unsigned bus = 0, vendor = 0, product = 0;
    std::sscanf(hidName, "%x:%x:%x", &bus, &vendor, &product);
    char hidId[32];
    std::snprintf(hidId, sizeof hidId, "%04X:%08X:%08X", bus, vendor, product);
    gchar* hid = umockdev_testbed_add_device(testbed_, "hid", hidName, parent, nullptr, "HID_ID", hidId,
                                             "HID_UNIQ", uniq, nullptr);
    const std::string devname = std::string("/dev/") + node;
    gchar* hidraw = umockdev_testbed_add_device(testbed_, "hidraw", node, hid, "dev", devnum, nullptr,
                                                "DEVNAME", devname.c_str(), nullptr);
    const std::string syspath = hidraw;
    g_free(hid);
    g_free(hidraw);
    return syspath;
  }

  UMockdevTestbed* testbed_ = nullptr;
};

TEST_F(UdevTestbed, ListsHidrawNodesByKernelDevicePath) {
  // Added out of order: the listing follows the sysfs paths, not the order of arrival.
  AddHidraw("0003:1209:7A01.0003", "TC-3", "hidraw0", "241:0");
  AddHidraw("0003:046D:C52B.0001", "", "hidraw5", "241:5");
  AddHidraw("0003:1209:7A02.0002", "TC-2", "hidraw2", "241:2");

  const std::optional<HidrawNodeList> nodes = MakeUdevSource()->List();
  ASSERT_TRUE(nodes);
  EXPECT_EQ(*nodes, (HidrawNodeList{"/dev/hidraw5", "/dev/hidraw0", "/dev/hidraw2"}));
}

TEST_F(UdevTestbed, ANodeWithoutADevnodeHasNoPath) {
  AddHidraw("0003:1209:7A01.0001", "TC-1", "hidraw0", "241:0");
  gchar* hid = umockdev_testbed_add_device(testbed_, "hid", "0003:1209:7A02.0002", nullptr, nullptr, nullptr);
  gchar* hidraw = umockdev_testbed_add_device(testbed_, "hidraw", "hidraw1", hid, nullptr, nullptr);
  g_free(hid);
  g_free(hidraw);
  EXPECT_EQ(MakeUdevSource()->List(), (HidrawNodeList{"/dev/hidraw0", std::nullopt}));
}

TEST_F(UdevTestbed, DescribesTheDevicesAboveANode) {
  // The longest serial a USB string descriptor carries, whole in the USB device's attribute; usbhid
  // kept 63 bytes of it in the HID device's uniq.
  const std::string serial(126, 'S');
  const std::string uniq(63, 'S');
  gchar* usb = umockdev_testbed_add_device(testbed_, "usb", "1-1", nullptr, "serial", serial.c_str(), nullptr,
                                           "DEVTYPE", "usb_device", nullptr);
  AddHidraw("0003:1209:7A01.0001", uniq.c_str(), "hidraw0", "241:0", usb);
  g_free(usb);
  // Over Bluetooth there is no USB device above the node.
  AddHidraw("0005:046D:B023.0002", "aa:bb:cc:dd:ee:ff", "hidraw1", "241:1");
  const auto source = MakeUdevSource();

  const HidrawNodeDevices usbNode = source->Devices("/dev/hidraw0");
  ASSERT_TRUE(usbNode.ids);
  EXPECT_EQ(usbNode.ids->vendorId, 0x1209);
  EXPECT_EQ(usbNode.ids->productId, 0x7A01);
  EXPECT_EQ(usbNode.hidUniq, uniq);
  EXPECT_EQ(usbNode.usbSerial, serial);

  const HidrawNodeDevices bluetoothNode = source->Devices("/dev/hidraw1");
  ASSERT_TRUE(bluetoothNode.ids);
  EXPECT_EQ(bluetoothNode.ids->vendorId, 0x046D);
  EXPECT_EQ(bluetoothNode.hidUniq, "aa:bb:cc:dd:ee:ff");
  EXPECT_EQ(bluetoothNode.usbSerial, std::nullopt);

  const HidrawNodeDevices unknown = source->Devices("/dev/hidraw9");
  EXPECT_FALSE(unknown.ids || unknown.hidUniq || unknown.usbSerial);
}

std::optional<std::uint32_t> NextNotice(HotplugMonitor& monitor) {
  pollfd waiter{monitor.fd(), POLLIN, 0};
  if (::poll(&waiter, 1, 5000) != 1) return std::nullopt;
  return monitor.ReadNotice();
}

TEST_F(UdevTestbed, MonitorTurnsEventsIntoNotices) {
  // Added before the monitor listens: the testbed announces a new device by itself.
  const std::string node = AddHidraw("0003:1209:7A01.0001", "TC-1", "hidraw0", "241:0");
  HotplugMonitor monitor;
  ASSERT_TRUE(monitor.Start());
  ASSERT_GE(monitor.fd(), 0);

  // Before the panel has registered, any change is only the general notice.
  umockdev_testbed_uevent(testbed_, node.c_str(), "add");
  EXPECT_EQ(NextNotice(monitor), DBT_DEVNODES_CHANGED);
  umockdev_testbed_uevent(testbed_, node.c_str(), "remove");
  EXPECT_EQ(NextNotice(monitor), DBT_DEVNODES_CHANGED);

  monitor.SetRegistered(true);
  umockdev_testbed_uevent(testbed_, node.c_str(), "add");
  EXPECT_EQ(NextNotice(monitor), DBT_DEVICEARRIVAL);
  // Events that neither add nor remove a node are passed over.
  umockdev_testbed_uevent(testbed_, node.c_str(), "change");
  umockdev_testbed_uevent(testbed_, node.c_str(), "remove");
  EXPECT_EQ(NextNotice(monitor), DBT_DEVICEREMOVECOMPLETE);
  EXPECT_EQ(monitor.ReadNotice(), std::nullopt) << "nothing left pending, and no blocking";
}

TEST(HotplugMonitorState, IsQuietBeforeStart) {
  HotplugMonitor monitor;
  EXPECT_EQ(monitor.fd(), -1);
  EXPECT_EQ(monitor.ReadNotice(), std::nullopt);
}

// The touches come through an input device of another interface of the same USB device than the
// commands' node: the desktop's calibration is looked for under the whole device.
TEST_F(UdevTestbed, TheDesktopsCalibrationIsReadFromTheControllersInputDevices) {
  gchar* usb =
      umockdev_testbed_add_device(testbed_, "usb", "1-1", nullptr, nullptr, "DEVTYPE", "usb_device", nullptr);
  AddHidraw("0003:1209:7A01.0001", "TC-1", "hidraw0", "241:0", usb);
  gchar* touch = umockdev_testbed_add_device(testbed_, "hid", "0003:1209:7A01.0002", usb, nullptr, nullptr);
  gchar* input =
      umockdev_testbed_add_device(testbed_, "input", "input5", touch, "name", "TC touch", nullptr, nullptr);
  gchar* event = umockdev_testbed_add_device(testbed_, "input", "event5", input, "dev", "13:69", nullptr,
                                             "DEVNAME", "/dev/input/event5", "LIBINPUT_CALIBRATION_MATRIX",
                                             "0 1 0 -1 0 1", nullptr);
  // Another USB device's calibration is not the controller's.
  gchar* other =
      umockdev_testbed_add_device(testbed_, "usb", "1-2", nullptr, nullptr, "DEVTYPE", "usb_device", nullptr);
  gchar* otherEvent =
      umockdev_testbed_add_device(testbed_, "input", "event6", other, "dev", "13:70", nullptr, "DEVNAME",
                                  "/dev/input/event6", "LIBINPUT_CALIBRATION_MATRIX", "2 0 0 0 2 0", nullptr);
  for (gchar* path : {usb, touch, input, event, other, otherEvent}) g_free(path);

  const std::vector<ControllerInput> inputs = ControllerInputsOf("/dev/hidraw0");
  ASSERT_EQ(inputs.size(), 1u) << "the other USB device's input is not the controller's";
  EXPECT_EQ(inputs[0].node, "/dev/input/event5");
  EXPECT_EQ(inputs[0].name, "TC touch") << "the name the X server shows the device by";
  EXPECT_EQ(inputs[0].libinputCalibration, "0 1 0 -1 0 1");
  EXPECT_TRUE(ControllerInputsOf("/dev/hidraw7").empty()) << "a node udev does not know has none";
}

// GNOME keys its touchscreen setting by the USB ids, which sit on the USB device above the node.
TEST_F(UdevTestbed, TheControllersUsbIdsAreThoseOfItsUsbDevice) {
  gchar* usb = umockdev_testbed_add_device(testbed_, "usb", "1-1", nullptr, "idVendor", "1209", "idProduct",
                                           "7a01", nullptr, "DEVTYPE", "usb_device", nullptr);
  AddHidraw("0003:1209:7A01.0001", "TC-1", "hidraw0", "241:0", usb);
  // A node on no USB device (a Bluetooth or virtual one) has none.
  AddHidraw("0005:1209:7A01.0002", "TC-2", "hidraw1", "241:1", nullptr);
  g_free(usb);

  EXPECT_EQ(UsbIdsOf("/dev/hidraw0"), (UsbIds{0x1209, 0x7a01}));
  EXPECT_EQ(UsbIdsOf("/dev/hidraw1"), std::nullopt);
  EXPECT_EQ(UsbIdsOf("/dev/hidraw7"), std::nullopt) << "a node udev does not know";
}

}  // namespace
