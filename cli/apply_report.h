// What `apply` found and did, told three ways from one record: lines for a terminal, the JSON object
// that scripts and the Ansible module read, and (see apply_journal.h) the journal's fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "control/plan.h"

struct ApplyResult {
  int status = 0;  // the exit status
  // The controller was changed; with --check, it would have been.
  bool changed = false;
  std::vector<FieldChange> diff;
  std::optional<std::string> serial;
  std::optional<std::string> node;  // as enumeration lists it
  // With a failure: the messages that told it, without the program's name before each line.
  std::string error;
};

// One line of JSON, the contract the man page describes:
//   {"changed": true, "diff": {"touch_mode": {"old": 1, "new": 2}}, "serial": "TC-…", "node": "/dev/hidraw3"}
// with "error" and "status" after them when the apply failed. A serial or node not known is null.
std::string ApplyJson(const ApplyResult& result);

// The messages a command told on its way, as one text for the "error" field.
std::string WithoutProgramName(const std::string& told, const std::string& program);
