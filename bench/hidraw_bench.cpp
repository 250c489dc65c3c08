// The hidraw backend's own cost, through the kernel's file interface: a transaction over a
// FUSE-served node beside its mandated 50 ms pause, with an empty queue and behind a full one that
// the transaction first drains, and the rate at which reports can be read from a node without
// losing any.
#include <benchmark/benchmark.h>

#include "device/link.h"
#include "device/linux/hidraw_backend.h"
#include "sim/fuse/virtual_hidraw.h"

namespace {

constexpr std::chrono::seconds MOUNT_LIFETIME{900};

struct MountedController {
  std::unique_ptr<VirtualHidrawDirectory> directory;
  std::shared_ptr<SimController> controller;
  std::unique_ptr<HidBackend> backend;
  DeviceSlot slot;
  std::string whyNot;

  explicit MountedController(ControllerDescription description = {}) {
    directory = VirtualHidrawDirectory::Mount(whyNot, MOUNT_LIFETIME);
    if (!directory) return;
    controller = std::make_shared<SimController>(description);
    directory->Add(VirtualHidrawNode::For(controller, "hidraw0"));
    backend = MakeHidrawBackend(MakeDirectorySource(directory->path()));
    if (!FindAndOpenDevice(
            *backend, slot, [] { return true; }, nullptr))
      whyNot = "the controller was not found";
  }
  bool ready() const { return whyNot.empty(); }
};

// The argument is how many touch reports of a collection sharing the interface wait ahead of each
// request.
void BM_TransactOverFuseNode(benchmark::State& state) {
  ControllerDescription description;
  description.touchCollectionIds = {0x01};
  MountedController mounted(description);
  if (!mounted.ready()) return state.SkipWithError(mounted.whyNot.c_str());
  LinkServices services;  // the real clock: the pause is part of what is measured
  const ReportBuffer request = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  const std::uint16_t length =
      CommandWriteLength(CMD_QUERY_PARAMETERS, mounted.slot.caps().outputReportByteLength);
  const int touches = static_cast<int>(state.range(0));
  for (auto _ : state) {
    mounted.controller->TouchScreen(touches);
    ReportBuffer reply{};
    if (!Transact(services, mounted.slot.handle(), request, length, reply))
      return state.SkipWithError("failed");
  }
  state.counters["ratio_to_50ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.050,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransactOverFuseNode)
    ->ArgName("touches_queued")
    ->Arg(0)
    ->Arg(HIDRAW_QUEUE_CAPACITY)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// Bursts of numbered touch reports, each as many as the kernel queues for an open file and all
// queued at once, read back one by one; every report must arrive, in order.
void BM_SustainedReadRate(benchmark::State& state) {
  ControllerDescription description;
  description.touchPeriod = std::chrono::milliseconds(0);  // the controller is never the bottleneck
  MountedController mounted(description);
  if (!mounted.ready()) return state.SkipWithError(mounted.whyNot.c_str());
  ReportBuffer reply{};
  if (!Transact({}, mounted.slot.handle(), BuildCommandPacket(CMD_ENTER_CALIBRATION), 8, reply))
    return state.SkipWithError("calibration mode refused");
  const int burst = static_cast<int>(state.range(0));
  std::vector<ScriptStep> steps;
  for (int i = 0; i < burst; ++i)
    steps.push_back({ScriptStep::Kind::Report, TouchReport(TOUCH_HOLD, static_cast<std::uint16_t>(i % 4096),
                                                           static_cast<std::uint16_t>(i / 4096))});
  std::int64_t reports = 0;
  for (auto _ : state) {
    mounted.controller->QueueScript(steps);
    for (int i = 0; i < burst; ++i) {
      ReportBuffer report{};
      if (ReadReport(mounted.slot.handle(), report) != DEVICE_TRANSFER_OK)
        return state.SkipWithError("read failed");
      const TouchSample sample = DecodeTouchSample(report);
      if (sample.x != i % 4096 || sample.y != i / 4096) return state.SkipWithError("a report was lost");
    }
    reports += burst;
  }
  state.counters["reports_per_second"] =
      benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SustainedReadRate)
    ->Arg(HIDRAW_QUEUE_CAPACITY)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
