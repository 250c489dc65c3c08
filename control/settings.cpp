/*
 * Builds the request frames for a change of setting, sends them to the controller and reports the
 * result as a SettingOutcome. Simple settings pass one packet through ApplyAndCommit to
 * SendAndCommit, which sends, runs the callback and saves. Mirror and reset first query the
 * parameter block and build their frames from it, so they hold the controller around the whole
 * run. The functions they call take the hold again, which works because SequenceGuard counts its
 * depth per open device.
 */
#include "control/settings.h"

#include "control/replacement.h"

namespace {

// One frame of a sequence, written with the length its command takes; true when it was taken.
bool Send(const ControllerLink& link, const ReportBuffer& request, ReportBuffer& reply) {
  // A failed transaction can leave the buffer untouched, so clearing it keeps an earlier answer
  // from passing for this one.
  reply.fill(0);
  return SendRequest(link.services, link.device, link.caps, request, reply);
}

bool Send(const ControllerLink& link, const ReportBuffer& request) {
  ReportBuffer reply{};
  return Send(link, request, reply);
}

SettingOutcome Stopped(SettingStatus status, std::uint8_t failedCommand = 0) {
  SettingOutcome outcome;
  outcome.status = status;
  outcome.failedCommand = failedCommand;
  return outcome;
}

SettingOutcome FrameFailed(std::uint8_t command) { return Stopped(SettingStatus::FrameFailed, command); }

// Runs `sequence` with the controller held for it; Busy when another program keeps it.
template <typename Sequence>
SettingOutcome Held(const ControllerLink& link, Sequence sequence) {
  // The outcome is made before the guard goes, so the hold covers the save too. In a mirror change
  // the depth goes to 1 here, 2 for the query, back to 1, 2 for the send, and the lock is released
  // at 0.
  const SequenceGuard guard(link.services, link.device);
  if (!guard.held()) return Stopped(SettingStatus::Busy);
  return sequence();
}

// One setting frame, then the save.
SettingOutcome ApplyAndCommit(const ControllerLink& link, const ReportBuffer& request,
                              const std::function<void()>& applied = {}) {
  return SendAndCommit(link, {&request, 1}, applied);
}

// The mirror and reset sequences work from the block they query, so the controller is held from
// the query on.
SettingOutcome MirrorHeld(const ControllerLink& link, Axis axis, bool mirrored) {
  SettingOutcome stop;
  const std::optional<ParameterBlock> block = QueryForSequence(link, stop);
  if (!block) return stop;
  const bool x = axis == Axis::X;
  // Mirroring X with a reported scale of 900 and offset of 12 sends 900, 12 and 1.
  const AxisCalibration calibration{x ? block->xScale : block->yScale, x ? block->xOffset : block->yOffset,
                                    mirrored ? 1 : 0};
  return ApplyAndCommit(
      link, BuildAxisCalibrationPacket(x ? CMD_SET_X_CALIBRATION : CMD_SET_Y_CALIBRATION, calibration));
}

SettingOutcome ResetHeld(const ControllerLink& link, const SettingHistory& history) {
  SettingOutcome stop;
  const std::optional<ParameterBlock> block = QueryForSequence(link, stop);
  if (!block) return stop;
  // Both frames are built from the same reply before either can change what the controller
  // reports.
  const ReportBuffer frames[] = {
      BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {DEFAULT_AXIS_SCALE, 0, LowByte(block->xMirror)}),
      BuildAxisCalibrationPacket(CMD_SET_Y_CALIBRATION, {DEFAULT_AXIS_SCALE, 0, LowByte(block->yMirror)}),
  };
  return ReplaceSavedSetting(link, history, *block, frames);
}

}  // namespace

SettingOutcome SendAndCommit(const ControllerLink& link, std::span<const ReportBuffer> frames,
                             const std::function<void()>& applied) {
  return Held(link, [&] {
    SettingOutcome outcome;
    // Copied before the first send, so a failure midway still leaves the full list of what was
    // asked.
    outcome.requested.assign(frames.begin(), frames.end());
    for (const ReportBuffer& frame : frames) {
      if (!Send(link, frame)) {
        outcome.status = SettingStatus::FrameFailed;
        outcome.failedCommand = frame[1];
        return outcome;
      }
    }
    // Skipped when a frame fails, but already run when the save then fails.
    if (applied) applied();
    outcome.status =
        SendSaveCommand(link.services, link.device) ? SettingStatus::Saved : SettingStatus::SaveFailed;
    return outcome;
  });
}

std::optional<ParameterBlock> QueryForSequence(const ControllerLink& link, SettingOutcome& stop) {
  const ParameterQuery query = QueryParameters(link);
  // Busy is tested first because a busy query also has `answered` false and would otherwise be
  // reported as a failed frame. With a block in hand, `stop` is left as it was.
  if (query.busy)
    stop = Stopped(SettingStatus::Busy);
  else if (!query.answered)
    stop = FrameFailed(CMD_QUERY_PARAMETERS);
  else if (!query.block)
    stop = Stopped(SettingStatus::NoParameterBlock);
  return query.block;
}

ParameterQuery QueryParameters(const ControllerLink& link) {
  const SequenceGuard guard(link.services, link.device);
  if (!guard.held()) return {false, std::nullopt, true};
  ReportBuffer reply{};
  if (!Send(link, BuildCommandPacket(CMD_QUERY_PARAMETERS), reply)) return {};
  return {true, DecodeParameterBlock(reply)};
}

SettingOutcome SetTouchMode(const ControllerLink& link, std::int32_t touchMode) {
  // A value of 258 (0x102) goes out as 2.
  return ApplyAndCommit(link, BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, LowByte(touchMode)));
}

SettingOutcome EnableRightClick(const ControllerLink& link, int delayPosition,
                                const std::function<void()>& applied) {
  return ApplyAndCommit(
      link, BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(delayPosition)), applied);
}

SettingOutcome DisableRightClick(const ControllerLink& link, const std::function<void()>& applied) {
  return ApplyAndCommit(link, BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK), applied);
}

SettingOutcome SetRightClickDelay(const ControllerLink& link, int delayPosition) {
  return EnableRightClick(link, delayPosition);
}

SettingOutcome SetMirror(const ControllerLink& link, Axis axis, bool mirrored) {
  return Held(link, [&] { return MirrorHeld(link, axis, mirrored); });
}

SettingOutcome SetSwapXY(const ControllerLink& link, bool swapped) {
  return ApplyAndCommit(link, BuildSwapPacket(swapped));
}

SettingOutcome ResetCalibration(const ControllerLink& link, const SettingHistory& history) {
  // If the controller is busy here, ResetHeld never runs, so neither the query nor the history is
  // touched.
  return Held(link, [&] { return ResetHeld(link, history); });
}
