/*
 * Puts a simulated controller behind the interfaces the calibration worker uses and logs what
 * passes through them. An opened connection comes back wrapped, and the wrapper reports a write to
 * the backend before handing it on, so failed writes are recorded too. Controller, backend and
 * link services share one fake clock. A panel starts with no device open: discovery has to run
 * first, either directly or through the preparation step that also sets the global run state.
 */
#include "tests/calibration/sim_panel.h"

#include <cstdio>

#include "calibration/calibration_state.h"

namespace {

std::string Hex(std::uint8_t byte) {
  // Two hex digits and the terminating null.
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

// Keeps a reference to the backend that opened it, so the backend must outlive the connection.
class ObservedConnection final : public HidConnection {
 public:
  ObservedConnection(std::unique_ptr<HidConnection> inner, ObservedBackend& backend)
      : inner_(std::move(inner)), backend_(backend) {}
  std::optional<HidAttributes> Attributes() override { return inner_->Attributes(); }
  std::optional<HidCaps> Capabilities() override { return inner_->Capabilities(); }
  std::optional<std::u16string> SerialNumber() override { return inner_->SerialNumber(); }
  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) override {
    // The command is the second byte: a frame starting 5A 53 is recorded as 53. A write too short
    // to have one is recorded as 0.
    backend_.Record(data.size() > 1 ? data[1] : 0);
    return inner_->Write(data, wait);
  }
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) override {
    return inner_->Read(buffer, wait);
  }

 private:
  std::unique_ptr<HidConnection> inner_;
  ObservedBackend& backend_;
};

}  // namespace

void RecordingDialogHost::RequestRepaint() {
  log_.Add("repaint " + std::to_string(g_nCalibrationState.load()));
}

void RecordingDialogHost::EnableButton(int controlId) { log_.Add("enable " + std::to_string(controlId)); }

void RecordingDialogHost::StartTimer(int timerId, std::chrono::milliseconds period) {
  log_.Add("timer " + std::to_string(timerId) + " every " + std::to_string(period.count()) + "ms");
}

void RecordingDialogHost::ShowMessageBox(const std::string& text) { log_.Add("box: " + text); }

void RecordingDialogHost::RunExitHandler() { log_.Add("exit"); }

OpenOutcome ObservedBackend::Open(const std::string& path) {
  OpenOutcome opened = inner_.Open(path);
  // Without a connection there is nothing to wrap, so the inner outcome goes back as it is.
  if (!opened.connection) return opened;
  return {std::make_unique<ObservedConnection>(std::move(opened.connection), *this), {}};
}

void ObservedBackend::Record(std::uint8_t command) {
  // Runs before the flag is read, so a change the hook makes to it shows in the log line. It also
  // runs outside the lock, so the hook may call writes() without deadlock.
  if (beforeWrite_) beforeWrite_(command);
  log_.Add("write " + Hex(command) + " applied=" + std::to_string(g_bResultApplied.load()));
  std::lock_guard<std::mutex> guard(mutex_);
  writes_.push_back({command, clock_.Now()});
}

std::vector<ObservedBackend::Write> ObservedBackend::writes() const {
  // The copy is made under the lock, so the caller can walk it while another thread goes on
  // writing.
  std::lock_guard<std::mutex> guard(mutex_);
  return writes_;
}

void ObservedBackend::ClearWrites() {
  std::lock_guard<std::mutex> guard(mutex_);
  writes_.clear();
}

// clock_ is declared ahead of controller_ and backend_, which both take it here.
SimPanel::SimPanel(EventLog& log, ControllerDescription description)
    : log_(log),
      controller_(std::make_shared<SimController>(std::move(description), clock_)),
      backend_(simBackend_, log, clock_) {
  // A decoy ahead of the controller, so that rediscovery has to pick it out again.
  simBackend_.Add(SimInterface::Decoy(0x1234, 0x0001)).Add(SimInterface::For(controller_));
  services_.clock = &clock_;
  services_.showMessage = [this](const std::string& text, MessageIcon icon) {
    log_.Add((icon == MessageIcon::Warning ? "warning: " : "message: ") + text);
  };
}

DeviceHandle SimPanel::device() {
  // Counted before the hook, so the first take passes 1. The handle is read after the hook, so a
  // hook that changes the slot decides what the caller gets.
  const int calls = ++deviceCalls_;
  if (onDeviceTaken_) onDeviceTaken_(calls);
  return slot_.handle();
}

bool SimPanel::FindAndOpenDevice() {
  if (beforeDiscovery_) beforeDiscovery_();
  // The leading :: is needed, because the member of the same name would otherwise hide the free
  // function.
  const bool found = ::FindAndOpenDevice(
      backend_, slot_, [] { return true; }, services_.showMessage);
  log_.Add(found ? "discovery: found" : "discovery: none");
  return found;
}

// If discovery fails no flag is touched; if the enter-calibration exchange fails, g_bConnected
// stays 1 but the running flag is not set.
bool SimPanel::PrepareRun() {
  if (!FindAndOpenDevice()) return false;
  g_bConnected.store(1);
  ReportBuffer reply{};
  if (!Transact(services_, slot_.handle(), BuildCommandPacket(CMD_ENTER_CALIBRATION),
                CommandWriteLength(CMD_ENTER_CALIBRATION, slot_.caps().outputReportByteLength), reply))
    return false;
  g_bCalibrationRunning.store(1);
  g_nCalibrationState.store(0);
  g_ptTargetRaw = {};
  g_newCalibration = {};
  // Cleared last, so that the discovery line and the enter-calibration write do not show up in
  // what a test compares.
  controller_->ClearFrames();
  backend_.ClearWrites();
  log_.Clear();
  return true;
}

std::vector<ScriptStep> Concat(std::initializer_list<std::vector<ScriptStep>> parts) {
  std::vector<ScriptStep> steps;
  for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

std::vector<ScriptStep> Reports(std::initializer_list<ReportBuffer> reports) {
  std::vector<ScriptStep> steps;
  for (const ReportBuffer& report : reports) steps.push_back({ScriptStep::Kind::Report, report});
  return steps;
}

// Holds(380, 350, 121) gives 121 equal touch reports at that point. A count of 0 gives an empty
// script; a negative one would convert to a huge size.
std::vector<ScriptStep> Holds(std::uint16_t x, std::uint16_t y, int count) {
  return std::vector<ScriptStep>(count, ScriptStep{ScriptStep::Kind::Report, TouchReport(TOUCH_HOLD, x, y)});
}

ScriptStep Step(ScriptStep::Kind kind) { return ScriptStep{kind, {}}; }
