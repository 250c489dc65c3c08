/*
 * Runs a program and collects what it prints, through a pipe that becomes the child's standard
 * output. CommandOutput spawns it, closes its own write end, reads up to the deadline, then reaps
 * the child. Text is handed over only after a clean exit with status 0.
 */
#include "display/linux/command_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

// A pipe whose ends are closed when it goes.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int ends[2];
    // Close-on-exec keeps both ends out of the program; the copy that dup2 makes as descriptor 1
    // lacks the flag and survives.
    if (::pipe2(ends, O_CLOEXEC) == 0) read = ends[0], write = ends[1];
  }
  ~Pipe() {
    if (read >= 0) ::close(read);
    if (write >= 0) ::close(write);
  }
  void CloseWrite() {
    ::close(write);
    // Forgetting the number keeps the destructor from closing it again, when it may already belong
    // to another descriptor.
    write = -1;
  }
};

// posix_spawn rather than fork: the calibration window's process has threads of Qt's.
pid_t Spawn(const std::vector<std::string>& arguments, const Pipe& out) {
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns its error instead of setting errno, and may leave pid unspecified on
  // failure, so pid is set back to -1.
  if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  ::posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Reads until the program closes its output or the time is up; false when it is up.
bool ReadAll(int fd, std::chrono::steady_clock::time_point end, std::string& text) {
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // The time left is recomputed on each pass, so output in small pieces cannot extend the
    // deadline; under one millisecond rounds down to zero and counts as up.
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit) {
  if (arguments.empty()) return std::nullopt;
  Pipe out;
  if (out.read < 0) return std::nullopt;
  const pid_t pid = Spawn(arguments, out);
  // While this process held a write end, the read would never see the end of the output.
  out.CloseWrite();
  if (pid < 0) return std::nullopt;
  std::string text;
  const bool ended = ReadAll(out.read, std::chrono::steady_clock::now() + limit, text);
  // The kill must precede waitpid, which would otherwise wait for a program that is still running.
  if (!ended) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}
