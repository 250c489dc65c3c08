// The link's own cost: a transaction against the in-process controller beside its mandated
// 50 ms pause, with an empty queue and behind a full one that the transaction first drains, and
// discovery among growing numbers of decoy interfaces.
#include <benchmark/benchmark.h>

#include "device/link.h"
#include "sim/sim_backend.h"

namespace {

// The argument is how many touch reports of a collection sharing the interface wait ahead of each
// request.
void BM_TransactAgainstFiftyMillisecondFloor(benchmark::State& state) {
  ControllerDescription description;
  description.touchCollectionIds = {0x01};
  auto controller = std::make_shared<SimController>(description);
  SimBackend backend;
  backend.Add(SimInterface::For(controller));
  DeviceSlot slot;
  FindAndOpenDevice(
      backend, slot, [] { return true; }, nullptr);
  LinkServices services;  // the real clock: the pause is part of what is measured
  const ReportBuffer request = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  const int touches = static_cast<int>(state.range(0));
  for (auto _ : state) {
    controller->TouchScreen(touches);
    ReportBuffer reply{};
    if (!Transact(services, slot.handle(), request, 64, reply)) return state.SkipWithError("failed");
  }
  state.counters["ratio_to_50ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.050,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransactAgainstFiftyMillisecondFloor)
    ->ArgName("touches_queued")
    ->Arg(0)
    ->Arg(HIDRAW_QUEUE_CAPACITY)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_DiscoveryAmongDecoys(benchmark::State& state) {
  auto controller = std::make_shared<SimController>();
  SimBackend backend;
  for (int i = 0; i < state.range(0); ++i)
    backend.Add(SimInterface::Decoy(0x046D, static_cast<std::uint16_t>(i)));
  backend.Add(SimInterface::For(controller));
  DeviceSlot slot;
  for (auto _ : state)
    benchmark::DoNotOptimize(FindAndOpenDevice(
        backend, slot, [] { return true; }, nullptr));
  state.counters["per_candidate"] =
      benchmark::Counter(static_cast<double>(state.iterations() * (state.range(0) + 1)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DiscoveryAmongDecoys)->Arg(1)->Arg(32)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
