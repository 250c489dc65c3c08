// What tactoractl costs a script: the wall time of a whole `tactoractl --demo info` process, as a
// ratio to the one 50 ms transaction it needs. Whatever is above 1 is the program itself: start-up,
// discovery, the query's encoding and decoding, printing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Runs the program to its end with its output thrown away; its exit status.
int RunToEnd(char* const argv[]) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int status = -1;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) == 0) waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

void BM_DemoInfoAgainstOneTransaction(benchmark::State& state) {
  char program[] = TACTORACTL_PATH;
  char demo[] = "--demo";
  char info[] = "info";
  char* const argv[] = {program, demo, info, nullptr};
  for (auto _ : state) {
    if (RunToEnd(argv) != 0) {
      state.SkipWithError("tactoractl --demo info failed");
      break;
    }
  }
  state.counters["ratio_to_50ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.050,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DemoInfoAgainstOneTransaction)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same for the Windows build, tactoractl.exe run by wine64 ($TACTORACTL_EXE, in $WINEPREFIX),
// with one wine process resident, as scripts/bench-windows.sh arranges: beside the figure above, what
// the Windows backend and wine add.
void BM_DemoInfoUnderWineAgainstOneTransaction(benchmark::State& state) {
  const char* exe = std::getenv("TACTORACTL_EXE");
  if (!exe) {
    state.SkipWithError("TACTORACTL_EXE is not set: run scripts/bench-windows.sh");
    return;
  }
  char wine[] = "/usr/lib/wine/wine64";
  std::string program = exe;
  char demo[] = "--demo";
  char info[] = "info";
  char* const argv[] = {wine, program.data(), demo, info, nullptr};
  for (auto _ : state) {
    if (RunToEnd(argv) != 0) {
      state.SkipWithError("wine64 tactoractl.exe --demo info failed");
      break;
    }
  }
  state.counters["ratio_to_50ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.050,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DemoInfoUnderWineAgainstOneTransaction)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
