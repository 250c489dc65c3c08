// The worker's surroundings over the simulated controller: a dialog host and a panel that record
// what the worker asks of them, in order, as short texts ("repaint 3", "enable 1011", "write 53 ...").
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "calibration/worker.h"
#include "device/link.h"
#include "sim/controller.h"
#include "sim/fake_clock.h"
#include "sim/sim_backend.h"
#include "tests/support/event_log.h"

// Records every request; message boxes are dismissed at once.
class RecordingDialogHost final : public CalibrationDialogHost {
 public:
  explicit RecordingDialogHost(EventLog& log) : log_(log) {}
  void RequestRepaint() override;
  void EnableButton(int controlId) override;
  void StartTimer(int timerId, std::chrono::milliseconds period) override;
  void ShowMessageBox(const std::string& text) override;
  void RunExitHandler() override;

 private:
  EventLog& log_;
};

// Logs every write that reaches a connection, with the result-applied flag as it stood then, and
// keeps the virtual time of each.
class ObservedBackend final : public HidBackend {
 public:
  struct Write {
    std::uint8_t command;
    Clock::TimePoint at;
  };

  ObservedBackend(HidBackend& inner, EventLog& log, Clock& clock) : inner_(inner), log_(log), clock_(clock) {}
  std::unique_ptr<HidInterfaceList> Enumerate() override { return inner_.Enumerate(); }
  OpenOutcome Open(const std::string& path) override;

  void Record(std::uint8_t command);
  std::vector<Write> writes() const;
  void ClearWrites();
  // Runs before every write, on the writing thread, with the write's command.
  void SetBeforeWrite(std::function<void(std::uint8_t)> action) { beforeWrite_ = std::move(action); }

 private:
  HidBackend& inner_;
  EventLog& log_;
  Clock& clock_;
  mutable std::mutex mutex_;
  std::vector<Write> writes_;
  std::function<void(std::uint8_t)> beforeWrite_;
};

// The panel's side: one simulated controller among the backend's interfaces, found and opened the
// way the panel does it, with virtual time so that read time-outs pass at once.
class SimPanel final : public CalibrationPanel {
 public:
  SimPanel(EventLog& log, ControllerDescription description);

  DeviceHandle device() override;
  HidCaps caps() override { return slot_.caps(); }
  bool swapXY() override { return swapXY_; }
  bool FindAndOpenDevice() override;
  void ShowNoDevice() override { log_.Add("no device"); }
  const LinkServices& linkServices() override { return services_; }

  // Leaves things as the panel and the dialog do when the worker starts: controller found, in
  // calibration mode, connected and running flags set, state 0, no frames or events recorded yet.
  bool PrepareRun();

  void SetSwapXY(bool swap) { swapXY_ = swap; }
  // Runs at the start of every discovery, on the caller's thread: for instance to clear the
  // connection flag as the UI thread does when it hears of a removal.
  void SetBeforeDiscovery(std::function<void()> action) { beforeDiscovery_ = std::move(action); }
  // Runs each time the worker takes the handle, on its thread, with the count of takes so far.
  void SetOnDeviceTaken(std::function<void(int)> action) { onDeviceTaken_ = std::move(action); }
  // Runs before every write to the controller, on the writing thread, with the write's command.
  void SetBeforeWrite(std::function<void(std::uint8_t)> action) {
    backend_.SetBeforeWrite(std::move(action));
  }
  // Where transfer messages go instead of the event log; set before the run starts.
  void SetShowMessage(std::function<void(const std::string&, MessageIcon)> show) {
    services_.showMessage = std::move(show);
  }
  std::vector<ObservedBackend::Write> writes() const { return backend_.writes(); }
  SimController& controller() const { return *controller_; }
  FakeClock& clock() { return clock_; }
  // How often the worker has taken the handle: one per read while it samples.
  int deviceCalls() const { return deviceCalls_.load(); }

 private:
  EventLog& log_;
  FakeClock clock_;
  std::shared_ptr<SimController> controller_;
  SimBackend simBackend_;
  ObservedBackend backend_;
  DeviceSlot slot_;
  LinkServices services_;
  std::atomic<bool> swapXY_{false};
  std::atomic<int> deviceCalls_{0};
  std::function<void()> beforeDiscovery_;
  std::function<void(int)> onDeviceTaken_;
};

// Script helpers.
std::vector<ScriptStep> Concat(std::initializer_list<std::vector<ScriptStep>> parts);
std::vector<ScriptStep> Reports(std::initializer_list<ReportBuffer> reports);
std::vector<ScriptStep> Holds(std::uint16_t x, std::uint16_t y, int count);
ScriptStep Step(ScriptStep::Kind kind);
