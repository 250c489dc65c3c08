// For the end-to-end suite: the Windows hotplug monitor, registered, for a given number of seconds;
// prints each notice it delivers as "notice 0x8000" (arrival) or "notice 0x8004" (removal).
// Usage: hotplug_watch.exe SECONDS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "device/windows/hotplug_monitor.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  HotplugMonitor monitor;
  monitor.SetRegistered(true);
  const bool started = monitor.Start([](std::uint32_t notice) {
    std::printf("notice 0x%04X\n", static_cast<unsigned>(notice));
    std::fflush(stdout);
  });
  if (!started) {
    std::printf("the monitor could not register\n");
    return 1;
  }
  std::printf("watching\n");
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return 0;
}
