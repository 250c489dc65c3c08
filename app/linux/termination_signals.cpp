// SIGTERM, SIGINT and SIGHUP, through a pipe that the UI thread watches.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>

#include "app/termination.h"

namespace {

constexpr std::array<int, 3> TERMINATION_SIGNALS = {SIGTERM, SIGINT, SIGHUP};

// The write end of the live object's pipe: all the handler touches. The handler may run on any
// thread, and a lock-free atomic is safe to read in it.
std::atomic<int> g_wakeUp{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTerminationSignal(int) {
  // write() is async-signal-safe; errno is the interrupted code's.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(g_wakeUp.load(), &byte, 1);
  errno = saved;
}

}  // namespace

struct TerminationSignals::Listener {
  explicit Listener(TerminationSignals& owner) {
    if (pipe2(pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_wakeUp = pipe[1];
    notifier = std::make_unique<QSocketNotifier>(pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &owner, [this, &owner] {
      char bytes[16];
      while (read(pipe[0], bytes, sizeof bytes) > 0) {
      }
      owner.OnSignal();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < TERMINATION_SIGNALS.size(); ++i)
      sigaction(TERMINATION_SIGNALS[i], &action, &previous[i]);
  }

  ~Listener() {
    if (!notifier) return;
    for (std::size_t i = 0; i < TERMINATION_SIGNALS.size(); ++i)
      sigaction(TERMINATION_SIGNALS[i], &previous[i], nullptr);
    g_wakeUp = -1;
    notifier.reset();
    close(pipe[0]);
    close(pipe[1]);
  }

  // A signal handler may do next to nothing: it writes a byte here, and the UI thread reads it.
  std::array<int, 2> pipe{-1, -1};
  std::unique_ptr<QSocketNotifier> notifier;
  std::array<struct sigaction, 3> previous{};
};

TerminationSignals::TerminationSignals(CTactoraDlg& panel)
    : panel_(panel), listener_(std::make_unique<Listener>(*this)) {}

TerminationSignals::~TerminationSignals() = default;
