#include "sim/demo_state.h"

#include <sysexits.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <variant>

#include "files/bounded_read.h"
#include "files/replace_file.h"
#include "sim/demo_state_format.h"
#include "sim/state_file_lock.h"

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

// The setting retained in `file`, if it exists, becomes the controller's.
std::optional<DemoStateError> LoadRetained(SimController& controller, const std::filesystem::path& file) {
  std::variant<std::optional<ParameterBlock>, DemoStateError> loaded = Load(file);
  if (const DemoStateError* error = std::get_if<DemoStateError>(&loaded)) return *error;
  if (const std::optional<ParameterBlock>& retained = std::get<std::optional<ParameterBlock>>(loaded))
    controller.SetParameters(*retained);
  return std::nullopt;
}

// Two programs given the same state file stand for two programs on one controller: the file's lock
// (on a file beside it, as the state file itself is replaced at every save) stands for the node's,
// and a program that takes it reads the controller's memory back in, so that what the other saved
// meanwhile is what its sequence starts from.
class StateFileLock {
 public:
  explicit StateFileLock(std::filesystem::path stateFile)
      : stateFile_(std::move(stateFile)), lock_(stateFile_.string() + ".lock") {}

  std::error_code Take(SimController& controller, std::chrono::milliseconds wait) {
    if (std::error_code error = lock_.Take(wait)) return error;
    if (LoadRetained(controller, stateFile_)) {
      lock_.Release();
      return std::make_error_code(std::errc::io_error);
    }
    return {};
  }
  void Release() { lock_.Release(); }

 private:
  std::filesystem::path stateFile_;
  LockFile lock_;
};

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
  if (std::optional<DemoStateError> error = LoadRetained(controller, stateFile)) return error;
  auto lock = std::make_shared<StateFileLock>(stateFile);
  // The controller outlives neither; a weak reference keeps the lock from owning the controller.
  std::weak_ptr<SimController> weak = controller.weak_from_this();
  controller.SetSharedLock({[lock, weak](std::chrono::milliseconds wait) {
                              const std::shared_ptr<SimController> shared = weak.lock();
                              return shared ? lock->Take(*shared, wait) : std::error_code{};
                            },
                            [lock] { lock->Release(); }});
  // Replaced whole: a reader, or a run that is killed mid-save, sees the old setting or the new
  // one, never part of one.
  controller.SetSaveListener([stateFile, saveFailed = std::move(saveFailed)](const ParameterBlock& retained) {
    const std::error_code error = ReplaceFile(stateFile, DemoStateText(retained));
    if (error && saveFailed) saveFailed(IoFailed(stateFile, "cannot be written", error.message()));
  });
  return std::nullopt;
}
