// libudev's objects held by their owner: each is unreferenced once, when its holder goes. A parent
// that libudev hands out from a child is owned by the child and is never held in one of these.
#pragma once

#include <libudev.h>

#include <memory>

struct UdevUnref {
  void operator()(udev* handle) const { udev_unref(handle); }
  void operator()(udev_device* device) const { udev_device_unref(device); }
  void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevUnref>;
