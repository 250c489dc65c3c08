// The way from the setting a controller holds to the one wanted: which fields differ and the fewest
// of restore's frames that change them, for `apply` to send with one save, or nothing at all when
// nothing differs (each save wears the controller's flash).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/restore.h"

// Only the fields given are wanted; the others stay as the controller holds them.
struct DesiredAxis {
  std::optional<std::uint16_t> scale, offset;
  std::optional<std::uint8_t> mirror;
};

struct DesiredSetting {
  std::optional<std::uint8_t> touchMode, rightClickCode, swapXY;
  DesiredAxis x, y;
};

// Every field of `setting` wanted.
DesiredSetting Wanted(const ControllerSetting& setting);

enum class SettingField {
  TouchMode,
  RightClickCode,
  SwapXY,
  XScale,
  XOffset,
  XMirror,
  YScale,
  YOffset,
  YMirror
};

// The field's name as a settings document spells it: "touch_mode", "x.scale".
std::string FieldKey(SettingField field);

// A wanted field that the controller holds otherwise: its word as read, and the value wanted.
struct FieldChange {
  SettingField field;
  std::uint16_t held;
  std::uint16_t wanted;
};

struct SettingPlan {
  std::vector<FieldChange> changes;  // in the order of SettingField
  // Touch mode, right click, swap, X, then Y, as restore sends them, but only those with a change.
  // An axis frame carries the whole axis, so the fields not wanted go back as the controller holds
  // them.
  std::vector<ReportBuffer> frames;
};

// One line per field that differs: "touch_mode: 1 → 2".
std::vector<std::string> DiffLines(const std::vector<FieldChange>& diff);

// A word is compared whole: a mirror word of 0x0101 is not the 1 wanted, although its low byte is.
SettingPlan PlanSetting(const ParameterBlock& held, const DesiredSetting& desired);
