// The lock that programs sharing a controller take for a sequence of requests, as flock on the node
// is on Linux: a named mutex in the Global\ namespace, keyed by the interface's path, so that a
// program in another session (a service, an SSH login) waits too. Windows releases a mutex whose
// owner dies (the next waiter gets it, abandoned), so a program that dies never leaves it held. A
// mutex belongs to the thread that took it: Lock and Unlock must come from one thread, as the
// link's sequence guard does.
#pragma once

#include <chrono>
#include <string>
#include <system_error>

class SequenceMutex {
 public:
  explicit SequenceMutex(const std::string& interfacePath);
  ~SequenceMutex();
  SequenceMutex(const SequenceMutex&) = delete;
  SequenceMutex& operator=(const SequenceMutex&) = delete;

  // Waits up to `wait`: resource_unavailable_try_again when another holder keeps it, or the
  // system's reason. Where no mutex could be made, everyone is let through.
  std::error_code Lock(std::chrono::milliseconds wait);
  void Unlock();

 private:
  void* mutex_;
  bool held_ = false;
};

// The mutex's name for an interface path: the path lowered, with its backslashes, which a name may
// not hold past the namespace, as '#'.
std::wstring SequenceMutexName(const std::string& interfacePath);
