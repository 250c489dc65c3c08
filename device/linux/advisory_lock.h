// The lock that programs sharing a file take for a while: flock(2), exclusive, on an open file. It
// belongs to the open file, not to a thread, and goes with the last descriptor of it, so a program
// that dies never leaves it held.
#pragma once

#include <chrono>
#include <system_error>

// Takes the lock on `fd`, waiting up to `wait` for another open file of the same file to let go:
// resource_unavailable_try_again when it is still held then, or the system's reason.
std::error_code LockExclusively(int fd, std::chrono::milliseconds wait);
void Unlock(int fd);
