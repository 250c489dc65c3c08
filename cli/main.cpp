/*
 * Joins the command line to the real machine: the standard streams, the clock, the device backend,
 * the environment variables, the system journal and the desktop. main fills a DoctorSystem, passes
 * it on within the CliEnvironment and returns RunTactoractl's result as the exit status.
 */
#include <cstdlib>
#include <iostream>

#include "cli/command_line.h"
#include "cli/system_journal.h"
#include "device/linux/access_diagnosis.h"
#include "device/platform_backend.h"
#include "display/linux/desktop_mapping.h"
#include "display/linux/x11_monitors.h"

namespace {

std::optional<std::string> WhyRefused(const std::string& node) {
  const std::optional<AccessFacts> facts = ReadAccessFacts(node);
  return facts ? AccessAdvice(node, *facts) : std::nullopt;
}

std::optional<std::string> RuleNotApplied(const std::string& node) {
  const std::optional<AccessFacts> facts = ReadAccessFacts(node);
  // A node whose facts cannot be read counts as differing, so doctor fails its check instead of
  // passing it unseen.
  return facts ? RuleNotAppliedTo(*facts) : std::optional<std::string>("cannot be looked at");
}

std::optional<std::string> Variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // getenv gives null for an unset variable, which becomes none; one set to nothing stays an empty
  // string.
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  DoctorSystem doctor;
  doctor.ruleNotApplied = RuleNotApplied;
  doctor.desktopView = ReadDesktopMapping;
  // The values are matched by position, so their order must follow CliEnvironment's.
  const CliEnvironment environment{std::cin,
                                   std::cout,
                                   std::cerr,
                                   SystemClock(),
                                   MakePlatformBackend,
                                   WhyRefused,
                                   ApplyRecorder(Variable, SendToSystemJournal),
                                   doctor,
                                   UserHistoryFolder(Variable),
                                   X11Monitors};
  return RunTactoractl({argv, argv + argc}, environment);
}
