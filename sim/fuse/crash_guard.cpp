/*
 * Cuts a process's FUSE connections when it dies, from a fixed table of abort files and mount
 * points. AbortPathOf finds a mount's abort file, GuardConnection copies both paths into a free
 * slot, and ReleaseGuard frees that slot again. The handlers set by InstallCrashGuard walk the
 * table without a lock or an allocation, hence the plain arrays and atomic flags. A mount must
 * already be listed in mountinfo when its abort path is looked up.
 */
#include "sim/fuse/crash_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr const char* FUSE_CONNECTIONS = "/sys/fs/fuse/connections";
constexpr std::size_t MAX_GUARDED = 16;
constexpr std::size_t GUARD_PATH_SIZE = 64;
struct GuardedMount {
  char abortPath[GUARD_PATH_SIZE];
  char mountpoint[GUARD_PATH_SIZE];
};
GuardedMount g_guarded[MAX_GUARDED];
// Set after a slot's paths are written, so a handler never reads a half-copied path.
std::atomic<bool> g_guardUsed[MAX_GUARDED];

// Async-signal-safe: system calls only. The mount goes too, so a dead test leaves nothing behind.
void AbortGuardedConnections() {
  for (std::size_t i = 0; i < MAX_GUARDED; ++i) {
    if (!g_guardUsed[i].load()) continue;
    const int fd = ::open(g_guarded[i].abortPath, O_WRONLY);
    if (fd >= 0) {
      [[maybe_unused]] const ssize_t written = ::write(fd, "1", 1);
      ::close(fd);
    }
    ::umount2(g_guarded[i].mountpoint, MNT_DETACH);
    ::rmdir(g_guarded[i].mountpoint);
  }
}

constexpr int GUARDED_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM};
// Shares its index with GUARDED_SIGNALS.
struct sigaction g_previousActions[std::size(GUARDED_SIGNALS)];

void AbortConnectionsAndReraise(int signal) {
  AbortGuardedConnections();
  // Hand the signal on to whoever had it before us (a sanitizer's report, or the default action).
  for (std::size_t i = 0; i < std::size(GUARDED_SIGNALS); ++i)
    if (GUARDED_SIGNALS[i] == signal) ::sigaction(signal, &g_previousActions[i], nullptr);
  ::raise(signal);
}

}  // namespace

void InstallCrashGuard() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction action {};
    action.sa_handler = AbortConnectionsAndReraise;
    // Leaves the signal unblocked inside its own handler, so raise() reaches the restored action
    // at once.
    action.sa_flags = SA_NODEFER;
    for (std::size_t i = 0; i < std::size(GUARDED_SIGNALS); ++i)
      ::sigaction(GUARDED_SIGNALS[i], &action, &g_previousActions[i]);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // A sanitizer's report ends the process with _exit, past every signal handler.
    __sanitizer_set_death_callback(AbortGuardedConnections);
#endif
  });
}

std::string AbortPathOf(const std::string& mountpoint) {
  std::ifstream mountinfo("/proc/self/mountinfo");
  std::string device;
  for (std::string line; std::getline(mountinfo, line);) {
    std::istringstream fields(line);
    std::string id, parent, majorMinor, root, point;
    fields >> id >> parent >> majorMinor >> root >> point;
    // The last match wins when several mounts share the point.
    if (point == mountpoint) device = majorMinor;
  }
  if (device.empty()) return {};
  // A device of 0:52 yields /sys/fs/fuse/connections/52.
  const std::string connection = std::string(FUSE_CONNECTIONS) + "/" + device.substr(device.find(':') + 1);
  if (::access(connection.c_str(), F_OK) != 0) ::mount("fusectl", FUSE_CONNECTIONS, "fusectl", 0, nullptr);
  return connection + "/abort";
}

int GuardConnection(const std::string& abortPath, const std::string& mountpoint) {
  // The sizes leave room for the terminator: 63 characters fit, 64 do not.
  if (abortPath.empty() || abortPath.size() >= GUARD_PATH_SIZE || mountpoint.size() >= GUARD_PATH_SIZE)
    return -1;
  static std::mutex slots;
  std::lock_guard<std::mutex> guard(slots);
  for (std::size_t i = 0; i < MAX_GUARDED; ++i) {
    if (g_guardUsed[i].load()) continue;
    std::strcpy(g_guarded[i].abortPath, abortPath.c_str());
    std::strcpy(g_guarded[i].mountpoint, mountpoint.c_str());
    g_guardUsed[i] = true;
    return static_cast<int>(i);
  }
  return -1;
}

void AbortConnection(const std::string& abortPath) { std::ofstream(abortPath) << "1"; }

void ReleaseGuard(int slot) {
  if (slot >= 0) g_guardUsed[slot] = false;
}
