#include "sim/demo_state.h"

#include <fcntl.h>
#include <sysexits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "device/linux/advisory_lock.h"

namespace {

constexpr std::string_view STATE_FORMAT = "tactora-demo-state/1";
// The bytes of the query's answer that carry the setting: header and echo, the eight words, the
// byte before the right-click code and the code itself.
constexpr std::size_t STATE_BYTES = parameter_offset::RIGHT_CLICK + 1;

std::string Quoted(const std::filesystem::path& file) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary string.
  std::string quoted(1, '"');
  quoted += file.string();
  quoted += '"';
  return quoted;
}

DemoStateError IoFailed(const std::filesystem::path& file, const char* what, int error) {
  return {DemoStateError::Kind::IoFailed,
          "the demo state file " + Quoted(file) + " " + what + ": " + std::strerror(error)};
}

DemoStateError Corrupt(const std::filesystem::path& file, const std::string& problem) {
  return {DemoStateError::Kind::Corrupt, "the demo state file " + Quoted(file) + " holds no saved setting (" +
                                             problem + "); delete it to start from the demo setting"};
}

// The whole file into `text`; `text` stays empty when the file does not exist.
std::optional<DemoStateError> ReadWhole(const std::filesystem::path& file, std::optional<std::string>& text) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return IoFailed(file, "cannot be read", errno);
  }
  std::string whole;
  char chunk[4096];
  ssize_t got;
  while ((got = ::read(fd, chunk, sizeof chunk)) != 0) {
    if (got > 0) {
      whole.append(chunk, static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      const int error = errno;
      ::close(fd);
      return IoFailed(file, "cannot be read", error);
    }
  }
  ::close(fd);
  text = std::move(whole);
  return std::nullopt;
}

// What keeps `text` from being a retained setting, or none when `retained` now holds it.
std::optional<std::string> ProblemWith(const std::string& text, ParameterBlock& retained) {
  const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
  if (state.is_discarded()) return "not JSON";
  const auto format = state.is_object() ? state.find("format") : state.end();
  if (format == state.end() || !format->is_string() || format->get<std::string>() != STATE_FORMAT)
    return "not in the format " + std::string(STATE_FORMAT);
  const auto bytes = state.find("parameter_block");
  if (bytes == state.end() || !bytes->is_array() || bytes->size() != STATE_BYTES)
    return "parameter_block is not a list of " + std::to_string(STATE_BYTES) + " bytes";
  ReportBuffer reply{};
  for (std::size_t i = 0; i < STATE_BYTES; ++i) {
    const nlohmann::json& byte = (*bytes)[i];
    if (!byte.is_number_unsigned() || byte.get<unsigned>() > 0xFF)
      return "parameter_block[" + std::to_string(i) + "] is not a byte";
    reply[i] = byte.get<std::uint8_t>();
  }
  const std::optional<ParameterBlock> block = DecodeParameterBlock(reply);
  if (!block) return "parameter_block does not start as the parameter query's answer does";
  retained = *block;
  return std::nullopt;
}

std::string Encode(const ParameterBlock& retained) {
  const ReportBuffer reply = EncodeParameterBlock(retained);
  const nlohmann::json state = {
      {"format", STATE_FORMAT},
      {"parameter_block", std::vector<int>(reply.begin(), reply.begin() + STATE_BYTES)}};
  return state.dump() + "\n";
}

// 0, or the error that stopped the write.
int WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote > 0)
      done += static_cast<std::size_t>(wrote);
    else if (wrote < 0 && errno != EINTR)
      return errno;
  }
  return 0;
}

// Written beside the file and renamed over it: a reader, or a run that is killed mid-save, sees
// the old setting or the new one, never part of one.
std::optional<DemoStateError> Save(const std::filesystem::path& file, const ParameterBlock& retained) {
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return IoFailed(file, "cannot be written", errno);
  int error = WriteAll(fd, Encode(retained));
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error == 0) return std::nullopt;
  ::unlink(temporary.c_str());
  return IoFailed(file, "cannot be written", error);
}

// The setting retained in `file`, if it exists, becomes the controller's.
std::optional<DemoStateError> LoadRetained(SimController& controller, const std::filesystem::path& file) {
  std::optional<std::string> text;
  if (std::optional<DemoStateError> error = ReadWhole(file, text)) return error;
  if (text) {
    ParameterBlock retained{};
    if (std::optional<std::string> problem = ProblemWith(*text, retained)) return Corrupt(file, *problem);
    controller.SetParameters(retained);
  }
  return std::nullopt;
}

// Two programs given the same state file stand for two programs on one controller: the file's lock
// (on a file beside it, as the state file itself is replaced at every save) stands for the node's,
// and a program that takes it reads the controller's memory back in, so that what the other saved
// meanwhile is what its sequence starts from.
class StateFileLock {
 public:
  explicit StateFileLock(std::filesystem::path stateFile)
      : stateFile_(std::move(stateFile)), lockFile_(stateFile_.string() + ".lock") {}
  ~StateFileLock() {
    if (fd_ >= 0) ::close(fd_);
  }

  std::error_code Take(SimController& controller, std::chrono::milliseconds wait) {
    if (fd_ < 0) fd_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Where no lock file can be made, no state file can be saved either, and the save says why.
    if (fd_ < 0) return {};
    if (std::error_code error = LockExclusively(fd_, wait)) return error;
    if (LoadRetained(controller, stateFile_)) {
      Unlock(fd_);
      return std::make_error_code(std::errc::io_error);
    }
    return {};
  }
  void Release() {
    if (fd_ >= 0) Unlock(fd_);
  }

 private:
  std::filesystem::path stateFile_;
  std::filesystem::path lockFile_;
  int fd_ = -1;
};

}  // namespace

int DemoStateError::exitStatus() const { return kind == Kind::Corrupt ? EX_DATAERR : EX_IOERR; }

std::optional<DemoStateError> KeepRetainedSettingIn(SimController& controller,
                                                    const std::filesystem::path& stateFile,
                                                    std::function<void(const DemoStateError&)> saveFailed) {
  if (std::optional<DemoStateError> error = LoadRetained(controller, stateFile)) return error;
  auto lock = std::make_shared<StateFileLock>(stateFile);
  // The controller outlives neither; a weak reference keeps the lock from owning the controller.
  std::weak_ptr<SimController> weak = controller.weak_from_this();
  controller.SetSequenceLock({[lock, weak](std::chrono::milliseconds wait) {
                                const std::shared_ptr<SimController> shared = weak.lock();
                                return shared ? lock->Take(*shared, wait) : std::error_code{};
                              },
                              [lock] { lock->Release(); }});
  controller.SetSaveListener([stateFile, saveFailed = std::move(saveFailed)](const ParameterBlock& retained) {
    if (std::optional<DemoStateError> failure = Save(stateFile, retained); failure && saveFailed)
      saveFailed(*failure);
  });
  return std::nullopt;
}
