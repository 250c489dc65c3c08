/*
 * Drives a modal dialog from the very thread it blocks: a 1 ms timer fires inside the dialog's
 * event loop and takes scripted steps as their conditions come true. Message boxes can be swapped
 * for real ones that close themselves, each leaving a time stamp. A separate thread polls that
 * stamp and ends the process if the deadline object still lives too long after it. That object
 * reads the boxes by reference, so it has to be destroyed before them.
 */
#include "tests/calibration/dialog/dialog_fixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds SHORT_HOLD{200};

std::int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

CalibrationDialogTest::CalibrationDialogTest() { UseController(DefaultController()); }

ControllerDescription CalibrationDialogTest::DefaultController() {
  ControllerDescription description;
  description.parameters.xScale = 0x0900, description.parameters.xOffset = 0x0010;
  return description;
}

void CalibrationDialogTest::UseController(const ControllerDescription& description) {
  // The dialog was built over *panel_, so it goes before that panel is replaced.
  dialog_.reset();
  g_bResultApplied = 0;  // as a first run in the process leaves it
  panel_ = std::make_unique<SimPanel>(log_, description);
  EXPECT_TRUE(panel_->FindAndOpenDevice());
  g_bConnected = 1;
  // Discovery has already left its traces; clearing here lets a test see only what the dialog
  // causes.
  panel_->controller().ClearFrames();
  log_.Clear();
  dialog_ = std::make_unique<CCalibrationDlg>(*panel_);
}

int CalibrationDialogTest::Run(std::vector<DriverStep> steps) {
  std::size_t next = 0;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    // At most one step per tick, and a step that is not ready holds back those after it. The index
    // moves on before act() runs, so a step that ends the dialog still counts as taken.
    if (next < steps.size() && steps[next].ready()) steps[next++].act();
  });
  driver.start(1);
  const int result = dialog_->DoModal();
  driver.stop();
  finished_ = true;
  EXPECT_EQ(next, steps.size()) << "the dialog ended before every step was taken";
  return result;
}

std::vector<std::uint8_t> CalibrationDialogTest::AttemptedWrites() const {
  std::vector<std::uint8_t> commands;
  for (const ObservedBackend::Write& write : panel_->writes()) commands.push_back(write.command);
  return commands;
}

void CalibrationDialogTest::QueueWorkedExample() {
  const RawPoint targets[] = {{380, 350}, {3650, 360}, {3640, 3690}, {390, 3700}};
  for (const RawPoint& t : targets)
    panel_->controller().QueueScript(
        TouchAt(static_cast<std::uint16_t>(t.x), static_cast<std::uint16_t>(t.y), 121));
}

bool SaveEnabled(CCalibrationDlg& dialog) { return dialog.GetDlgItem(IDC_SAVE)->isEnabled(); }

HeldMessageBoxes::HeldMessageBoxes(std::vector<std::chrono::milliseconds> holds,
                                   std::function<void(std::size_t)> onOpen)
    : holds_(std::move(holds)),
      onOpen_(std::move(onOpen)),
      previous_(ReplaceMessageBoxFunction(
          [this](QWidget* owner, const QString& text, MessageIcon) { Show(owner, text); })) {}

HeldMessageBoxes::~HeldMessageBoxes() { ReplaceMessageBoxFunction(std::move(previous_)); }

std::vector<std::string> HeldMessageBoxes::texts() const { return texts_; }

void HeldMessageBoxes::Show(QWidget* owner, const QString& text) {
  // Taken before the push, so the first box is 0. With holds {1000ms}, box 0 stays open 1000 ms
  // and box 1 falls back to 200 ms.
  const std::size_t index = texts_.size();
  texts_.push_back(text.toStdString());
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tactora"), text, QMessageBox::Ok, owner);
  const std::chrono::milliseconds hold = index < holds_.size() ? holds_[index] : SHORT_HOLD;
  // Dismissed as a user dismisses it: whether its loop can then return is what the tests are about.
  QTimer::singleShot(hold, &box, [this, &box] {
    // Stamped before the click, so the deadline counts even if exec() then cannot return.
    lastDismissed_ = SteadyNow();
    box.button(QMessageBox::Ok)->click();
  });
  if (onOpen_) onOpen_(index);
  box.exec();
}

// watcher_ is the last member, so the mutex, condition and flag exist before the thread starts
// using them.
EndDeadline::EndDeadline(const HeldMessageBoxes& boxes, std::chrono::milliseconds limit)
    : watcher_([this, &boxes, limit] {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_.wait_for(lock, 50ms, [this] { return stopping_; })) {
          const std::int64_t dismissed = boxes.lastDismissed();
          // The count runs from the latest dismissal, so the limit must exceed the hold of any box
          // that follows another.
          if (dismissed == 0 || SteadyNow() - dismissed < std::chrono::nanoseconds(limit).count()) continue;
          ADD_FAILURE() << "the dialog was still running " << limit.count()
                        << " ms after its last message box was dismissed";
          // _Exit runs no destructors or exit handlers, so the failure text is flushed by hand.
          std::fflush(stdout);
          std::_Exit(EXIT_FAILURE);
        }
      }) {}

EndDeadline::~EndDeadline() {
  {
    // Set under the mutex so that the watcher cannot miss it between testing the flag and going to
    // sleep.
    std::lock_guard<std::mutex> guard(mutex_);
    stopping_ = true;
  }
  stop_.notify_one();
  watcher_.join();
}
