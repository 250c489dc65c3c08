// What a helper program of the desktop prints (gsettings, for one), for the settings that only it
// reads well.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The standard output of `arguments` (the program first, looked up on PATH), when it ends with
// status 0 within `limit`; none otherwise: not there, failed, or still running (then it is killed).
// Its standard error is discarded, its standard input is /dev/null.
std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit);
