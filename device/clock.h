// Time as the link sees it. Transfers wait and pause through a Clock so that tests of the time
// rules can run on virtual time instead of sleeping.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual TimePoint Now() = 0;
  virtual void SleepFor(std::chrono::milliseconds duration) = 0;
  // Waits on `cv` with `lock` held until it is notified or `deadline` passes. May return early;
  // callers re-check their condition.
  virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                         TimePoint deadline) = 0;
};

// The process's steady clock.
Clock& SystemClock();
