// A umockdev testbed holding one USB HID device whose hidraw node is a given file (the simulated
// controller's FUSE node), for the end-to-end suite: runs a command inside it, under
// umockdev-wrapper, and on SIGUSR1 removes the hidraw device (a "remove" uevent), on SIGUSR2 adds it
// again ("add"), as an unplug and a replug look to udev. Every ioctl on the node goes through to the
// file; umockdev would otherwise answer each with ENOTTY.
// Usage: umockdev-wrapper usb_testbed NODE SERIAL COMMAND...
#include <sys/wait.h>
#include <umockdev.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

volatile std::sig_atomic_t pendingSignal = 0;

void Remember(int signal) { pendingSignal = signal; }

gboolean PassIoctlThrough(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer) {
  GError* error = nullptr;
  gint errorNumber = 0;
  const gint result = umockdev_ioctl_client_execute(client, &errorNumber, &error);
  if (error) g_error_free(error);
  umockdev_ioctl_client_complete(client, result, errorNumber);
  return TRUE;
}

struct Bed {
  UMockdevTestbed* testbed = umockdev_testbed_new();
  gchar* hid = nullptr;
  gchar* hidraw = nullptr;
  std::string node;  // the file the emulated /dev/hidraw0 stands for

  void AddUsbDevice(const char* serial) {
    gchar* usb = umockdev_testbed_add_device(
        testbed, "usb", "1-1", nullptr, "idVendor", "1209", "idProduct", "7a01", "bcdDevice", "0100",
        "serial", serial, "manufacturer", "Tactora", "product", "Simulated touch controller", nullptr,
        "DEVTYPE", "usb_device", "PRODUCT", "1209/7a01/100", "BUSNUM", "001", "DEVNUM", "002", nullptr);
    gchar* interface = umockdev_testbed_add_device(
        testbed, "usb", "1-1:1.0", usb, "bInterfaceNumber", "00", "bInterfaceClass", "03", nullptr, "DEVTYPE",
        "usb_interface", "INTERFACE", "3/0/0", "PRODUCT", "1209/7a01/100", nullptr);
    hid = umockdev_testbed_add_device(testbed, "hid", "0003:1209:7A01.0001", interface, nullptr, "HID_ID",
                                      "0003:00001209:00007A01", "HID_NAME", "Simulated touch controller",
                                      "HID_PHYS", "usb-0000:00:14.0-1/input0", "HID_UNIQ", serial, "MODALIAS",
                                      "hid:b0003g0001v00001209p00007A01", nullptr);
    g_free(usb);
    g_free(interface);
  }

  // The hidraw device, its node leading to the FUSE node. Its DEVNAME stays under /dev, as wine's
  // winedevice insists.
  bool AddHidraw() {
    hidraw = umockdev_testbed_add_device(testbed, "hidraw", "hidraw0", hid, "dev", "241:0", nullptr,
                                         "DEVNAME", "/dev/hidraw0", "MAJOR", "241", "MINOR", "0", nullptr);
    const std::string emulated = std::string(umockdev_testbed_get_root_dir(testbed)) + "/dev/hidraw0";
    ::unlink(emulated.c_str());
    return ::symlink(node.c_str(), emulated.c_str()) == 0;
  }

  void RemoveHidraw() {
    umockdev_testbed_uevent(testbed, hidraw, "remove");
    umockdev_testbed_remove_device(testbed, hidraw);
    g_free(hidraw);
    hidraw = nullptr;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: usb_testbed NODE SERIAL COMMAND...\n");
    return 2;
  }
  Bed bed;
  bed.node = argv[1];
  bed.AddUsbDevice(argv[2]);
  if (!bed.AddHidraw()) {
    std::perror("usb_testbed: the node's link");
    return 1;
  }
  UMockdevIoctlBase* passThrough = umockdev_ioctl_base_new();
  g_signal_connect(passThrough, "handle-ioctl", G_CALLBACK(PassIoctlThrough), nullptr);
  GError* error = nullptr;
  if (!umockdev_testbed_attach_ioctl(bed.testbed, "/dev/hidraw0", passThrough, &error)) {
    std::fprintf(stderr, "usb_testbed: %s\n", error->message);
    return 1;
  }
  std::signal(SIGUSR1, Remember);
  std::signal(SIGUSR2, Remember);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execvp(argv[3], argv + 3);
    std::perror("usb_testbed: exec");
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    const int signal = pendingSignal;
    pendingSignal = 0;
    if (signal == SIGUSR1 && bed.hidraw) bed.RemoveHidraw();
    if (signal == SIGUSR2 && !bed.hidraw) {
      bed.AddHidraw();
      umockdev_testbed_uevent(bed.testbed, bed.hidraw, "add");
    }
    ::usleep(20000);
  }
  g_object_unref(bed.testbed);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
