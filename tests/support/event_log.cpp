/*
 * Every method holds the one mutex, and readers get a copy, so later additions cannot disturb what
 * they examine.
 */
#include "tests/support/event_log.h"

#include <utility>

void EventLog::Add(std::string event) {
  std::lock_guard<std::mutex> guard(mutex_);
  events_.push_back(std::move(event));
}

std::vector<std::string> EventLog::events() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return events_;
}

void EventLog::Clear() {
  std::lock_guard<std::mutex> guard(mutex_);
  events_.clear();
}
