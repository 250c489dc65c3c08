// Where an apply run by the system (tactora-apply@.service, at plug-in and at boot) leaves its
// outcome, since nobody reads its output: an entry in the journal with fields of its own, which
// `journalctl TACTORA_CHANGED=1` finds across a fleet, and the last outcome in the unit's state
// directory, for `tactoractl doctor`. Outside systemd the output's plain lines are the record, and
// nothing more is kept. The journal itself is behind JournalSend, so tests read the fields.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/apply_report.h"

// One journal entry, a "NAME=value" per field.
using JournalSend = std::function<void(const std::vector<std::string>& fields)>;
// The environment's variables, by name; none when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The last apply's outcome, under the state directory systemd gives the unit (STATE_DIRECTORY).
constexpr char LAST_APPLY_FILE[] = "last-apply.json";
// Where the packaged unit's state directory is, for doctor, which runs outside it.
constexpr char TACTORA_STATE_DIRECTORY[] = "/var/lib/tactora";

// MESSAGE and PRIORITY, then TACTORA_NODE, TACTORA_SERIAL, TACTORA_CHANGED (1 or 0), TACTORA_DIFF
// (the JSON object of `apply --json`), TACTORA_STATUS, and TACTORA_ERROR on failure.
std::vector<std::string> ApplyJournalFields(const ApplyResult& result);

// What keeps each apply's outcome: under systemd (JOURNAL_STREAM or INVOCATION_ID set), the
// journal entry, and the last-apply file when the unit has a STATE_DIRECTORY; otherwise nothing.
std::function<void(const ApplyResult&)> ApplyRecorder(const EnvironmentLookup& environment, JournalSend send);
