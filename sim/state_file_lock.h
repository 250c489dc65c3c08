// The lock that programs given the same demo state file take in turn, on a file of its own beside it
// (the state file itself is replaced at every save): flock(2) on POSIX systems, LockFileEx on
// Windows. Either belongs to the open file and goes with the process, so a program that dies never
// leaves it held.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>

class LockFile {
 public:
  explicit LockFile(std::filesystem::path file);
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Takes the lock, waiting up to `wait` for another program: resource_unavailable_try_again when
  // it is still held then, or the system's reason. Where no lock file can be made, no one can lock
  // and everyone is let through.
  std::error_code Take(std::chrono::milliseconds wait);
  void Release();

 private:
  struct Open;
  std::filesystem::path file_;
  std::unique_ptr<Open> open_;
};
