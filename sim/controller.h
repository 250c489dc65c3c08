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
#include <system_error>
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
  // As HidCaps counts them: the report id byte is counted whether the reports carry it or not.
  std::uint16_t outputReportLength = 64;
  std::uint16_t inputReportLength = 64;
  // Whether the controller numbers its reports: input reports 0xA5 and output reports 0x5A, the
  // frames' own first bytes. An unnumbered report is its data alone, one byte shorter than above.
  bool numberedReports = true;
  // The touch collections on the controller's USB interface, by the id of their one input report.
  // On Linux one hidraw node serves the whole interface, so the reports of every touch made on the
  // screen wait in the same queues as the replies. Only a controller that numbers its reports can
  // share its interface.
  std::vector<std::uint8_t> touchCollectionIds;
  std::optional<std::u16string> serial = u"TC-4070-000123";
  ParameterBlock parameters{DEFAULT_AXIS_SCALE,      0, 0, 0, DEFAULT_AXIS_SCALE, 0, 0,
                            TOUCH_MODE_TOUCH_SCREEN, 0};
  std::chrono::milliseconds touchPeriod{5};  // between two touch reports in calibration mode
  // From taking a request to its reply arriving. A real controller answers within a few of the USB
  // interrupt endpoint's polls, so touches it streams meanwhile can come first.
  std::chrono::milliseconds replyLatency{0};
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
  // The write is taken `delay` after it was made. A wait shorter than that withdraws it, as a
  // cancelled transfer; the virtual node's kernel waits longer and lets it through late.
  SlowWrite,
  ReadTimeout,  // the request is taken but never answered
  NoEcho,       // the reply's byte 1 is not the command
  WrongHeader,  // the reply's byte 0 is not the reply header
  // The reply comes `delay` after the request. Past the reader's wait it is a late reply: it stays
  // queued, and whoever reads next finds it.
  SlowReply,
  EmptyReply,  // the answering read brings no data: it fails with EIO, as on a device that has gone
  ReadError,   // the answering read fails with `error`; the reply stays queued behind it
  Unplug,      // the controller is pulled out right after taking the request
};

struct Fault {
  FaultKind kind;
  std::chrono::milliseconds delay{0};           // SlowWrite, SlowReply
  std::errc error = std::errc::protocol_error;  // ReadError
};

// What one open of a hidraw node can hold. hidraw_report_event() (drivers/hid/hidraw.c) puts each
// report into a ring of HIDRAW_BUFFER_SIZE slots per open file (64, include/uapi/linux/hidraw.h)
// and keeps one slot free to tell a full ring from an empty one; a report that finds the ring full
// is thrown away and the queued ones are kept.
constexpr std::size_t HIDRAW_QUEUE_CAPACITY = 64 - 1;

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

  // The lock that programs hold on the controller for a sequence of requests, as flock holds a
  // hidraw node: one open (`opener`, the open that asks) at a time; another open waits up to `wait`,
  // then gets resource_unavailable_try_again. Taking it again through the same open changes nothing.
  std::error_code LockForSequence(const void* opener, std::chrono::milliseconds wait);
  void UnlockSequence(const void* opener);
  // Besides, for a controller whose memory other programs share (a demo state file), the lock that
  // stands for theirs: taken after this process's own, released before it.
  struct SharedLock {
    std::function<std::error_code(std::chrono::milliseconds wait)> take;
    std::function<void()> release;
  };
  void SetSharedLock(SharedLock lock);

  void InjectFault(std::optional<std::uint8_t> command, Fault fault, int times = 1);

  std::vector<FrameRecord> frames() const;
  std::vector<std::uint8_t> commands() const;  // byte 1 of every logged frame
  void ClearFrames();

  // A finger on the screen outside calibration mode: `reports` reports of the touch collections, in
  // turn, sent at once. They reach the controller's opens only through collections that share its
  // interface; a controller without any sends them elsewhere.
  void TouchScreen(int reports);

  // Touch reports, sent one per touch period while in calibration mode.
  void QueueScript(const std::vector<ScriptStep>& steps);
  bool scriptDone() const;

  // The virtual finger: placed at a screen point (fractions 0..1) or lifted.
  void SetRawMapping(const RawMapping& mapping);
  void PlaceFinger(double fx, double fy);
  // Where a finger at (fx, fy), in fractions of the screen, lands once the controller is out of
  // calibration mode: its raw reading (without jitter) through the current calibration and swap,
  // in fractions of the screen again.
  std::pair<double, double> WhereTouchLands(double fx, double fy) const;
  void LiftFinger();

  void Unplug();
  void Replug();      // comes back power-cycled
  void PowerCycle();  // the saved block becomes current; open reads see an empty report

 private:
  friend class SimPort;
  // One input report, or a read that fails instead (no bytes, and why), as it reaches the opens.
  struct Input {
    std::vector<std::uint8_t> bytes;
    std::error_code error;
    Clock::TimePoint at;  // when it arrives
  };

  std::optional<Fault> TakeFaultLocked(std::uint8_t command);
  Input ReportLocked(const ReportBuffer& content) const;
  Input NoDataLocked(std::errc error) const;
  void SendLocked(Input input);
  void BroadcastLocked(const Input& input);
  void ReplyLocked(const std::uint8_t* frame, std::optional<Fault> fault);
  ReportBuffer ExecuteLocked(const std::uint8_t* frame);
  void PumpLocked();
  std::optional<Clock::TimePoint> NextDueLocked() const;
  bool TouchStreamActiveLocked() const;
  void RunScriptStepLocked(const ScriptStep& step);
  void PumpTouchLocked();
  void PumpFingerLocked();
  ReportBuffer FingerReportLocked(std::uint8_t event);
  // The panel's raw reading of a point, plus `jitter` on each axis.
  std::pair<std::uint16_t, std::uint16_t> RawReadingLocked(double fx, double fy, int jitterX,
                                                           int jitterY) const;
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
  SharedLock sharedLock_;
  const void* sequenceHolder_ = nullptr;  // the open that holds the sequence lock
  std::vector<Input> inFlight_;           // sent, not yet arrived; by arrival

  std::deque<ScriptStep> script_;
  Clock::TimePoint nextTouchDue_{};

  RawMapping mapping_;
  std::optional<std::pair<double, double>> finger_;
  bool fingerReported_ = false;  // a down has gone out for the current placement
  std::mt19937 noise_{7};
};

// One open of the controller, as the kernel keeps one per open file of a hidraw node: its own
// bounded queue of input reports, and reads and writes that fail as hidraw's do once the device is
// gone.
class SimPort {
 public:
  SimPort(std::shared_ptr<SimController> controller, std::uint64_t generation)
      : controller_(std::move(controller)), generation_(generation) {}

  // Failed with ENODEV once the controller is gone.
  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait);
  // One queued report, cut to `buffer` as read() cuts it; a wait of zero takes only what has already
  // arrived. Reports queued before an unplug are still handed out; after them, and for an injected
  // error, the read fails with the error (EIO once the controller is gone) and reads nothing.
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait);
  // True when a read would return at once with what is queued.
  bool Readable();
  bool alive();
  SimController& controller() { return *controller_; }

 private:
  friend class SimController;
  bool AliveLocked() const;
  void DeliverLocked(const SimController::Input& input);
  std::shared_ptr<SimController> controller_;
  std::uint64_t generation_;
  std::deque<SimController::Input> queue_;
};
