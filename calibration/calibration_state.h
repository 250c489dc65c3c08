// Process-wide calibration state shared by the calibration dialog (UI thread) and the sampling
// worker. The four flags cross threads without a lock, so they are atomics with sequentially
// consistent loads and stores; the rest belongs to one thread each. Values persist between runs.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "calibration/solver.h"
#include "device/protocol.h"

// The state layout: target k (0..3) owns STATES_PER_TARGET states, k * STATES_PER_TARGET + phase,
// and the state after the last target's release is CALIBRATION_FINAL_STATE.
constexpr std::int32_t STATES_PER_TARGET = 3;
enum TargetPhase : std::int32_t { AWAITING_TOUCH = 0, SAMPLING = 1, AWAITING_RELEASE = 2 };
constexpr std::int32_t CALIBRATION_TARGETS = 4;
constexpr std::int32_t CALIBRATION_FINAL_STATE = CALIBRATION_TARGETS * STATES_PER_TARGET;

// The standard deviation of one target's raw X and raw Y readings.
struct RawDeviation {
  double x = 0;
  double y = 0;
};

struct AxisCalibrationPair {
  AxisCalibration x;
  AxisCalibration y;
};

// 0..12: target k (1..4) owns 3(k-1) waiting, 3(k-1)+1 touched, 3(k-1)+2 gathered; 12 all done.
extern std::atomic<std::int32_t> g_nCalibrationState;
// Cleared by the dialog to make the worker return.
extern std::atomic<std::int32_t> g_bCalibrationRunning;
// Set by the worker just before it sends a new result; tells the Exit handler to restore.
extern std::atomic<std::int32_t> g_bResultApplied;
// Set by the worker while it may use the device: from its start to its return, except while it
// waits for its message box. What an end of the process without the windows waits for.
extern std::atomic<std::int32_t> g_bWorkerOnDevice;

// Worker only: one averaged raw point per finished target, the spread of its readings, and the
// last solve. The dialog reads them once the state has reached CALIBRATION_FINAL_STATE.
extern std::array<RawPoint, CALIBRATION_TARGETS> g_ptTargetRaw;
extern std::array<RawDeviation, CALIBRATION_TARGETS> g_targetDeviation;
extern AxisCalibrationPair g_newCalibration;

// UI thread only: what the Exit handler restores (mirror holds the reply's whole 16-bit word), and
// the seconds left before an unsaved result is discarded.
extern AxisCalibrationPair g_savedCalibration;
extern std::int32_t g_nCountdown;
