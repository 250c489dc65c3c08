/*
 * Records the outcome of applying settings when run as a service: as journal fields, and as JSON
 * in the state directory if there is one. ApplyRecorder reads the environment once and returns a
 * function that carries its own sender and directory, so it can outlive the arguments. Each call
 * builds the fields afresh from the result it is given.
 */
#include "cli/apply_journal.h"

#include <nlohmann/json.hpp>

#include "cli/settings_document.h"
#include "files/replace_file.h"

namespace {

// syslog's levels, as the journal takes them.
constexpr int PRIORITY_ERROR = 3;
constexpr int PRIORITY_INFO = 6;

bool Failed(const ApplyResult& result) { return !result.error.empty(); }

std::string Message(const ApplyResult& result) {
  const std::string where = result.node.value_or("no controller") +
                            (result.serial ? " (serial " + *result.serial + ")" : std::string());
  // Failure is tested before the changed flag, so a result with both reads as failed, in line with
  // its priority.
  if (Failed(result)) return "apply failed on " + where + ": " + result.error;
  if (!result.changed) return "apply: " + where + " already holds the site's setting";
  std::string fields;
  for (const FieldChange& change : result.diff)
    fields += (fields.empty() ? "" : ", ") + FieldKey(change.field);
  return "apply: changed " + fields + " on " + where;
}

bool UnderSystemd(const EnvironmentLookup& environment) {
  return environment("JOURNAL_STREAM") || environment("INVOCATION_ID");
}

}  // namespace

std::vector<std::string> ApplyJournalFields(const ApplyResult& result) {
  // The diff is taken from the same JSON that goes to the state file, so the two agree; dump
  // without an indent keeps it on one line.
  std::vector<std::string> fields = {
      "MESSAGE=" + Message(result),
      "PRIORITY=" + std::to_string(Failed(result) ? PRIORITY_ERROR : PRIORITY_INFO),
      "TACTORA_NODE=" + result.node.value_or(""),
      "TACTORA_SERIAL=" + result.serial.value_or(""),
      std::string("TACTORA_CHANGED=") + (result.changed ? "1" : "0"),
      "TACTORA_DIFF=" + nlohmann::ordered_json::parse(ApplyJson(result)).at("diff").dump(),
      "TACTORA_STATUS=" + std::to_string(result.status),
  };
  // Present only on failure, unlike the node and serial fields, which are sent empty when unknown.
  if (Failed(result)) fields.push_back("TACTORA_ERROR=" + result.error);
  return fields;
}

std::function<void(const ApplyResult&)> ApplyRecorder(const EnvironmentLookup& environment,
                                                      JournalSend send) {
  // The function returned here is empty, and calling it would throw, so the caller has to test it
  // first.
  if (!UnderSystemd(environment)) return {};
  const std::optional<std::string> state = environment("STATE_DIRECTORY");
  return [send = std::move(send), state](const ApplyResult& result) {
    send(ApplyJournalFields(result));
    // Best effort: the journal already holds the outcome, and doctor says when the file is missing.
    if (state) ReplaceFile(std::filesystem::path(*state) / LAST_APPLY_FILE, ApplyJson(result) + "\n");
  };
}
