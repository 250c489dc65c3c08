// The lock programs sharing a controller take for a sequence: another holder, here on a thread of
// its own as another program would be, keeps it until it lets go; other controllers are apart.
#include "device/windows/sequence_mutex.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr char PATH[] = R"(\\?\hid#vid_1209&pid_7a01#7&1#{4d1e55b2-f16f-11cf-88cb-001111000030})";

// Takes the lock of `path` on a thread of its own, and keeps it until `release` is set.
std::thread HolderOf(const std::string& path, std::promise<void>& taken, std::shared_future<void> release) {
  return std::thread([path, &taken, release] {
    SequenceMutex held(path);
    EXPECT_FALSE(held.Lock(1000ms));
    taken.set_value();
    release.wait();
    held.Unlock();
  });
}

TEST(SequenceMutex, AnotherHolderKeepsItUntilItLetsGo) {
  std::promise<void> taken, release;
  std::thread holder = HolderOf(PATH, taken, release.get_future().share());
  taken.get_future().wait();
  SequenceMutex mine(PATH);
  EXPECT_EQ(mine.Lock(50ms), std::errc::resource_unavailable_try_again);
  release.set_value();
  holder.join();
  EXPECT_FALSE(mine.Lock(1000ms));
  mine.Unlock();
}

TEST(SequenceMutex, AnotherControllersLockIsApart) {
  std::promise<void> taken, release;
  std::thread holder = HolderOf(PATH, taken, release.get_future().share());
  taken.get_future().wait();
  SequenceMutex other(R"(\\?\hid#vid_1209&pid_7a02#7&2#{4d1e55b2-f16f-11cf-88cb-001111000030})");
  EXPECT_FALSE(other.Lock(50ms));
  other.Unlock();
  release.set_value();
  holder.join();
}

TEST(SequenceMutex, AHolderThatEndsWithoutLettingGoLeavesItFree) {
  HANDLE raw = nullptr;
  // Takes it and ends holding it, as a program that dies would.
  std::thread([&raw] {
    raw = ::CreateMutexW(nullptr, FALSE, SequenceMutexName(PATH).c_str());
    ASSERT_EQ(::WaitForSingleObject(raw, 1000), WAIT_OBJECT_0);
  }).join();
  SequenceMutex mine(PATH);
  EXPECT_FALSE(mine.Lock(50ms));
  mine.Unlock();
  ::CloseHandle(raw);
}

TEST(SequenceMutexName, IsThePathLoweredWithoutBackslashesInTheGlobalNamespace) {
  EXPECT_EQ(SequenceMutexName(R"(\\?\HID#VID_1209)"), L"Global\\tactora-sequence-##?#hid#vid_1209");
}

}  // namespace
