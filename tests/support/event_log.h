// What the code under test asked of its surroundings, in order, as short texts ("repaint 3",
// "enable 1011", "write 53 ..."). The worker's thread and the test's thread both add to it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class EventLog {
 public:
  void Add(std::string event);
  std::vector<std::string> events() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};
