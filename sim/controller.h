// A faithful stand-in for the touch controller. It answers every request the way the controller
// does, keeps a current and a saved parameter block, sends touch reports in calibration mode (from
// a script or from a virtual finger), logs every frame it receives, and can be told to misbehave.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "device/clock.h"
#include "device/device_ids.h"
#include "device/hid_transport.h"
#include "device/protocol.h"

// Which of its two parameter blocks a controller's parameter query reports. Controllers differ: the
// retained setting is the one a power cycle returns to, the working one includes whatever was sent
// since the last save.
enum class QueryReports { RetainedSetting, WorkingSetting };

// A controller described as data: identity, serial, settings and pace.
struct ControllerDescription {
  std::uint16_t vendorId = CONTROLLER_VENDOR_ID;
  std::uint16_t productId = CONTROLLER_PRODUCT_IDS[0];
  std::uint16_t usagePage = CONTROLLER_USAGE_PAGE;
  std::uint16_t usage = CONTROLLER_USAGE;
  std::uint16_t outputReportLength = 64;
  std::uint16_t inputReportLength = 64;
  std::optional<std::u16string> serial = u"TC-4070-000123";
  ParameterBlock parameters{DEFAULT_AXIS_SCALE,      0, 0, 0, DEFAULT_AXIS_SCALE, 0, 0,
                            TOUCH_MODE_TOUCH_SCREEN, 0};
  std::chrono::milliseconds touchPeriod{5};  // between two touch reports in calibration mode
  QueryReports queryReports = QueryReports::RetainedSetting;
};

// What the controller was sent: the bytes of one write, as many as the write length.
struct FrameRecord {
  std::vector<std::uint8_t> bytes;
  std::size_t writeLength = 0;
  std::uint8_t command() const { return bytes.size() > 1 ? bytes[1] : 0; }
  std::string Hex8() const;  // the first eight bytes as "5A 50 00 00 00 00 00 AA"
};

enum class FaultKind {
  WriteFailure,  // the write cannot start
  WriteTimeout,  // the write never completes
  ReadTimeout,   // the request is taken but never answered
  NoEcho,        // the reply's byte 1 is not the command
  WrongHeader,   // the reply's byte 0 is not the reply header
  SlowReply,     // the reply comes `delay` after the request
  EmptyReply,    // the answering read completes with no data
  Unplug,        // the controller is pulled out right after taking the request
};

struct Fault {
  FaultKind kind;
  std::chrono::milliseconds delay{0};
};

constexpr std::optional<std::uint8_t> ANY_COMMAND = std::nullopt;

// Maps a point of the screen, in fractions of its width and height, to raw coordinates.
struct RawMapping {
  double originX = 200, originY = 200;  // raw value at the left and top edges
  double spanX = 3700, spanY = 3700;    // raw units across the whole screen
  bool mirrorX = false, mirrorY = false, swapXY = false;
  int noise = 0;  // uniform jitter of +-noise raw units
};

// One step of a touch script.
struct ScriptStep {
  enum class Kind { Report, Empty, PowerCycle, Unplug, Replug };
  Kind kind = Kind::Report;
  ReportBuffer report{};
};

ReportBuffer TouchReport(std::uint8_t event, std::uint16_t x, std::uint16_t y);
// The controller's answer to the parameter query when it holds `block`.
ReportBuffer EncodeParameterBlock(const ParameterBlock& block);
// A whole touch: down, `holds` hold reports, up, all at (x, y).
std::vector<ScriptStep> TouchAt(std::uint16_t x, std::uint16_t y, int holds);

class SimPort;

class SimController : public std::enable_shared_from_this<SimController> {
 public:
  explicit SimController(ControllerDescription description = {}, Clock& clock = SystemClock());

  const ControllerDescription& description() const { return description_; }
  Clock& clock() { return clock_; }

  // A new open of the controller's collection; null while it is unplugged.
  std::shared_ptr<SimPort> Open();
  bool plugged() const;

  ParameterBlock current() const;
  ParameterBlock saved() const;
  void SetParameters(const ParameterBlock& block);  // both current and saved
  // Called by every save the controller executes, with the setting it now retains. It runs with
  // the controller's lock held, so saves are seen in the order they happened; it must not call back
  // into the controller.
  void SetSaveListener(std::function<void(const ParameterBlock& retained)> listener);
  bool inCalibrationMode() const;

  void InjectFault(std::optional<std::uint8_t> command, Fault fault, int times = 1);

  std::vector<FrameRecord> frames() const;
  std::vector<std::uint8_t> commands() const;  // byte 1 of every logged frame
  void ClearFrames();

  // Touch reports, sent one per touch period while in calibration mode.
  void QueueScript(const std::vector<ScriptStep>& steps);
  bool scriptDone() const;

  // The virtual finger: placed at a screen point (fractions 0..1) or lifted.
  void SetRawMapping(const RawMapping& mapping);
  void PlaceFinger(double fx, double fy);
  void LiftFinger();

  void Unplug();
  void Replug();      // comes back power-cycled
  void PowerCycle();  // the saved block becomes current; open reads see an empty report

 private:
  friend class SimPort;
  struct Input {
    ReportBuffer bytes{};
    std::size_t length = 0;
    Clock::TimePoint due;
  };

  std::optional<Fault> TakeFaultLocked(std::uint8_t command);
  void BroadcastLocked(const Input& input);
  void ReplyLocked(const std::uint8_t* frame, std::optional<Fault> fault);
  ReportBuffer ExecuteLocked(const std::uint8_t* frame);
  void PumpLocked();
  std::optional<Clock::TimePoint> NextDueLocked() const;
  bool TouchStreamActiveLocked() const;
  void RunScriptStepLocked(const ScriptStep& step);
  void PumpFingerLocked();
  ReportBuffer FingerReportLocked(std::uint8_t event);
  void PowerCycleLocked();
  void UnplugLocked();
  void ReplugLocked();

  ControllerDescription description_;
  Clock& clock_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  ParameterBlock current_, saved_;
  bool plugged_ = true;
  bool calibrationMode_ = false;
  std::uint64_t generation_ = 0;  // bumped by every unplug: ports opened before stay dead
  std::vector<std::weak_ptr<SimPort>> ports_;
  std::vector<FrameRecord> frames_;
  std::vector<std::pair<std::optional<std::uint8_t>, Fault>> faults_;
  std::function<void(const ParameterBlock&)> saveListener_;

  std::deque<ScriptStep> script_;
  Clock::TimePoint nextTouchDue_{};

  RawMapping mapping_;
  std::optional<std::pair<double, double>> finger_;
  bool fingerReported_ = false;  // a down has gone out for the current placement
  std::mt19937 noise_{7};
};

// One open of the controller: its own queue of input reports, as the kernel keeps per open file.
class SimPort {
 public:
  SimPort(std::shared_ptr<SimController> controller, std::uint64_t generation)
      : controller_(std::move(controller)), generation_(generation) {}

  TransferStatus Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait);
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait);
  // True when a read would return at once: input waiting, or the controller gone.
  bool Readable();
  bool alive();
  SimController& controller() { return *controller_; }

 private:
  friend class SimController;
  bool AliveLocked() const;
  std::shared_ptr<SimController> controller_;
  std::uint64_t generation_;
  std::deque<SimController::Input> queue_;
};
