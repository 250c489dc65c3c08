// Stands in for the message box while alive: records what would have been shown, and on which
// thread, instead of blocking a test on a modal box.
#pragma once

#include <QString>
#include <string>
#include <thread>
#include <vector>

#include "ui/message_box.h"

struct RecordedMessage {
  std::string text;
  MessageIcon icon;
  bool operator==(const RecordedMessage&) const = default;
};

void PrintTo(const RecordedMessage& message, std::ostream* out);

class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<RecordedMessage>& messages() const { return messages_; }
  const std::vector<std::thread::id>& threads() const { return threads_; }
  void Clear() { messages_.clear(), threads_.clear(); }
  // Runs inside the stand-in box, after the message has been recorded.
  void OnShow(std::function<void()> action) { onShow_ = std::move(action); }

 private:
  MessageBoxFunction previous_;
  std::vector<RecordedMessage> messages_;
  std::vector<std::thread::id> threads_;
  std::function<void()> onShow_;
};

// The four transfer messages, as the link words them.
inline const RecordedMessage WRITE_FAILED{"Can't write to the device. \"DEVICE_TRANSFER_FAILED\"",
                                          MessageIcon::Warning};
inline const RecordedMessage WRITE_TIMEOUT{"Can't write to the device. \"DEVICE_TRANSFER_TIMEOUT\"",
                                           MessageIcon::Warning};
inline const RecordedMessage READ_FAILED{"Can't read from the device. \"DEVICE_TRANSFER_FAILED\"",
                                         MessageIcon::Warning};
inline const RecordedMessage READ_TIMEOUT{"Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\"",
                                          MessageIcon::Warning};
