// Whether this process runs under umockdev-wrapper, whose testbeds libudev then sees in place of
// the machine's devices.
#pragma once

#include <dlfcn.h>

#include <cstring>

// Whether umockdev's preload library stands between us and the C library. (umockdev_in_mock_
// environment() asks from inside libumockdev, where it can miss it.)
inline bool UnderUmockdevWrapper() {
  Dl_info info{};
  void* open = dlsym(RTLD_DEFAULT, "open");
  return open && dladdr(open, &info) && info.dli_fname && std::strstr(info.dli_fname, "libumockdev-preload");
}
