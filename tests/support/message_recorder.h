// Stands in for the message box while alive: records what would have been shown, and on which
// thread, instead of blocking a test on a modal box.
#pragma once

#include <QString>
#include <functional>
#include <thread>
#include <vector>

#include "tests/support/recorded_message.h"
#include "ui/message_box.h"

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
