/*
 * Turns an apply's outcome into one line of JSON, and strips the program's name from the messages
 * kept along the way, so that they can serve as that JSON's error text.
 */
#include "cli/apply_report.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/settings_document.h"

namespace {

using Json = nlohmann::ordered_json;

Json OrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace

std::string ApplyJson(const ApplyResult& result) {
  Json diff = Json::object();
  for (const FieldChange& change : result.diff)
    diff[FieldKey(change.field)] = {{"old", change.held}, {"new", change.wanted}};
  Json document = {{"changed", result.changed},
                   {"diff", diff},
                   {"serial", OrNull(result.serial)},
                   {"node", OrNull(result.node)}};
  // The error text decides, not the status: a --check that finds changes exits nonzero without an
  // error, and gets neither key.
  if (!result.error.empty()) {
    document["error"] = result.error;
    document["status"] = result.status;
  }
  return document.dump();
}

std::string WithoutProgramName(const std::string& told, const std::string& program) {
  const std::string prefix = program + ": ";
  std::istringstream lines(told);
  std::string text, line;
  // With program "p", "p: a\n  b\n" becomes "a\n  b": unprefixed lines stay whole.
  while (std::getline(lines, line)) {
    if (line.starts_with(prefix)) line.erase(0, prefix.size());
    text += (text.empty() ? "" : "\n") + line;
  }
  return text;
}
