// Virtual time for tests: sleeping and waiting move the clock forward at once, so the time rules
// of the link can be checked to the millisecond without waiting for them.
#pragma once

#include <atomic>

#include "device/clock.h"

class FakeClock final : public Clock {
 public:
  TimePoint Now() override { return TimePoint(std::chrono::nanoseconds(nanos_.load())); }
  void SleepFor(std::chrono::milliseconds duration) override { nanos_ += Nanos(duration); }
  void WaitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, TimePoint deadline) override {
    // Several threads may wait at once: time only ever moves forward.
    const std::int64_t target = deadline.time_since_epoch().count();
    std::int64_t now = nanos_.load();
    while (now < target && !nanos_.compare_exchange_weak(now, target)) {
    }
  }
  std::chrono::milliseconds Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(nanos_.load()));
  }

 private:
  static std::int64_t Nanos(std::chrono::milliseconds d) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  }
  std::atomic<std::int64_t> nanos_{0};
};
