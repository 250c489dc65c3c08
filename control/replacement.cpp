#include "control/replacement.h"

namespace {

std::string SerialOf(const DeviceHandle& device) { return ReadSerialNumber(device).value_or(""); }

SettingOutcome Busy() {
  SettingOutcome outcome;
  outcome.status = SettingStatus::Busy;
  return outcome;
}

}  // namespace

std::optional<std::string> KeepBeforeReplacing(const SettingHistory& history, const DeviceHandle& device,
                                               const std::optional<ParameterBlock>& before) {
  const std::string lost = "the setting before this change was not kept, so it cannot be undone: ";
  if (!before) return lost + "the controller did not report it";
  const std::optional<std::string> problem = history.Keep(SerialOf(device), *before);
  if (!problem) return std::nullopt;
  return lost + *problem;
}

SettingOutcome ReplaceSavedSetting(const ControllerLink& link, const SettingHistory& history,
                                   const ParameterBlock& before, std::span<const ReportBuffer> frames) {
  // Kept and sent under one hold of the controller, so that what is kept is what was replaced.
  const SequenceGuard held(link.services, link.device);
  if (!held.held()) return Busy();
  const std::optional<std::string> notKept = KeepBeforeReplacing(history, link.device, before);
  SettingOutcome outcome = SendAndCommit(link, frames);
  outcome.historyProblem = notKept.value_or("");
  return outcome;
}

SettingOutcome ReplaceWithSetting(const ControllerLink& link, const SettingHistory& history,
                                  const ControllerSetting& setting) {
  const SequenceGuard held(link.services, link.device);
  if (!held.held()) return Busy();
  SettingOutcome stop;
  const std::optional<ParameterBlock> before = QueryForSequence(link, stop);
  if (!before) return stop;
  return ReplaceSavedSetting(link, history, *before, RestoreFrames(setting));
}

std::variant<UndoStep, UndoRefused> PlanUndo(const SettingHistory& history, const std::string& serial,
                                             const ParameterBlock& held) {
  std::variant<std::vector<KeptSetting>, std::string> read = history.Read(serial);
  if (const std::string* problem = std::get_if<std::string>(&read)) return UndoRefused{false, *problem};
  const std::vector<KeptSetting>& kept = std::get<std::vector<KeptSetting>>(read);
  if (kept.empty()) return UndoRefused{true, "nothing to undo: no setting of this controller was kept"};
  for (std::size_t taken = 1; taken <= kept.size(); ++taken) {
    const KeptSetting& candidate = kept[kept.size() - taken];
    if (candidate.block == held) continue;
    const std::optional<ControllerSetting> setting = SettingOf(candidate.block);
    if (!setting)
      return UndoRefused{false, "the setting kept at " + candidate.time +
                                    " holds a word that the controller's requests cannot carry back"};
    return UndoStep{candidate, taken, PlanSetting(held, Wanted(*setting))};
  }
  return UndoRefused{true, "nothing to undo: every kept setting is the one the controller holds now"};
}

SettingOutcome Undo(const ControllerLink& link, const SettingHistory& history, const std::string& serial,
                    const UndoStep& step) {
  SettingOutcome outcome = SendAndCommit(link, step.plan.frames);
  if (outcome.status != SettingStatus::Saved) return outcome;
  // Left in, it would be skipped next time as the setting the controller holds; said all the same.
  if (const std::optional<std::string> problem = history.DropNewest(serial, step.taken))
    outcome.historyProblem = "the setting put back stays in the history: " + *problem;
  return outcome;
}
