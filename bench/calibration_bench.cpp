// How many touch reports per second the sampling worker takes through the in-process controller:
// read, decode, accumulate, on virtual time so that the controller's own pace does not limit it.
// A real controller sends a few hundred per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "calibration/worker.h"
#include "tests/calibration/sim_panel.h"

namespace {

// A whole run in which each target is held for `holds` reports: all but the first 121 of them
// only pass through the loop, as when a user keeps the finger on a finished target.
std::vector<ScriptStep> RunScript(int holds) {
  const std::uint16_t points[4][2] = {{380, 350}, {3650, 360}, {3640, 3690}, {390, 3700}};
  std::vector<ScriptStep> steps;
  for (const auto& p : points) steps = Concat({steps, TouchAt(p[0], p[1], holds)});
  return steps;
}

struct Surroundings {
  EventLog log;
  RecordingDialogHost host{log};
  SimPanel panel{log, ControllerDescription{}};
};

void BM_WorkerSustainedReportRate(benchmark::State& state) {
  const std::vector<ScriptStep> script = RunScript(static_cast<int>(state.range(0)));
  std::unique_ptr<Surroundings> run;
  std::int64_t reports = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run = std::make_unique<Surroundings>();  // the previous run is torn down outside the timing
    if (!run->panel.PrepareRun()) {
      state.SkipWithError("the simulated controller did not enter calibration mode");
      return;
    }
    run->panel.controller().QueueScript(script);
    state.ResumeTiming();

    if (CalibrationWorker(run->host, run->panel, run->panel.swapXY()) != CALIBRATION_WORKER_FINISHED) {
      state.SkipWithError("the run did not apply its result");
      return;
    }
    reports += static_cast<std::int64_t>(script.size());
  }
  state.SetItemsProcessed(reports);
}
BENCHMARK(BM_WorkerSustainedReportRate)->Arg(121)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
