// tactoractl on Windows: the HID class's controllers, and nothing of udev, the journal or the
// desktop's input calibration, which Windows does not have; doctor leaves those checks out.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "cli/command_line.h"
#include "device/platform_backend.h"

namespace {

// What a user keeps on Windows goes in their local application data, which does not roam.
std::optional<std::filesystem::path> HistoryFolder() {
  const char* local = std::getenv("LOCALAPPDATA");
  if (!local || !std::filesystem::path(local).is_absolute()) return std::nullopt;
  return std::filesystem::path(local) / "tactora";
}

}  // namespace

int main(int argc, char** argv) {
  CliEnvironment environment{std::cin, std::cout, std::cerr, SystemClock(), MakePlatformBackend};
  environment.historyFolder = HistoryFolder();
  return RunTactoractl({argv, argv + argc}, environment);
}
