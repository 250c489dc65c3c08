// One program at a time: a sequence holds the controller from its first request to its save, another
// program's sequence waits for it and gives up when it is kept too long, and two programs that share
// a demo state file share the controller's memory as two programs share a real controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "control/settings.h"
#include "history/setting_history.h"
#include "sim/demo_state.h"
#include "tests/device/link_fixture.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::chrono_literals;

// Runs whole controller sequences against simulated controllers and checks who holds the sequence
// lock, for how long, and what a refused caller gets back. The first tests replace the shared lock
// with two callbacks that count and can refuse, installed before discovery, so a flag set by the
// test decides whether the next sequence may start. Later ones drop the callbacks: two connections
// to one simulated controller compete for it, then two separate controllers that have only a state
// file in common. Outcomes are read from the returned status, the recorded frames and the
// counters.
struct SequenceCase {
  const char* name;
  std::function<SettingOutcome(const ControllerLink&)> run;
};

// An entry belongs here only if it ends in Saved on a freshly discovered controller and takes the
// lock itself, since both EachSequence tests run every entry.
std::vector<SequenceCase> Sequences() {
  return {
      {"touchMode", [](auto& l) { return SetTouchMode(l, TOUCH_MODE_AUTO); }},
      {"rightClickOn", [](auto& l) { return EnableRightClick(l, 30); }},
      {"rightClickOff", [](auto& l) { return DisableRightClick(l); }},
      {"mirrorX", [](auto& l) { return SetMirror(l, Axis::X, true); }},
      {"swap", [](auto& l) { return SetSwapXY(l, true); }},
      {"reset", [](auto& l) { return ResetCalibration(l, SettingHistory(std::nullopt)); }},
  };
}

class SequenceLock : public testing::Test, protected LinkFixture {
 protected:
  void SetUp() override {
    services.explainFailure = [this](const std::string& detail) { explanations.push_back(detail); };
    // The requested wait is ignored, so a refusal comes back at once. The callbacks read the
    // fixture through this, which lets a test change heldElsewhere after SetUp.
    controller->SetSharedLock({[this](std::chrono::milliseconds) {
                                 // Counted before the outcome is known: a refused attempt also
                                 // raises takes, but should never raise releases.
                                 ++takes;
                                 return heldElsewhere
                                            ? std::make_error_code(std::errc::resource_unavailable_try_again)
                                            : std::error_code{};
                               },
                               [this] { ++releases; }});
    backend.Add(SimInterface::For(controller));
    ASSERT_TRUE(Discover());
  }
  ControllerLink Link() { return {services, slot.handle(), slot.caps()}; }

  bool heldElsewhere = false;
  int takes = 0;
  int releases = 0;
  std::vector<std::string> explanations;
};

class EachSequence : public SequenceLock, public testing::WithParamInterface<SequenceCase> {};

TEST_P(EachSequence, TakesTheControllerOnceForAllItsFrames) {
  EXPECT_EQ(GetParam().run(Link()).status, SettingStatus::Saved);
  // Discovery in SetUp has already run, so a count of 1 also shows that finding the controller
  // takes no lock. A lock taken per frame would count higher for a sequence of several frames.
  EXPECT_EQ(takes, 1);
  EXPECT_EQ(releases, 1);
}

TEST_P(EachSequence, SendsNothingWhileAnotherProgramKeepsTheController) {
  heldElsewhere = true;
  EXPECT_EQ(GetParam().run(Link()).status, SettingStatus::Busy);
  EXPECT_EQ(Frames(), std::vector<std::string>{});
  EXPECT_EQ(explanations, std::vector<std::string>{CONTROLLER_BUSY_MESSAGE});
  // A lock that was never obtained must not be let go.
  EXPECT_EQ(releases, 0);
}

INSTANTIATE_TEST_SUITE_P(Control, EachSequence, testing::ValuesIn(Sequences()), CaseName());

TEST_F(SequenceLock, AQueryWhileAnotherProgramKeepsTheControllerIsBusy) {
  heldElsewhere = true;
  const ParameterQuery query = QueryParameters(Link());
  EXPECT_TRUE(query.busy);
  EXPECT_FALSE(query.answered);
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

// SetSwapXY takes its own guard inside the outer one. Only the outermost guard may reach the
// callbacks: an inner release would open the controller to others halfway through, hence releases
// is still 0 inside the block and 1 after it.
TEST_F(SequenceLock, GuardsNestOnOneHandle) {
  {
    const SequenceGuard outer(services, slot.handle());
    ASSERT_TRUE(outer.held());
    EXPECT_EQ(SetSwapXY(Link(), true).status, SettingStatus::Saved);
    EXPECT_EQ(releases, 0);
  }
  EXPECT_EQ(takes, 1);
  EXPECT_EQ(releases, 1);
}

// Two opens of one simulated controller, as two programs open one node: the second waits for the
// first to let go, and a connection that goes away lets go.
TEST(SimulatedControllerLock, IsHeldByOneOpenAtATime) {
  LinkFixture link;
  link.backend.Add(SimInterface::For(link.controller, "sim:shared"));
  std::unique_ptr<HidConnection> first = link.backend.Open("sim:shared").connection;
  const std::unique_ptr<HidConnection> second = link.backend.Open("sim:shared").connection;
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->LockForSequence(0ms), std::error_code{});
  // The holder may lock again through the same connection; only another connection is refused.
  EXPECT_EQ(first->LockForSequence(0ms), std::error_code{});
  EXPECT_EQ(second->LockForSequence(5s), std::errc::resource_unavailable_try_again);
  // The earlier locks asked for 0 ms, so all 5 s on the clock are the second connection's wait.
  EXPECT_EQ(link.clock.Elapsed(), 5s);
  // Destroyed without UnlockSequence after two successful locks; both must be gone for the next
  // line to succeed.
  first.reset();
  EXPECT_EQ(second->LockForSequence(0ms), std::error_code{});
}

TEST(SimulatedControllerLock, ASequenceThroughAnotherOpenIsBusy) {
  LinkFixture link;
  link.backend.Add(SimInterface::For(link.controller, "sim:shared"));
  const std::unique_ptr<HidConnection> other = link.backend.Open("sim:shared").connection;
  ASSERT_EQ(other->LockForSequence(0ms), std::error_code{});
  // Discovery succeeds although the other connection holds the lock; only the sequence is turned
  // away.
  ASSERT_TRUE(link.Discover());
  const ControllerLink controller{link.services, link.slot.handle(), link.slot.caps()};
  EXPECT_EQ(SetSwapXY(controller, true).status, SettingStatus::Busy);
  EXPECT_EQ(link.Frames(), std::vector<std::string>{});
  other->UnlockSequence();
  EXPECT_EQ(SetSwapXY(controller, true).status, SettingStatus::Saved);
}

// Two programs given the same --demo-state file, each with its own simulated controller.
class SharedDemoState : public testing::Test {
 protected:
  // Each program has its own controller, backend and clock, so whatever passes between two of them
  // goes through the file.
  struct Program {
    explicit Program(const std::filesystem::path& file) {
      // SetUp creates only the folder, so the first program of a test starts with no state file. A
      // true result here means failure.
      EXPECT_FALSE(KeepRetainedSettingIn(*link.controller, file, {}));
      link.backend.Add(SimInterface::For(link.controller));
      EXPECT_TRUE(link.Discover());
    }
    ControllerLink Link() { return {link.services, link.slot.handle(), link.slot.caps()}; }
    LinkFixture link;
  };

  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // A folder named after the test keeps tests apart, and clearing it first removes what an
    // aborted run left behind.
    directory_ = std::filesystem::path(testing::TempDir()) / ("shared-demo-state-" + name);
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  std::filesystem::path File() const { return directory_ / "state.json"; }

  std::filesystem::path directory_;
};

// Both started from the same memory; what the first saved is what the second's sequence works from,
// so the second's reset keeps the mirror the first set.
TEST_F(SharedDemoState, ASequenceStartsFromWhatTheOtherProgramSaved) {
  Program first(File());
  // Constructed before the first program saves, so the mirror can reach the second only if its
  // sequence reads the file afresh when it starts.
  Program second(File());
  ASSERT_EQ(SetMirror(first.Link(), Axis::X, true).status, SettingStatus::Saved);
  ASSERT_EQ(ResetCalibration(second.Link(), SettingHistory(std::nullopt)).status, SettingStatus::Saved);
  EXPECT_EQ(second.link.controller->saved().xMirror, 1);
}

TEST_F(SharedDemoState, WhileOneProgramHoldsTheControllerTheOtherWaitsInVain) {
  Program first(File());
  Program second(File());
  const SequenceGuard held(first.link.services, first.link.slot.handle());
  ASSERT_TRUE(held.held());
  // A further connection beside the one discovery opened, used to ask for the lock directly with a
  // chosen wait.
  const std::unique_ptr<HidConnection> secondsOpen = second.link.backend.Open("sim:0").connection;
  ASSERT_TRUE(secondsOpen);
  EXPECT_EQ(secondsOpen->LockForSequence(20ms), std::errc::resource_unavailable_try_again);
}

TEST_F(SharedDemoState, OnceTheHolderLetsGoTheOtherTakesIt) {
  Program first(File());
  Program second(File());
  { const SequenceGuard held(first.link.services, first.link.slot.handle()); }
  // The guard's block has closed by now, and its destructor has let the lock go; a wait of 0 ms
  // shows nothing lingers.
  const std::unique_ptr<HidConnection> secondsOpen = second.link.backend.Open("sim:0").connection;
  ASSERT_TRUE(secondsOpen);
  EXPECT_EQ(secondsOpen->LockForSequence(0ms), std::error_code{});
  secondsOpen->UnlockSequence();
}

}  // namespace
