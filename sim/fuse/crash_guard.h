// The virtual hidraw server runs inside the test process. Should that process crash, or hang and be
// killed, a thread waiting on one of the server's requests can never finish and the process could
// not die: the kernel waits for an answer only the server could give. Cutting the connection ends
// every such wait, so a guard does it on the way out of a crash and of a sanitizer's report.
#pragma once

#include <string>

// Once per process: cut every guarded connection on a fatal signal, then hand the signal on.
void InstallCrashGuard();
// The fusectl file that aborts the connection behind `mountpoint`, mounting fusectl if need be;
// empty when it cannot be found.
std::string AbortPathOf(const std::string& mountpoint);
// Guards one mount; a slot for ReleaseGuard, or -1 when the table is full.
int GuardConnection(const std::string& abortPath, const std::string& mountpoint);
void ReleaseGuard(int slot);
// Cuts one connection now.
void AbortConnection(const std::string& abortPath);
