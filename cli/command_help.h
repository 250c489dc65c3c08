// What tactoractl says when its command is missing or misspelt, and the help that `tactoractl help`
// prints: the same words as --help, so that whichever a newcomer tries first works.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
class Error;
}  // namespace CLI

// After a failed parse of `app`'s arguments: when the failure is that a command was wanted but none
// was given, or an unknown one was, the message that says which and lists the commands there are.
// None for any other failure.
std::optional<std::string> MissingCommandMessage(const CLI::App& app, const CLI::Error& error);

// The help of `app` itself (whatever subcommand the arguments chose), or of its subcommand `topic`.
std::string HelpText(const CLI::App& app, const std::optional<std::string>& topic);
