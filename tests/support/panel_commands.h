// Every command the panel sends, as one table: each frame sequence a setting sends, and the
// calibration's start. Both link layers run it with the controller's queue full of touches. Like the
// cases of every test file, the table lives in the including file's unnumbered namespace.
#pragma once

#include <functional>
#include <vector>

#include "control/settings.h"
#include "history/setting_history.h"
#include "tests/support/case_name.h"

namespace {

struct PanelCommandCase {
  const char* name;
  // True when the whole sequence went through and, where the setting has one, its save echoed.
  std::function<bool(const ControllerLink&)> send;
};

bool Saved(const SettingOutcome& outcome) { return outcome.status == SettingStatus::Saved; }

std::vector<PanelCommandCase> PanelCommands() {
  return {
      {"refresh", [](auto& l) { return QueryParameters(l).block.has_value(); }},
      {"touchModeMouse", [](auto& l) { return Saved(SetTouchMode(l, TOUCH_MODE_MOUSE)); }},
      {"touchModeAuto", [](auto& l) { return Saved(SetTouchMode(l, TOUCH_MODE_AUTO)); }},
      {"rightClickOn", [](auto& l) { return Saved(EnableRightClick(l, 30)); }},
      {"rightClickOff", [](auto& l) { return Saved(DisableRightClick(l)); }},
      {"rightClickDelay", [](auto& l) { return Saved(SetRightClickDelay(l, 80)); }},
      {"mirrorX", [](auto& l) { return Saved(SetMirror(l, Axis::X, true)); }},
      {"mirrorY", [](auto& l) { return Saved(SetMirror(l, Axis::Y, true)); }},
      {"swap", [](auto& l) { return Saved(SetSwapXY(l, true)); }},
      {"reset", [](auto& l) { return Saved(ResetCalibration(l, SettingHistory(std::nullopt))); }},
      {"enterCalibration",
       [](auto& l) {
         ReportBuffer reply{};
         return SendRequest(l.services, l.device, l.caps, BuildCommandPacket(CMD_ENTER_CALIBRATION), reply);
       }},
  };
}

// Requests that follow one another, each with its own command byte: a reply read by the wrong one
// shows as a missing echo.
[[maybe_unused]] std::vector<ReportBuffer> DifferentRequests() {
  return {BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1),
          BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, TOUCH_MODE_AUTO),
          BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(20)),
          BuildCommandPacket(CMD_QUERY_PARAMETERS), BuildCommandPacket(CMD_SAVE_PARAMETERS)};
}

}  // namespace
