// Calls handed from other threads to the UI thread.
#include "ui/ui_thread.h"

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <thread>

namespace {

TEST(UiThreadCalls, RunFromAWorkerOnTheUiThreadAndInOrder) {
  const std::thread::id ui = std::this_thread::get_id();
  // Stays alive to the end of the test, so none of the three calls is dropped.
  auto guard = std::make_shared<int>(0);
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      PostToUiThread(guard, [&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // After the join all three calls are posted, yet this thread has not returned to its event loop,
  // so the order is still empty. The vectors need no lock, as only this thread touches them.
  worker.join();
  EXPECT_TRUE(order.empty()) << "nothing runs until the UI thread gets to it";
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, 5000));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (const std::thread::id& id : threads) EXPECT_EQ(id, ui);
}

TEST(UiThreadCalls, AreDroppedWhenTheirGuardIsGoneByThen) {
  auto guard = std::make_shared<int>(0);
  std::atomic<bool> ran{false};
  std::thread([&] { PostToUiThread(guard, [&] { ran = true; }); }).join();
  // Expires after the post but before any event is processed, so the queued call finds its guard
  // gone.
  guard.reset();
  QTest::qWait(50);
  EXPECT_FALSE(ran);
}

TEST(UiThreadCalls, RunAndWaitBlocksTheWorkerUntilTheCallHasRun) {
  std::atomic<bool> ran{false}, workerSawIt{false}, done{false};
  std::thread worker([&] {
    RunOnUiThread([&] { ran = true; });
    // Read straight after the return, so a RunOnUiThread that did not wait could be caught here
    // with false.
    workerSawIt = ran.load();
    done = true;
  });
  // Processing events here is what releases the worker; joining it first would deadlock.
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 5000));
  worker.join();
  EXPECT_TRUE(workerSawIt);
}

TEST(UiThreadCalls, RunAndWaitOnTheUiThreadRunsAtOnce) {
  bool ran = false;
  RunOnUiThread([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
