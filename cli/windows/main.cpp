// tactoractl on Windows: the HID class's controllers, and nothing of udev, the journal or the
// desktop's input calibration, which Windows does not have; doctor leaves those checks out.
#include <iostream>

#include "cli/command_line.h"
#include "device/platform_backend.h"

int main(int argc, char** argv) {
  const CliEnvironment environment{std::cin, std::cout, std::cerr, SystemClock(), MakePlatformBackend};
  return RunTactoractl({argv, argv + argc}, environment);
}
