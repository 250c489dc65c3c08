// A directory of virtual hidraw nodes, served through FUSE, so the real hidraw backend can be run
// against simulated controllers and decoys with the kernel's own file semantics: open, one report
// per read (blocking or O_NONBLOCK) from a queue per open file as bounded as the kernel's, write,
// poll and the HIDIOCG* ioctls. An unplugged controller's node leaves the listing; its open files
// still hand out what was queued, then poll POLLERR|POLLHUP, read EIO and write ENODEV. No read
// ever returns 0 bytes.
//
// Needs /dev/fuse and the right to mount (root).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/linux/hidraw_source.h"
#include "sim/controller.h"
#include "sim/descriptor.h"

struct VirtualHidrawNode {
  std::string name;  // hidraw0, hidraw1 ...
  // Null for a decoy, which takes every write and never sends a report.
  std::shared_ptr<SimController> controller;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::vector<std::uint8_t> descriptor;
  // The HID device's uniq, what HIDIOCGRAWUNIQ and udev's HID_UNIQ give: usbhid keeps the USB serial
  // string there in 64 bytes with the terminator (usbhid_probe(), drivers/hid/usbhid/hid-core.c), so
  // Add cuts a longer one to its first 63 bytes of whole characters, as usb_string() does.
  std::string uniq;
  // Kernels before 5.6 lack HIDIOCGRAWUNIQ and answer it with ENOTTY; HID_UNIQ still tells.
  bool uniqIoctl = true;
  // The `serial` attribute of the USB device above the node: the whole serial string. None when the
  // device has no serial string, or the node's bus is not USB (Bluetooth, I2C).
  std::optional<std::string> usbSerial;
  int openError = 0;            // when set, every open fails with this errno
  int deniedOpens = 0;          // the first this many opens fail with EACCES, as while udev grants access
  std::chrono::seconds age{0};  // how long ago the node appeared, as its ctime shows

  // The controller's node on USB: its identity, its descriptor and its serial number.
  static VirtualHidrawNode For(std::shared_ptr<SimController> controller, std::string name);
  static VirtualHidrawNode Decoy(std::string name, std::uint16_t vendorId, std::uint16_t productId,
                                 std::vector<std::uint8_t> descriptor);
};

class VirtualHidrawDirectory {
 public:
  // Mounts an empty directory; null, with the reason in `whyNot`, when FUSE cannot be had here. Still
  // mounted after `lifetime`, it aborts the process rather than let a hung test turn unkillable.
  static std::unique_ptr<VirtualHidrawDirectory> Mount(
      std::string& whyNot, std::chrono::seconds lifetime = std::chrono::seconds(90));
  // Unmounts, also with files still open: their operations then fail.
  ~VirtualHidrawDirectory();
  VirtualHidrawDirectory(const VirtualHidrawDirectory&) = delete;
  VirtualHidrawDirectory& operator=(const VirtualHidrawDirectory&) = delete;

  const std::string& path() const { return mountpoint_; }
  std::string PathOf(const std::string& name) const { return mountpoint_ + "/" + name; }

  void Add(VirtualHidrawNode node);
  void Remove(const std::string& name);
  // How often the node has been asked to open, refused or not.
  int openAttempts(const std::string& name) const;
  // How many files are open on the node now.
  int openFiles(const std::string& name) const;
  // The directory's nodes as udev would describe them: their HID ids, uniq and USB serial. Must not
  // outlive the directory.
  std::unique_ptr<HidrawSource> Source() const;
  // How long the kernel holds a write that the controller never takes (USB gives up after 5 s).
  void SetKernelWriteTimeout(std::chrono::milliseconds timeout);

  struct Server;  // the FUSE side; public only to the callbacks in the .cpp

 private:
  VirtualHidrawDirectory() = default;

  std::string mountpoint_;
  std::unique_ptr<Server> server_;
};
