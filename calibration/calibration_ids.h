// Identifiers and periods that the sampling worker and the calibration dialog share. Pure: no Qt.
#pragma once

#include <chrono>
#include <cstdint>

// Hold reports averaged into one raw position per target.
constexpr std::uint32_t SAMPLES_PER_TARGET = 120;

// Buttons of the calibration dialog. The Exit button carries the dialog's cancel identifier, so
// every cancel command reaches the same handler.
constexpr int IDCANCEL = 2;
constexpr int IDC_SAVE = 1011;

// Timers of the calibration dialog, by identifier, and their periods.
constexpr int TIMER_DEVICE_WATCH = 1000;
constexpr int TIMER_COUNTDOWN = 2000;
constexpr int TIMER_CLOSE_AFTER_FAILURE = 3000;
// Leaves a run that nobody touches while its targets are taken, so that a touch-only screen is
// never held in calibration mode for good.
constexpr int TIMER_NO_TOUCH = 4000;
constexpr std::chrono::milliseconds DEVICE_WATCH_PERIOD{5000};
constexpr std::chrono::milliseconds COUNTDOWN_PERIOD{1000};
constexpr std::chrono::milliseconds CLOSE_AFTER_FAILURE_PERIOD{100};
constexpr std::chrono::milliseconds NO_TOUCH_PERIOD{1000};
// How long a run waits for a target to be completed, and how much of it the screen counts down.
constexpr std::chrono::seconds NO_TOUCH_LIMIT{60};
constexpr std::chrono::seconds NO_TOUCH_WARNING{10};
