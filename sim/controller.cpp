/*
 * Simulates a touch controller in memory: it takes command frames, keeps a working and a saved
 * parameter set, and hands replies and touch reports to open ports. A write passes through fault
 * selection, frame recording, execution and reply scheduling; the reply then waits in flight until
 * a pump finds it due and copies it into the ports' queues, from which reads take it. Pumping
 * happens inside calls such as opening, reading and sending, so delivery follows the supplied
 * clock. Controller and ports share one mutex, which methods ending in Locked expect to be held
 * already. Changes that may end a wait are followed by a notification on the shared condition.
 */
#include "sim/controller.h"

#include <algorithm>
#include <cstdio>

#include "device/touch_mapping.h"
#include "sim/descriptor.h"

// Bytes the frame lacks are shown as 00 and bytes past FRAME_LENGTH are left out, so a one-byte
// frame holding 0x0A starts "0A 00 00".
std::string FrameRecord::Hex8() const {
  std::string text;
  for (std::size_t i = 0; i < FRAME_LENGTH; ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02X", i < bytes.size() ? bytes[i] : 0);
    if (i) text += ' ';
    text += byte;
  }
  return text;
}

// Coordinates go low byte first, unlike the words of the parameter block: x = 0x0ABC puts 0xBC in
// byte 4 and 0x0A in byte 5.
ReportBuffer TouchReport(std::uint8_t event, std::uint16_t x, std::uint16_t y) {
  ReportBuffer report{};
  report[0] = REPLY_HEADER;  // the controller's input report id
  report[3] = event;
  report[4] = static_cast<std::uint8_t>(x & 0xFF);
  report[5] = static_cast<std::uint8_t>(x >> 8);
  report[6] = static_cast<std::uint8_t>(y & 0xFF);
  report[7] = static_cast<std::uint8_t>(y >> 8);
  return report;
}

// One down, `holds` holds and one up, all at the same point; with `holds` at 0 the down is
// followed directly by the up.
std::vector<ScriptStep> TouchAt(std::uint16_t x, std::uint16_t y, int holds) {
  std::vector<ScriptStep> steps{{ScriptStep::Kind::Report, TouchReport(TOUCH_DOWN, x, y)}};
  for (int i = 0; i < holds; ++i) steps.push_back({ScriptStep::Kind::Report, TouchReport(TOUCH_HOLD, x, y)});
  steps.push_back({ScriptStep::Kind::Report, TouchReport(TOUCH_UP, x, y)});
  return steps;
}

namespace {

// Joins two frame bytes high byte first: 0x12 and 0x34 give 0x1234.
std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}

void PutWord(ReportBuffer& buffer, std::size_t offset, std::uint16_t value) {
  buffer[offset] = static_cast<std::uint8_t>(value >> 8);
  buffer[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// The length is tested first, so the header and checksum bytes of a shorter frame are not read.
// Bytes beyond FRAME_LENGTH do not disqualify a frame.
bool IsWellFormedFrame(const std::uint8_t* frame, std::size_t length) {
  return length >= FRAME_LENGTH && frame[0] == COMMAND_HEADER && frame[7] == PacketChecksum(frame);
}

}  // namespace

// Words are written high byte first, so a one-byte setting such as the touch mode ends up in the
// second byte of its word. The right-click code is the exception: it takes a single byte. Bytes
// without a field stay zero.
ReportBuffer EncodeParameterBlock(const ParameterBlock& block) {
  namespace at = parameter_offset;
  ReportBuffer reply{};
  reply[0] = REPLY_HEADER;
  reply[1] = CMD_QUERY_PARAMETERS;
  PutWord(reply, at::X_SCALE, block.xScale);
  PutWord(reply, at::X_OFFSET, block.xOffset);
  PutWord(reply, at::X_MIRROR, block.xMirror);
  PutWord(reply, at::SWAP_XY, block.swapXY);
  PutWord(reply, at::Y_SCALE, block.yScale);
  PutWord(reply, at::Y_OFFSET, block.yOffset);
  PutWord(reply, at::Y_MIRROR, block.yMirror);
  PutWord(reply, at::TOUCH_MODE, block.touchMode);
  reply[at::RIGHT_CLICK] = block.rightClickCode;
  return reply;
}

// The parameter sets are read from the member description_, since the argument has been moved from
// by then. This relies on description_ being declared before current_ and saved_.
SimController::SimController(ControllerDescription description, Clock& clock)
    : description_(std::move(description)),
      clock_(clock),
      current_(description_.parameters),
      saved_(description_.parameters) {}

// Returns null while unplugged. The port remembers the current generation, which ties it to this
// plugging-in. The controller must itself be owned by a shared_ptr for shared_from_this() to work.
std::shared_ptr<SimPort> SimController::Open() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!plugged_) return nullptr;
  // What arrived before this open is not for it.
  PumpLocked();
  auto port = std::make_shared<SimPort>(shared_from_this(), generation_);
  ports_.push_back(port);
  return port;
}

bool SimController::plugged() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return plugged_;
}

ParameterBlock SimController::current() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return current_;
}

ParameterBlock SimController::saved() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return saved_;
}

// Replaces the working and the saved set together, without calling the save listener.
void SimController::SetParameters(const ParameterBlock& block) {
  std::lock_guard<std::mutex> guard(mutex_);
  current_ = saved_ = block;
}

void SimController::SetSaveListener(std::function<void(const ParameterBlock& retained)> listener) {
  std::lock_guard<std::mutex> guard(mutex_);
  saveListener_ = std::move(listener);
}

void SimController::SetSharedLock(SharedLock lock) {
  std::lock_guard<std::mutex> guard(mutex_);
  sharedLock_ = std::move(lock);
}

// Gives `opener` the right to run a sequence of requests, waiting up to `wait` for another holder
// to finish. A holder that asks again succeeds at once, but nothing is counted: a single
// UnlockSequence gives the lock up.
std::error_code SimController::LockForSequence(const void* opener, std::chrono::milliseconds wait) {
  std::function<std::error_code(std::chrono::milliseconds)> takeShared;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    const Clock::TimePoint deadline = clock_.Now() + wait;
    while (sequenceHolder_ && sequenceHolder_ != opener) {
      if (clock_.Now() >= deadline) return std::make_error_code(std::errc::resource_unavailable_try_again);
      clock_.WaitUntil(lock, changed_, deadline);
    }
    if (sequenceHolder_ == opener) return {};
    // Claimed before the shared lock is taken, so other openers of this controller keep waiting
    // while the mutex is released for that work.
    sequenceHolder_ = opener;
    takeShared = sharedLock_.take;
  }
  // The shared lock's own work (a file lock, reading the shared memory back in) runs without the
  // controller's lock, as it may set the controller's parameters.
  const std::error_code error = takeShared ? takeShared(wait) : std::error_code{};
  // Without the shared lock the claim must be withdrawn, and waiting openers woken, or they would
  // wait for a holder that has already been refused.
  if (error) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sequenceHolder_ = nullptr;
    }
    changed_.notify_all();
  }
  return error;
}

// A call from anyone but the holder does nothing, which also covers a holder whose claim went with
// an unplug.
void SimController::UnlockSequence(const void* opener) {
  std::function<void()> releaseShared;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sequenceHolder_ != opener) return;
    releaseShared = sharedLock_.release;
  }
  // The shared lock is released before the holder is cleared, so the next local opener does not
  // ask for it while this one still has it. It runs outside the mutex, as taking it does.
  if (releaseShared) releaseShared();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sequenceHolder_ = nullptr;
  }
  changed_.notify_all();
}

bool SimController::inCalibrationMode() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return calibrationMode_;
}

// Queues `times` copies of the fault, each used up by one matching write. An empty `command`
// matches whatever command comes next.
void SimController::InjectFault(std::optional<std::uint8_t> command, Fault fault, int times) {
  std::lock_guard<std::mutex> guard(mutex_);
  for (int i = 0; i < times; ++i) faults_.emplace_back(command, fault);
}

std::vector<FrameRecord> SimController::frames() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return frames_;
}

std::vector<std::uint8_t> SimController::commands() const {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<std::uint8_t> result;
  for (const FrameRecord& frame : frames_) result.push_back(frame.command());
  return result;
}

void SimController::ClearFrames() {
  std::lock_guard<std::mutex> guard(mutex_);
  frames_.clear();
}

// Sends ordinary touch reports, whether or not calibration mode is on, going round the touch
// collections in turn: with two ids, reports 0, 1, 2 use the first, second and first. Without
// touch collections nothing is sent.
void SimController::TouchScreen(int reports) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    const std::vector<std::uint8_t>& ids = description_.touchCollectionIds;
    for (int i = 0; i < reports && !ids.empty(); ++i) {
      const auto x = static_cast<std::uint16_t>(i % 4096);
      SendLocked(Input{TouchCollectionReport(ids[i % ids.size()], x, x), {}, clock_.Now()});
    }
  }
  changed_.notify_all();
}

void SimController::QueueScript(const std::vector<ScriptStep>& steps) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // A fresh script starts one touch period from now; steps added to a running one leave its pace
    // alone.
    if (script_.empty()) nextTouchDue_ = clock_.Now() + description_.touchPeriod;
    script_.insert(script_.end(), steps.begin(), steps.end());
  }
  changed_.notify_all();
}

bool SimController::scriptDone() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return script_.empty();
}

void SimController::SetRawMapping(const RawMapping& mapping) {
  std::lock_guard<std::mutex> guard(mutex_);
  mapping_ = mapping;
}

void SimController::PlaceFinger(double fx, double fy) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // Only a new touch is made due at once. Moving a finger that is already down keeps the report
    // rhythm, and the next report picks up the new position.
    if (!finger_) nextTouchDue_ = clock_.Now();
    finger_ = {fx, fy};
  }
  changed_.notify_all();
}

// The up report is not sent here: fingerReported_ still holds, so the next due pump in calibration
// mode sends it.
void SimController::LiftFinger() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    finger_.reset();
  }
  changed_.notify_all();
}

void SimController::Unplug() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    UnplugLocked();
  }
  changed_.notify_all();
}

void SimController::Replug() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    ReplugLocked();
  }
  changed_.notify_all();
}

// Coming back loads the saved set, so settings that were changed but not saved are lost.
void SimController::ReplugLocked() {
  plugged_ = true;
  current_ = saved_;
  calibrationMode_ = false;
}

void SimController::PowerCycle() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // Replies and reports already due go out before the restart's error, keeping the ports' queues
    // in time order.
    PumpLocked();
    PowerCycleLocked();
  }
  changed_.notify_all();
}

void SimController::UnplugLocked() {
  plugged_ = false;
  calibrationMode_ = false;
  // The node goes, and its lock with it: the node that comes back is a new file.
  sequenceHolder_ = nullptr;
  // Ports opened before this stay dead even after a replug: a port from generation 3 no longer
  // matches once the count is 4. Reports already in their own queues can still be read.
  ++generation_;
  ports_.clear();
  inFlight_.clear();
}

// Unlike an unplug, this leaves the generation and the ports alone, so open ports go on working
// after the error.
void SimController::PowerCycleLocked() {
  current_ = saved_;
  calibrationMode_ = false;
  // A restarted controller's pending reads complete without data.
  BroadcastLocked(NoDataLocked(std::errc::io_error));
}

// Takes the oldest fault that fits the command or fits any command, and removes it, so faults for
// other commands keep their place and order.
std::optional<Fault> SimController::TakeFaultLocked(std::uint8_t command) {
  auto it = std::find_if(faults_.begin(), faults_.end(),
                         [&](const auto& entry) { return !entry.first || *entry.first == command; });
  if (it == faults_.end()) return std::nullopt;
  Fault fault = it->second;
  faults_.erase(it);
  return fault;
}

// The content is padded with zeros, or cut, to the input report size of the described device, and
// stamped with the present time; a caller that wants it later moves `at` on.
SimController::Input SimController::ReportLocked(const ReportBuffer& content) const {
  std::vector<std::uint8_t> bytes(InputReportSize(description_));
  std::copy_n(content.begin(), std::min(bytes.size(), content.size()), bytes.begin());
  return Input{std::move(bytes), {}, clock_.Now()};
}

SimController::Input SimController::NoDataLocked(std::errc error) const {
  return Input{{}, std::make_error_code(error), clock_.Now()};
}

// Reports due later stay in flight until a pump finds them due; whatever has come due before goes
// out first.
void SimController::SendLocked(Input input) {
  PumpLocked();
  if (input.at <= clock_.Now()) return BroadcastLocked(input);
  // upper_bound places the input after others of the same time, so equal times leave in the order
  // they were sent. inFlight_ must stay sorted, since the pump looks at its front alone.
  const auto later = std::upper_bound(inFlight_.begin(), inFlight_.end(), input.at,
                                      [](Clock::TimePoint at, const Input& other) { return at < other.at; });
  inFlight_.insert(later, std::move(input));
}

// Every live port gets its own copy, so a reply also reaches ports that did not write the request.
// Ports are held weakly, and those that have been closed are dropped here.
void SimController::BroadcastLocked(const Input& input) {
  std::erase_if(ports_, [](const std::weak_ptr<SimPort>& port) { return port.expired(); });
  for (const auto& weak : ports_) {
    if (auto port = weak.lock()) port->DeliverLocked(input);
  }
}

// Carries out one well-formed frame and builds its answer. Settings change the working set; the
// saved set follows on CMD_SAVE_PARAMETERS. Apart from the parameter query, the answer is the
// command echoed under the reply header, for unknown commands too.
ReportBuffer SimController::ExecuteLocked(const std::uint8_t* frame) {
  const std::uint8_t command = frame[1];
  const std::uint8_t d0 = frame[2], d1 = frame[3], d2 = frame[4], d3 = frame[5], d4 = frame[6];
  switch (command) {
    case CMD_SET_TOUCH_MODE:
      current_.touchMode = d1;
      break;
    case CMD_ENTER_CALIBRATION:
      calibrationMode_ = true;
      // The first touch report comes a full period after entering, so an overdue time from earlier
      // does not release one immediately.
      nextTouchDue_ = clock_.Now() + description_.touchPeriod;
      break;
    case CMD_QUERY_PARAMETERS:
      // Under the retained setting, a calibration applied but not yet saved does not show in the
      // answer; under the working one it does.
      return EncodeParameterBlock(description_.queryReports == QueryReports::RetainedSetting ? saved_
                                                                                             : current_);
    case CMD_SET_RIGHT_CLICK:
      current_.rightClickCode = d1;
      break;
    case CMD_SET_X_CALIBRATION:
      current_.xScale = Word(d0, d1), current_.xOffset = Word(d2, d3), current_.xMirror = d4;
      break;
    case CMD_SET_SWAP_XY:
      current_.swapXY = d1;
      break;
    case CMD_LEAVE_CALIBRATION:
      calibrationMode_ = false;
      break;
    case CMD_SAVE_PARAMETERS:
      saved_ = current_;
      // The listener runs with the mutex held, so it must not call back into the controller's
      // locking methods, which would deadlock.
      if (saveListener_) saveListener_(saved_);
      break;
    case CMD_DISABLE_RIGHT_CLICK:
      current_.rightClickCode = 0;
      break;
    case CMD_SET_Y_CALIBRATION:
      current_.yScale = Word(d0, d1), current_.yOffset = Word(d2, d3), current_.yMirror = d4;
      break;
    default:
      break;
  }
  ReportBuffer reply{};
  reply[0] = REPLY_HEADER;
  reply[1] = command;
  return reply;
}

void SimController::ReplyLocked(const std::uint8_t* frame, std::optional<Fault> fault) {
  // The command is executed before the fault touches the reply, so a setting takes effect even
  // when its answer is lost, late or spoiled.
  ReportBuffer content = ExecuteLocked(frame);
  // The complement differs from the original in every bit, so the echo cannot match by chance,
  // whatever the command.
  if (fault && fault->kind == FaultKind::NoEcho) content[1] = static_cast<std::uint8_t>(~frame[1]);
  if (fault && fault->kind == FaultKind::WrongHeader) content[0] = static_cast<std::uint8_t>(~REPLY_HEADER);
  Input reply = ReportLocked(content);
  reply.at += description_.replyLatency;
  if (!fault) return SendLocked(std::move(reply));
  switch (fault->kind) {
    case FaultKind::ReadTimeout:
      return;
    case FaultKind::SlowReply:
      // Added to the normal latency: 5 ms of latency and a 200 ms delay bring the reply 205 ms
      // after the command.
      reply.at += fault->delay;
      break;
    case FaultKind::EmptyReply:
      // The replacement carries the present time, so this error arrives at once rather than after
      // the reply latency.
      reply = NoDataLocked(std::errc::io_error);
      break;
    case FaultKind::ReadError:
      // The error goes out at once and the genuine reply still follows after its latency, so a
      // reader that tries again can get it.
      SendLocked(NoDataLocked(fault->error));
      break;
    case FaultKind::Unplug:
      return UnplugLocked();
    default:
      break;
  }
  SendLocked(std::move(reply));
}

// Decides whether touch steps may run. A scripted report waits at the front until the controller
// is plugged in and in calibration mode, while other steps run regardless; otherwise a Replug step
// could not run after an Unplug. Without a script, a lifted finger keeps the stream active until
// its up report is out.
bool SimController::TouchStreamActiveLocked() const {
  const bool streaming = calibrationMode_ && plugged_;
  if (!script_.empty()) return streaming || script_.front().kind != ScriptStep::Kind::Report;
  return streaming && (finger_ || fingerReported_);
}

// Tells a waiting read when to wake: the earlier of the first reply in flight and the next touch
// step, or nothing if neither is pending.
std::optional<Clock::TimePoint> SimController::NextDueLocked() const {
  std::optional<Clock::TimePoint> next;
  if (!inFlight_.empty()) next = inFlight_.front().at;
  if (TouchStreamActiveLocked()) next = next ? std::min(*next, nextTouchDue_) : nextTouchDue_;
  return next;
}

void SimController::RunScriptStepLocked(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Report:
      return BroadcastLocked(ReportLocked(step.report));
    case ScriptStep::Kind::Empty:
      return BroadcastLocked(NoDataLocked(std::errc::io_error));
    case ScriptStep::Kind::PowerCycle:
      return PowerCycleLocked();
    case ScriptStep::Kind::Unplug:
      return UnplugLocked();
    case ScriptStep::Kind::Replug:
      return ReplugLocked();
  }
}

// Turns a position given as fractions of the screen into the raw reading. Mirroring comes before
// swapping, so the mirror flags belong to the screen's axes. With origin 200, span 3600 and a
// mirrored fraction of 0.25, the reading is 200 + 3600 * 0.75 = 2900. Results are held within 0 to
// 4095, jitter included.
std::pair<std::uint16_t, std::uint16_t> SimController::RawReadingLocked(double fx, double fy, int jitterX,
                                                                        int jitterY) const {
  const auto raw = [](double fraction, double origin, double span, bool mirror, int jitter) {
    const double value = origin + span * (mirror ? 1.0 - fraction : fraction) + jitter;
    return static_cast<std::uint16_t>(std::clamp(value, 0.0, 4095.0));
  };
  std::uint16_t x = raw(fx, mapping_.originX, mapping_.spanX, mapping_.mirrorX, jitterX);
  std::uint16_t y = raw(fy, mapping_.originY, mapping_.spanY, mapping_.mirrorY, jitterY);
  if (mapping_.swapXY) std::swap(x, y);
  return {x, y};
}

// Needs finger_ to be set, and a noise that is not negative, as the distribution's lower bound may
// not exceed its upper one.
ReportBuffer SimController::FingerReportLocked(std::uint8_t event) {
  std::uniform_int_distribution<int> jitter(-mapping_.noise, mapping_.noise);
  const auto [fx, fy] = *finger_;
  // Drawn in a statement of its own because the order in which arguments are evaluated is
  // unspecified; x thus takes its random number before y on any compiler.
  const int jitterX = jitter(noise_);
  const auto [x, y] = RawReadingLocked(fx, fy, jitterX, jitter(noise_));
  return TouchReport(event, x, y);
}

// Predicts where a finger at this position lands under the working parameters, saved or not. It
// uses the raw reading without jitter, so the same position and settings give the same answer.
std::pair<double, double> SimController::WhereTouchLands(double fx, double fy) const {
  std::lock_guard<std::mutex> guard(mutex_);
  const auto [rawX, rawY] = RawReadingLocked(fx, fy, 0, 0);
  // The words as the controller keeps them: the offsets are signed.
  const AxisCalibration x{current_.xScale, static_cast<std::int16_t>(current_.xOffset), current_.xMirror};
  const AxisCalibration y{current_.yScale, static_cast<std::int16_t>(current_.yOffset), current_.yMirror};
  const OutputPoint lands = MapRawTouch(rawX, rawY, x, y, current_.swapXY != 0);
  return {lands.across / OUTPUT_SPACE, lands.down / OUTPUT_SPACE};
}

void SimController::PumpFingerLocked() {
  if (!calibrationMode_ || !plugged_) return;
  if (finger_) {
    // The first report of a touch is a down and later ones are holds; fingerReported_ carries that
    // from one pump to the next.
    BroadcastLocked(ReportLocked(FingerReportLocked(fingerReported_ ? TOUCH_HOLD : TOUCH_DOWN)));
    fingerReported_ = true;
  } else if (fingerReported_) {
    BroadcastLocked(ReportLocked(TouchReport(TOUCH_UP, 0, 0)));
    fingerReported_ = false;
  }
}

// Sends, in the order of their times, whatever has come due: replies in flight and touch reports.
void SimController::PumpLocked() {
  const Clock::TimePoint now = clock_.Now();
  // A finger held while nobody reads does not pile up a backlog of holds; a script does, as the
  // kernel would keep its reports.
  if (script_.empty() && nextTouchDue_ + description_.touchPeriod < now) nextTouchDue_ = now;
  for (;;) {
    const bool touchDue = nextTouchDue_ <= now && TouchStreamActiveLocked();
    const bool replyDue = !inFlight_.empty() && inFlight_.front().at <= now;
    // When a reply and a touch step are due at the same moment, the reply goes first.
    if (replyDue && (!touchDue || inFlight_.front().at <= nextTouchDue_)) {
      BroadcastLocked(inFlight_.front());
      inFlight_.erase(inFlight_.begin());
    } else if (touchDue) {
      PumpTouchLocked();
    } else {
      return;
    }
  }
}

void SimController::PumpTouchLocked() {
  if (!script_.empty()) {
    RunScriptStepLocked(script_.front());
    // Removed after it has run, since the step is passed by reference to the queue's front.
    script_.pop_front();
  } else {
    PumpFingerLocked();
  }
  // Counted from the time the step was due rather than from now, so a late pump does not stretch
  // the script's rhythm.
  nextTouchDue_ += description_.touchPeriod;
}

namespace {

WriteOutcome WriteFailed(std::errc error) { return {TransferStatus::Failed, std::make_error_code(error)}; }

}  // namespace

// Completed means the frame was accepted, not that it was understood: a malformed frame is
// recorded but gets no reply. A write that fails or times out is neither recorded nor executed.
WriteOutcome SimPort::Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) {
  SimController& c = *controller_;
  std::unique_lock<std::mutex> lock(c.mutex_);
  if (!AliveLocked()) return WriteFailed(std::errc::no_such_device);
  const std::uint8_t command = data.size() > 1 ? data[1] : 0;
  // The fault is used up here, before the frame is checked, so a malformed frame consumes one as
  // well.
  std::optional<Fault> fault = c.TakeFaultLocked(command);
  if (fault && fault->kind == FaultKind::WriteFailure) return WriteFailed(std::errc::io_error);
  const bool stuck = fault && fault->kind == FaultKind::WriteTimeout;
  const bool slow = fault && fault->kind == FaultKind::SlowWrite;
  if (stuck || slow) {
    // A slow write waits for its delay but no longer than the caller allows: a delay of 300 ms
    // with a wait of 100 ms times out after 100 ms. A stuck write uses up the whole wait.
    const Clock::TimePoint deadline = c.clock_.Now() + (slow ? std::min(fault->delay, wait) : wait);
    while (c.clock_.Now() < deadline) c.clock_.WaitUntil(lock, c.changed_, deadline);
    if (stuck || fault->delay > wait)
      return {TransferStatus::TimedOut, std::make_error_code(std::errc::timed_out)};
    // Waiting gives up the mutex, so the controller may have been unplugged, or even replugged, in
    // the meantime.
    if (!AliveLocked()) return WriteFailed(std::errc::no_such_device);
  }
  c.frames_.push_back(FrameRecord{{data.begin(), data.end()}, data.size()});
  if (IsWellFormedFrame(data.data(), data.size())) c.ReplyLocked(data.data(), fault);
  lock.unlock();
  c.changed_.notify_all();
  return {TransferStatus::Completed, {}};
}

// Hands out one queued input per call. A report longer than the buffer is cut, and the rest of it
// is lost.
ReadOutcome SimPort::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) {
  SimController& c = *controller_;
  std::unique_lock<std::mutex> lock(c.mutex_);
  const Clock::TimePoint start = c.clock_.Now();
  const Clock::TimePoint deadline = start + wait;
  for (;;) {
    c.PumpLocked();
    const Clock::TimePoint now = c.clock_.Now();
    // A report that arrives exactly as the wait runs out is too late for it.
    if (!queue_.empty() && (queue_.front().at < deadline || queue_.front().at <= start)) {
      const SimController::Input input = std::move(queue_.front());
      queue_.pop_front();
      if (input.error) return {TransferStatus::Failed, 0, input.error};
      const std::size_t length = std::min(input.bytes.size(), buffer.size());
      std::copy_n(input.bytes.begin(), length, buffer.begin());
      return {TransferStatus::Completed, length, {}};
    }
    // As hidraw_read(): what was queued before the device went away is still handed out, then EIO.
    if (!AliveLocked()) return {TransferStatus::Failed, 0, std::make_error_code(std::errc::io_error)};
    if (now >= deadline) return {TransferStatus::TimedOut, 0, {}};
    Clock::TimePoint next = deadline;
    // Replies and touch steps go out when somebody pumps, so the wait must end when the next one
    // is due, not just at the deadline.
    if (auto due = c.NextDueLocked()) next = std::min(next, *due);
    c.clock_.WaitUntil(lock, c.changed_, next);
  }
}

// Pumps first, so input that has just come due counts. A queued error also makes the port
// readable, and the next read then reports it.
bool SimPort::Readable() {
  SimController& c = *controller_;
  std::lock_guard<std::mutex> guard(c.mutex_);
  c.PumpLocked();
  return !queue_.empty();
}

bool SimPort::alive() {
  std::lock_guard<std::mutex> guard(controller_->mutex_);
  return AliveLocked();
}

// Being plugged in is not enough: the generation must match too, or a port from before an unplug
// would come back to life on replug.
bool SimPort::AliveLocked() const { return controller_->plugged_ && controller_->generation_ == generation_; }

void SimPort::DeliverLocked(const SimController::Input& input) {
  // When the queue is full the new input is dropped and the older ones are kept, so a port that is
  // not read loses the latest reports.
  if (queue_.size() < HIDRAW_QUEUE_CAPACITY) queue_.push_back(input);
}
