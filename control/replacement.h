// Changes that replace the controller's saved setting, and the way back from them. One rule holds
// for all of them, the panel's and the command line's alike: the setting the controller reported
// before the change is kept in the history first (history/setting_history.h), so that the change
// can be undone.
//
// A history that cannot be written does not stop the change: the controller works without the
// computer's disk, and a kiosk's may be read-only or full. The outcome says so instead
// (historyProblem), and each program tells it, so the loss of the way back is never silent.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "control/plan.h"
#include "control/restore.h"
#include "control/settings.h"
#include "history/setting_history.h"

// The formats the messages below are filled from, for the windows that show them translated.
extern const char* const REPLACEMENT_MESSAGE_FORMATS[3];

// The rule itself: keeps `before` in `history` under the serial number of `device`'s controller.
// Why it could not, in words; nothing when it did. No block (the controller did not report one) is
// said too: nothing can be kept then.
std::optional<std::string> KeepBeforeReplacing(const SettingHistory& history, const DeviceHandle& device,
                                               const std::optional<ParameterBlock>& before);

// `frames` and the save, once `before`, the block the controller reported, has been kept.
SettingOutcome ReplaceSavedSetting(const ControllerLink& link, const SettingHistory& history,
                                   const ParameterBlock& before, std::span<const ReportBuffer> frames);
// A whole setting put back (RestoreSetting), once what the controller holds has been kept.
SettingOutcome ReplaceWithSetting(const ControllerLink& link, const SettingHistory& history,
                                  const ControllerSetting& setting);

// What an undo puts back: the newest kept setting that differs from what the controller holds.
// Kept settings newer than it are the one the controller holds already (a change undone by hand),
// and leave the history with it.
struct UndoStep {
  KeptSetting kept;
  std::size_t taken = 0;  // the newest settings that leave the history once it is saved
  SettingPlan plan;       // from the controller's setting back to the kept one
};

struct UndoRefused {
  bool nothingKept = false;  // else the history cannot be read or its setting cannot be sent back
  std::string why;
};

// The undo for `serial`'s controller, which holds `held`; or why there is none, in words.
std::variant<UndoStep, UndoRefused> PlanUndo(const SettingHistory& history, const std::string& serial,
                                             const ParameterBlock& held);
// Sends the step's frames and the save; once saved, its settings leave the history, so that the
// next undo goes one change further back. The undo itself is not kept: the setting it replaces is
// the change being undone.
SettingOutcome Undo(const ControllerLink& link, const SettingHistory& history, const std::string& serial,
                    const UndoStep& step);
