/*
 * Hands each report to a worker thread and waits for its outcome up to a deadline. Write() queues
 * a job and sleeps on a condition variable; Run() takes jobs in order, writes them with the mutex
 * released, and wakes the waiters. The state both sides touch is in Shared, which the thread
 * co-owns so that it can outlive the writer.
 */
#include "device/linux/report_writer.h"

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

// Co-owned by the waiting caller and the thread, so a result that arrives after the caller gave up
// still has somewhere to go.
struct ReportWriter::Job {
  enum class State { Queued, Writing, Done };
  std::vector<std::uint8_t> bytes;  // a copy: the caller's buffer may be gone before write() returns
  State state = State::Queued;
  WriteOutcome result;
};

struct ReportWriter::Shared {
  std::shared_ptr<const FileDescriptor> fd;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::shared_ptr<Job>> queue;
  bool writing = false;
  bool stopping = false;
};

namespace {

WriteOutcome WriteWhole(int fd, const std::vector<std::uint8_t>& bytes) {
  ssize_t written;
  do {
    written = ::write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) return {TransferStatus::Failed, {errno, std::generic_category()}};
  return {TransferStatus::Completed, {}};
}

}  // namespace

ReportWriter::ReportWriter(std::shared_ptr<const FileDescriptor> fd) : shared_(std::make_shared<Shared>()) {
  shared_->fd = std::move(fd);
}

ReportWriter::~ReportWriter() {
  if (!thread_.joinable()) return;
  bool writing;
  {
    // Read under the same lock that sets stopping: if no write is under way now, the thread cannot
    // begin one, and join() returns promptly. Jobs still queued are dropped.
    std::lock_guard<std::mutex> guard(shared_->mutex);
    shared_->stopping = true;
    writing = shared_->writing;
  }
  shared_->changed.notify_all();
  // A write stuck in the kernel would hold up whoever closes the connection, often the UI thread.
  if (writing)
    thread_.detach();
  else
    thread_.join();
}

WriteOutcome ReportWriter::Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto job = std::make_shared<Job>();
  job->bytes.assign(data.begin(), data.end());
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // The thread starts with the first write, so a connection that never writes has none.
  if (!thread_.joinable()) thread_ = std::thread(Run, shared_);
  shared_->queue.push_back(job);
  shared_->changed.notify_all();
  if (shared_->changed.wait_until(lock, deadline, [&] { return job->state == Job::State::Done; }))
    return job->result;
  // A job behind a stuck write can time out without having begun; once Writing, it can no longer
  // be recalled.
  if (job->state == Job::State::Queued) std::erase(shared_->queue, job);
  return {TransferStatus::TimedOut, std::make_error_code(std::errc::timed_out)};
}

void ReportWriter::Run(std::shared_ptr<Shared> shared) {
  std::unique_lock<std::mutex> lock(shared->mutex);
  for (;;) {
    shared->changed.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
    if (shared->stopping) return;
    std::shared_ptr<Job> job = shared->queue.front();
    shared->queue.pop_front();
    job->state = Job::State::Writing;
    shared->writing = true;
    lock.unlock();
    WriteOutcome result = WriteWhole(shared->fd->get(), job->bytes);
    lock.lock();
    shared->writing = false;
    job->result = std::move(result);
    job->state = Job::State::Done;
    shared->changed.notify_all();
  }
}
