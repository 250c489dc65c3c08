#include <iostream>

#include "cli/command_line.h"
#include "device/linux/hidraw_backend.h"

int main(int argc, char** argv) {
  const CliEnvironment environment{std::cin, std::cout, std::cerr, SystemClock(),
                                   [] { return MakeHidrawBackend(); }};
  return RunTactoractl({argv, argv + argc}, environment);
}
