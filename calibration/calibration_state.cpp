/*
 * Defines the calibration state that outlives each dialog, with the values it holds before the
 * first run.
 */
#include "calibration/calibration_state.h"

std::atomic<std::int32_t> g_nCalibrationState{0};
std::atomic<std::int32_t> g_bCalibrationRunning{1};
std::atomic<std::int32_t> g_bResultApplied{0};
std::atomic<std::int32_t> g_bWorkerOnDevice{0};

std::array<RawPoint, CALIBRATION_TARGETS> g_ptTargetRaw{};
std::array<RawDeviation, CALIBRATION_TARGETS> g_targetDeviation{};
AxisCalibrationPair g_newCalibration{};

// A restore whose parameter query fails sends what is kept here, at first the default scale with
// no offset or mirror.
AxisCalibrationPair g_savedCalibration{{DEFAULT_AXIS_SCALE, 0, 0}, {DEFAULT_AXIS_SCALE, 0, 0}};
std::int32_t g_nCountdown = 0;
