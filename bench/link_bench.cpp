// The link's own cost: a transaction against the in-process controller beside its mandated
// 50 ms pause, with an empty queue, behind a full one that the transaction first drains, and with
// touches arriving while the reply is awaited; what a late reply's window costs the transaction
// after it; and discovery among growing numbers of decoy interfaces.
#include <benchmark/benchmark.h>

#include "device/link.h"
#include "sim/sim_backend.h"

namespace {

// A simulated controller, found and opened through the link.
struct OpenController {
  explicit OpenController(const ControllerDescription& description = {})
      : controller(std::make_shared<SimController>(description)) {
    backend.Add(SimInterface::For(controller));
    FindAndOpenDevice(
        backend, slot, [] { return true; }, nullptr);
  }
  std::shared_ptr<SimController> controller;
  SimBackend backend;
  DeviceSlot slot;
};

// The argument is how many touch reports of a collection sharing the interface wait ahead of each
// request.
void BM_TransactAgainstFiftyMillisecondFloor(benchmark::State& state) {
  ControllerDescription description;
  description.touchCollectionIds = {0x01};
  OpenController open(description);
  SimController& controller = *open.controller;
  DeviceSlot& slot = open.slot;
  LinkServices services;  // the real clock: the pause is part of what is measured
  const ReportBuffer request = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  const int touches = static_cast<int>(state.range(0));
  for (auto _ : state) {
    controller.TouchScreen(touches);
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

// Calibration mode: the controller streams a touch every 5 ms on the command collection and answers
// after 8 ms, so each request's reply comes behind touches that the transaction reads and passes over.
void BM_TransactWhileTouchesStream(benchmark::State& state) {
  ControllerDescription description;
  description.replyLatency = std::chrono::milliseconds(8);
  OpenController open(description);
  SimController& controller = *open.controller;
  DeviceSlot& slot = open.slot;
  LinkServices services;
  ReportBuffer reply{};
  if (!Transact(services, slot.handle(), BuildCommandPacket(CMD_ENTER_CALIBRATION), 8, reply))
    return state.SkipWithError("enter calibration failed");
  const ReportBuffer request = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  for (auto _ : state) {
    controller.QueueScript(TouchAt(2000, 2000, 20));
    if (!Transact(services, slot.handle(), request, 64, reply)) return state.SkipWithError("failed");
  }
  state.counters["ratio_to_50ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.050,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransactWhileTouchesStream)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the straggler rule costs: a transaction that got no reply, then the one after it, which first
// waits out the window. The pair's time less the floor counter (the failed one's pause and wait, the
// second's pause) is the window as it is really spent.
void BM_TransactionAfterOneWithoutReply(benchmark::State& state) {
  OpenController open;
  SimController& controller = *open.controller;
  DeviceSlot& slot = open.slot;
  LinkServices services;
  const ReportBuffer request = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  for (auto _ : state) {
    controller.InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadTimeout});
    ReportBuffer reply{};
    if (Transact(services, slot.handle(), request, 64, reply)) return state.SkipWithError("no fault");
    if (!Transact(services, slot.handle(), request, 64, reply)) return state.SkipWithError("failed");
  }
  state.counters["floor_ms"] =
      static_cast<double>((TRANSACTION_PAUSE + TRANSFER_WAIT + TRANSACTION_PAUSE).count());
}
BENCHMARK(BM_TransactionAfterOneWithoutReply)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
