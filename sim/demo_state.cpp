#include "sim/demo_state.h"

#include <sysexits.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <variant>

#include "files/bounded_read.h"
#include "files/replace_file.h"
#include "sim/demo_state_format.h"

namespace {

std::string Quoted(const std::filesystem::path& file) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary string.
  std::string quoted(1, '"');
  quoted += file.string();
  quoted += '"';
  return quoted;
}

std::string Named(const std::filesystem::path& file) { return "the demo state file " + Quoted(file) + " "; }

DemoStateError IoFailed(const std::filesystem::path& file, const char* what, const std::string& why) {
  return {DemoStateError::Kind::IoFailed, Named(file) + what + ": " + why};
}

DemoStateError Corrupt(const std::filesystem::path& file, const std::string& problem) {
  return {DemoStateError::Kind::Corrupt,
          Named(file) + "holds no saved setting (" + problem + "); delete it to start from the demo setting"};
}

// Why the file cannot be read; none when it is simply not there yet.
std::optional<DemoStateError> Unread(const std::filesystem::path& file, const ReadProblem& problem) {
  switch (problem.kind) {
    case ReadProblem::Kind::CannotOpen:
      if (problem.error == ENOENT) return std::nullopt;
      break;
    case ReadProblem::Kind::NotAFile:
      return DemoStateError{DemoStateError::Kind::NotAFile, Named(file) + Described(problem)};
    case ReadProblem::Kind::TooLarge:
      return Corrupt(file, Described(problem));
    case ReadProblem::Kind::ReadFailed:
      break;
  }
  return IoFailed(file, "cannot be read", Described(problem));
}

// The retained setting the file holds, none when there is no file yet, or the error.
std::variant<std::optional<ParameterBlock>, DemoStateError> Load(const std::filesystem::path& file) {
  std::variant<std::string, ReadProblem> text = ReadRegularFile(file);
  if (const ReadProblem* problem = std::get_if<ReadProblem>(&text)) {
    if (std::optional<DemoStateError> error = Unread(file, *problem)) return *error;
    return std::nullopt;
  }
  std::variant<ParameterBlock, std::string> state = ReadDemoState(std::get<std::string>(text));
  if (const std::string* problem = std::get_if<std::string>(&state)) return Corrupt(file, *problem);
  return std::get<ParameterBlock>(state);
}

}  // namespace

int DemoStateError::exitStatus() const {
  switch (kind) {
    case Kind::Corrupt:
      return EX_DATAERR;
    case Kind::NotAFile:
      return EX_NOINPUT;
    case Kind::IoFailed:
      break;
  }
  return EX_IOERR;
}

std::optional<DemoStateError> KeepRetainedSettingIn(SimController& controller,
                                                    const std::filesystem::path& stateFile,
                                                    std::function<void(const DemoStateError&)> saveFailed) {
  std::variant<std::optional<ParameterBlock>, DemoStateError> loaded = Load(stateFile);
  if (const DemoStateError* error = std::get_if<DemoStateError>(&loaded)) return *error;
  if (const std::optional<ParameterBlock>& retained = std::get<std::optional<ParameterBlock>>(loaded))
    controller.SetParameters(*retained);
  // Replaced whole: a reader, or a run that is killed mid-save, sees the old setting or the new
  // one, never part of one.
  controller.SetSaveListener([stateFile, saveFailed = std::move(saveFailed)](const ParameterBlock& retained) {
    const std::error_code error = ReplaceFile(stateFile, DemoStateText(retained));
    if (error && saveFailed) saveFailed(IoFailed(stateFile, "cannot be written", error.message()));
  });
  return std::nullopt;
}
