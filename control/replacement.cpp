/*
 * Replaces the controller's setting after keeping the old one, and finds and sends the way back.
 * ReplaceWithSetting asks the controller for its block and passes it to ReplaceSavedSetting, which
 * keeps it and then sends. An undo takes two calls: PlanUndo chooses a kept setting and its
 * frames, then Undo sends them and shortens the history. A history that fails during a change is
 * told beside the outcome of the send; one that cannot be read for planning refuses the undo.
 */
#include "control/replacement.h"

#include "i18n/translatable.h"

//: %1 is why, in words of its own.
const char* const NOT_KEPT = TACTORA_TRANSLATE_NOOP(
    "Message", "the setting before this change was not kept, so it cannot be undone: %1");
const char* const NOT_REPORTED = TACTORA_TRANSLATE_NOOP("Message", "the controller did not report it");
const char* const NOTHING_KEPT =
    TACTORA_TRANSLATE_NOOP("Message", "nothing to undo: no setting of this controller was kept");
//: %1 is the date and time the setting was kept.
const char* const CANNOT_CARRY_BACK = TACTORA_TRANSLATE_NOOP(
    "Message", "the setting kept at %1 holds a word that the controller's requests cannot carry back");
const char* const ALL_HELD_NOW = TACTORA_TRANSLATE_NOOP(
    "Message", "nothing to undo: every kept setting is the one the controller holds now");
//: %1 is why, in words of its own.
const char* const STAYS_IN_HISTORY =
    TACTORA_TRANSLATE_NOOP("Message", "the setting put back stays in the history: %1");
// Just the messages with a %1 to fill; the others are shown as they stand. The size is also in the
// header's declaration, so both change together.
const char* const REPLACEMENT_MESSAGE_FORMATS[3] = {NOT_KEPT, CANNOT_CARRY_BACK, STAYS_IN_HISTORY};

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
  if (!before) return FillText(NOT_KEPT, {NOT_REPORTED});
  const std::optional<std::string> problem = history.Keep(SerialOf(device), *before);
  if (!problem) return std::nullopt;
  return FillText(NOT_KEPT, {*problem});
}

SettingOutcome ReplaceSavedSetting(const ControllerLink& link, const SettingHistory& history,
                                   const ParameterBlock& before, std::span<const ReportBuffer> frames) {
  // Kept and sent under one hold of the controller, so that what is kept is what was replaced.
  const SequenceGuard held(link.services, link.device);
  if (!held.held()) return Busy();
  const std::optional<std::string> notKept = KeepBeforeReplacing(history, link.device, before);
  SettingOutcome outcome = SendAndCommit(link, frames);
  // Set after the send, which returns an outcome of its own, and whatever its status: the setting
  // may be unkept even when the save succeeded.
  outcome.historyProblem = notKept.value_or("");
  return outcome;
}

SettingOutcome ReplaceWithSetting(const ControllerLink& link, const SettingHistory& history,
                                  const ControllerSetting& setting) {
  // Held from the query to the end of the send, so that the block kept is the one replaced.
  // ReplaceSavedSetting takes its own guard while this one is held, so the hold must be one that
  // its holder can take again.
  const SequenceGuard held(link.services, link.device);
  if (!held.held()) return Busy();
  SettingOutcome stop;
  const std::optional<ParameterBlock> before = QueryForSequence(link, stop);
  // Without a block there is nothing to keep, so no frame is sent.
  if (!before) return stop;
  return ReplaceSavedSetting(link, history, *before, RestoreFrames(setting));
}

std::variant<UndoStep, UndoRefused> PlanUndo(const SettingHistory& history, const std::string& serial,
                                             const ParameterBlock& held) {
  std::variant<std::vector<KeptSetting>, std::string> read = history.Read(serial);
  if (const std::string* problem = std::get_if<std::string>(&read)) return UndoRefused{false, *problem};
  const std::vector<KeptSetting>& kept = std::get<std::vector<KeptSetting>>(read);
  if (kept.empty()) return UndoRefused{true, NOTHING_KEPT};
  // The newest setting stands last, and counting from 1 makes `taken` both the distance from the
  // end and the number to drop. With A, B, C kept and C held, C is skipped at 1 and B chosen at 2,
  // so B and C leave the history.
  for (std::size_t taken = 1; taken <= kept.size(); ++taken) {
    const KeptSetting& candidate = kept[kept.size() - taken];
    if (candidate.block == held) continue;
    const std::optional<ControllerSetting> setting = SettingOf(candidate.block);
    // The search ends at the newest setting that differs, even if it cannot be sent; older ones
    // are not tried in its place.
    if (!setting) return UndoRefused{false, FillText(CANNOT_CARRY_BACK, {candidate.time})};
    return UndoStep{candidate, taken, PlanSetting(held, Wanted(*setting))};
  }
  // The flag is true here although settings are kept: it marks having nothing to undo, as opposed
  // to a failure.
  return UndoRefused{true, ALL_HELD_NOW};
}

SettingOutcome Undo(const ControllerLink& link, const SettingHistory& history, const std::string& serial,
                    const UndoStep& step) {
  // The frames hold only the differences from the block given to PlanUndo, so the step fits a
  // controller that still holds that setting.
  SettingOutcome outcome = SendAndCommit(link, step.plan.frames);
  // Entries are dropped only after the save, so an undo that fails can be planned again.
  if (outcome.status != SettingStatus::Saved) return outcome;
  // Left in, it would be skipped next time as the setting the controller holds; said all the same.
  if (const std::optional<std::string> problem = history.DropNewest(serial, step.taken))
    outcome.historyProblem = FillText(STAYS_IN_HISTORY, {*problem});
  return outcome;
}
