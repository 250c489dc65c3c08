/*
 * Builds the text for a missing or unknown command and for the help command, reading names and
 * descriptions from the CLI11 App so that the wording follows the grammar. After a failed parse,
 * the chain of subcommands already matched gives both the command whose choices are listed and the
 * words that name it in the message.
 */
#include "cli/command_help.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <vector>

namespace {

// The deepest command the arguments chose, and the words that lead to it: "tactoractl set".
const CLI::App* ChosenCommand(const CLI::App& app, std::string& words) {
  const CLI::App* chosen = &app;
  words = app.get_name();
  // Without a filter argument, get_subcommands returns just the subcommands the parse matched, so
  // the walk stops at the last word recognised.
  for (std::vector<CLI::App*> below = app.get_subcommands(); !below.empty();
       below = chosen->get_subcommands()) {
    chosen = below.front();
    words += " " + chosen->get_name();
  }
  return chosen;
}

std::string CommandList(const CLI::App& command) {
  // The empty filter asks for all defined subcommands, not the parsed ones.
  const std::vector<const CLI::App*> commands = command.get_subcommands({});
  std::size_t width = 0;
  for (const CLI::App* sub : commands) width = std::max(width, sub->get_name().size());
  std::string list;
  for (const CLI::App* sub : commands)
    list += "  " + sub->get_name() + std::string(width - sub->get_name().size() + 2, ' ') +
            sub->get_description() + "\n";
  return list;
}

// The first word left over that is not an option: the command as it was typed.
std::optional<std::string> UnknownWord(const CLI::App& app) {
  // The true makes the search take in words left over in subcommands as well.
  for (const std::string& word : app.remaining(true))
    if (!word.empty() && word.front() != '-') return word;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> MissingCommandMessage(const CLI::App& app, const CLI::Error& error) {
  if (dynamic_cast<const CLI::RequiredError*>(&error) == nullptr) return std::nullopt;
  std::string words;
  const CLI::App* command = ChosenCommand(app, words);
  // RequiredError also covers a missing option or operand, as in `backup` without FILE; a command
  // that needs no subcommand is therefore left to the caller's ordinary error text.
  if (command->get_require_subcommand_min() == 0) return std::nullopt;
  const std::optional<std::string> unknown = UnknownWord(app);
  std::string message =
      unknown ? "\"" + *unknown + "\" is not a " + words + " command."
              : (command == &app ? "no command given." : "no command given after " + words + ".");
  return message + " The commands are:\n" + CommandList(*command) + "Run " + words +
         " --help for more information.\n";
}

std::string HelpText(const CLI::App& app, const std::optional<std::string>& topic) {
  // App::help would describe the help command itself, which the arguments chose.
  if (!topic) return app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
  // CLI11 throws when the name is unknown, so the topic must have been checked before, as the help
  // command's COMMAND validator does.
  const CLI::App* command = app.get_subcommand(*topic);
  return command->get_formatter()->make_help(command, app.get_name() + " " + *topic,
                                             CLI::AppFormatMode::Normal);
}
