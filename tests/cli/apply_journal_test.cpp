// What an apply run by systemd leaves behind: the journal's fields, and the last outcome for doctor;
// outside systemd, nothing but its output.
#include "cli/apply_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/case_name.h"

namespace {

using Variables = std::map<std::string, std::string>;

// The lookup holds its own copy of the map, so it still answers after the caller's variables are
// gone. A name that is not in the map gives nullopt, as an unset variable would, which keeps it
// apart from one set to empty text.
EnvironmentLookup Lookup(const Variables& variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// Status and error keep their defaults: the expected fields show TACTORA_STATUS=0, and
// TACTORA_ERROR does not appear at all.
ApplyResult Changed() {
  ApplyResult result;
  result.changed = true;
  result.diff = {{SettingField::TouchMode, 1, 2}, {SettingField::XMirror, 0, 1}};
  result.serial = "TC-4070-000123";
  result.node = "/dev/hidraw3";
  return result;
}

// Serial, diff and changed stay unset, so the fields must still be written for them, as an empty
// serial, {} and 0. The failure also moves PRIORITY from 6 to 3.
ApplyResult Failed() {
  ApplyResult result;
  result.status = 74;
  result.node = "/dev/hidraw3";
  result.error = "the controller did not answer the parameter query. Check its connection and try again.";
  return result;
}

struct FieldsCase {
  const char* name;
  ApplyResult result;
  std::vector<std::string> fields;
};

class JournalFields : public testing::TestWithParam<FieldsCase> {};

TEST_P(JournalFields, SayWhatTheApplyFoundAndDid) {
  // The whole list is compared, so the order of the fields counts and an extra field fails the
  // case.
  EXPECT_EQ(ApplyJournalFields(GetParam().result), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Apply, JournalFields,
    testing::Values(
        FieldsCase{
            "Changed",
            Changed(),
            {"MESSAGE=apply: changed touch_mode, x.mirror on /dev/hidraw3 (serial TC-4070-000123)",
             "PRIORITY=6", "TACTORA_NODE=/dev/hidraw3", "TACTORA_SERIAL=TC-4070-000123", "TACTORA_CHANGED=1",
             R"(TACTORA_DIFF={"touch_mode":{"old":1,"new":2},"x.mirror":{"old":0,"new":1}})",
             "TACTORA_STATUS=0"}},
        FieldsCase{
            "Failed",
            Failed(),
            {"MESSAGE=apply failed on /dev/hidraw3: the controller did not answer the parameter query. Check "
             "its "
             "connection and try again.",
             "PRIORITY=3", "TACTORA_NODE=/dev/hidraw3", "TACTORA_SERIAL=", "TACTORA_CHANGED=0",
             "TACTORA_DIFF={}", "TACTORA_STATUS=74",
             "TACTORA_ERROR=the controller did not answer the parameter query. Check its connection and try "
             "again."}}),
    CaseName());

struct RecorderCase {
  const char* name;
  Variables variables;
  bool journal;
};

class Recorder : public testing::TestWithParam<RecorderCase> {};

TEST_P(Recorder, KeepsTheOutcomeOnlyUnderSystemd) {
  const std::filesystem::path state = std::filesystem::path(testing::TempDir()) / "tactora-state";
  // The folder has the same name in each case, so a file kept by an earlier one has to go or it
  // could pass for this one's.
  std::filesystem::remove_all(state);
  std::filesystem::create_directories(state);
  Variables variables = GetParam().variables;
  // STATE_DIRECTORY is set in each case, the terminal's too, so only JOURNAL_STREAM or
  // INVOCATION_ID can make the difference between a recorder and none.
  variables["STATE_DIRECTORY"] = state.string();
  std::vector<std::vector<std::string>> sent;
  const auto record = ApplyRecorder(
      Lookup(variables), [&sent](const std::vector<std::string>& fields) { sent.push_back(fields); });
  // Outside systemd the recorder is empty and must not be called. The assertion ends the test if
  // one was expected but is missing.
  ASSERT_EQ(static_cast<bool>(record), GetParam().journal);
  if (!record) return;
  record(Changed());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], ApplyJournalFields(Changed()));
  std::ifstream file(state / LAST_APPLY_FILE);
  std::stringstream kept;
  kept << file.rdbuf();
  // One call feeds both places: the fields go to the sender, and the same result goes to the state
  // folder as a single line of JSON.
  EXPECT_EQ(kept.str(), ApplyJson(Changed()) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Apply, Recorder,
    testing::Values(RecorderCase{"AServiceWithItsJournalStream", {{"JOURNAL_STREAM", "8:1234"}}, true},
                    RecorderCase{"AServiceWithoutOne", {{"INVOCATION_ID", "0123abcd"}}, true},
                    RecorderCase{"ATerminal", {}, false}),
    CaseName());

}  // namespace
