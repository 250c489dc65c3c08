// What each of the controller's settings sends: which requests, in which order, where the sequence
// stops, and when the setting is committed with the save command. Qt-free, so that the panel and the
// command line send exactly the same frames for the same change.
//
// Every sequence sends its frames one after the other and stops at the first that fails: a transfer
// failure, which the link has already reported through its message sink, or a reply without the
// echo, which nobody reports. A sequence whose frames were all taken ends with the save command.
// Each holds the controller for itself from its first frame to its save (SequenceGuard); when
// another program keeps it, nothing is sent and the sequence ends Busy, unreported.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/link.h"

// The road to one open controller: the link's services, the handle and its collection's
// capabilities.
struct ControllerLink {
  const LinkServices& services;
  DeviceHandle device;
  HidCaps caps;
};

enum class SettingStatus {
  Saved,             // every frame was taken and the save command echoed
  SaveFailed,        // every frame was taken, but the save command was not
  FrameFailed,       // `failedCommand`'s frame was not taken; nothing after it went out
  NoParameterBlock,  // the query was answered with something other than a parameter block
  Busy,              // another program kept the controller; nothing was sent
};

struct SettingOutcome {
  SettingStatus status = SettingStatus::Saved;
  std::uint8_t failedCommand = 0;  // with FrameFailed
  // The setting frames the sequence set out to send, whether or not they all went: what was asked of
  // the controller. Empty when it stopped before them.
  std::vector<ReportBuffer> requested;
  // What went wrong with the history on the way, in words: the setting before the change could not
  // be kept, or an undone one not taken out. The change itself is as `status` says.
  std::string historyProblem;
  bool applied() const { return status == SettingStatus::Saved || status == SettingStatus::SaveFailed; }
};

// The rule every sequence follows: `frames` in order, stopping at the first that is not taken; once
// all are, `applied` runs and the save goes out.
SettingOutcome SendAndCommit(const ControllerLink& link, std::span<const ReportBuffer> frames,
                             const std::function<void()>& applied = {});

enum class Axis { X, Y };

// The answer to the parameter query. `answered` is false when the transaction failed or another
// program kept the controller (`busy`); `block` is empty when the reply was not a parameter block.
struct ParameterQuery {
  bool answered = false;
  std::optional<ParameterBlock> block;
  bool busy = false;
};
ParameterQuery QueryParameters(const ControllerLink& link);
// The parameter block a sequence works from; none, with the outcome to stop with in `stop`, when it
// cannot be had.
std::optional<ParameterBlock> QueryForSequence(const ControllerLink& link, SettingOutcome& stop);

// `touchMode`'s low byte goes out: 0 Mouse, 1 Touch Screen, 2 Auto.
SettingOutcome SetTouchMode(const ControllerLink& link, std::int32_t touchMode);
// Right click on, with the delay at slider position `delayPosition`. `applied` runs once the
// controller has taken the frame, before the save.
SettingOutcome EnableRightClick(const ControllerLink& link, int delayPosition,
                                const std::function<void()>& applied = {});
SettingOutcome DisableRightClick(const ControllerLink& link, const std::function<void()>& applied = {});
// A new delay goes out as right click switched on with it: the controller keeps no delay while
// right click is off.
SettingOutcome SetRightClickDelay(const ControllerLink& link, int delayPosition);
// Keeps the axis's scale and offset as the controller reports them and sends them back with the
// new mirror flag.
SettingOutcome SetMirror(const ControllerLink& link, Axis axis, bool mirrored);
SettingOutcome SetSwapXY(const ControllerLink& link, bool swapped);
class SettingHistory;

// Both axes back to the default scale and no offset, each keeping the mirror state the controller
// reports (the low byte of its mirror word). What it reported is kept in `history` first.
SettingOutcome ResetCalibration(const ControllerLink& link, const SettingHistory& history);
