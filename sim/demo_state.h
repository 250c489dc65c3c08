// A demo controller's non-volatile memory kept in a file (`--demo-state FILE`), so that a setting
// saved in one run of either program is there in the next. What the file holds is in
// sim/demo_state_format.h; to see it in words: tactoractl --demo-state FILE info.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "device/protocol.h"
#include "sim/controller.h"

// Why a demo state file cannot serve as the controller's memory. The file stands in for the
// controller's non-volatile memory: failing to read or write it is the device's I/O failing.
struct DemoStateError {
  enum class Kind {
    IoFailed,  // it exists but cannot be read, or cannot be written at a save
    NotAFile,  // a directory, a device, a FIFO ...: refused before it is read
    Corrupt,   // it was read, but holds no retained setting, or is larger than any state
  };
  Kind kind;
  std::string message;  // names the file and says what is wrong with it
  // What either program exits with, as sysexits.h numbers it: EX_DATAERR, EX_NOINPUT or EX_IOERR.
  int exitStatus() const;
};

// Makes `stateFile` the controller's non-volatile memory: the setting retained there becomes the
// controller's, if the file exists, and every save the controller executes replaces the file
// whole (written beside it, then renamed over it). Returns the error when the file exists but
// cannot be used, and leaves the controller as it was; a save that cannot be written goes to
// `saveFailed`, from whichever thread sent the save.
std::optional<DemoStateError> KeepRetainedSettingIn(SimController& controller,
                                                    const std::filesystem::path& stateFile,
                                                    std::function<void(const DemoStateError&)> saveFailed);
