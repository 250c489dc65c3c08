// A message box as a test records it instead of showing it, and the four transfer messages as the
// link words them. Free of Qt, so that the device tests and the widget tests share them.
#pragma once

#include <ostream>
#include <string>

#include "device/link.h"

struct RecordedMessage {
  std::string text;
  MessageIcon icon;
  bool operator==(const RecordedMessage&) const = default;
};

void PrintTo(const RecordedMessage& message, std::ostream* out);

inline const RecordedMessage WRITE_FAILED{"Can't write to the device. \"DEVICE_TRANSFER_FAILED\"",
                                          MessageIcon::Warning};
inline const RecordedMessage WRITE_TIMEOUT{"Can't write to the device. \"DEVICE_TRANSFER_TIMEOUT\"",
                                           MessageIcon::Warning};
inline const RecordedMessage READ_FAILED{"Can't read from the device. \"DEVICE_TRANSFER_FAILED\"",
                                         MessageIcon::Warning};
inline const RecordedMessage READ_TIMEOUT{"Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\"",
                                          MessageIcon::Warning};
