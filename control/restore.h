// Putting a whole setting back into the controller, as a backup holds it, and saving it once.
//
// The setting is carried field by field as the frames carry it, so that a setting read from a
// controller and put back leaves its parameter block as it was, byte for byte: the mirror, swap and
// touch-mode words go out as one byte each, the right-click code as read (0 is right click off).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "control/settings.h"

struct AxisSetting {
  std::uint16_t scale = 0;
  std::uint16_t offset = 0;
  std::uint8_t mirror = 0;
};

// The field types are the limits: a parameter block word beyond them cannot be sent back as it was.
struct ControllerSetting {
  std::uint8_t touchMode = 0;
  std::uint8_t rightClickCode = 0;  // 0: right click off; otherwise the delay code
  std::uint8_t swapXY = 0;
  AxisSetting x, y;
};

// The frame that puts each field back as the setting carries it; restore and apply send the same.
ReportBuffer TouchModeFrame(std::uint8_t touchMode);
// A code of 0 goes out as right click off, the controller's own command for it.
ReportBuffer RightClickFrame(std::uint8_t code);
ReportBuffer SwapFrame(std::uint8_t swapXY);
ReportBuffer AxisFrame(Axis axis, const AxisSetting& setting);

// The setting a parameter block holds, when every word fits the frame that carries it back; none
// when one does not (a touch mode of 300 cannot be sent as it was read).
std::optional<ControllerSetting> SettingOf(const ParameterBlock& block);

// Touch mode, right click, swap, X and Y calibration, in this order: the whole setting.
std::vector<ReportBuffer> RestoreFrames(const ControllerSetting& setting);
// Sends touch mode, right click, swap, X and Y calibration, in this order, then the save. Stops at
// the first frame that is not taken, before the save: the controller keeps the setting it had
// retained, and `failedCommand` says which step it was.
SettingOutcome RestoreSetting(const ControllerLink& link, const ControllerSetting& setting);
