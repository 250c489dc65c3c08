// KWin's mapping of an input device onto an output: the outputName property of its input device
// object on the session bus, as KDE's touch screen settings set it.
#pragma once

#include <optional>
#include <string>

// The output KWin maps the input device at `eventNode` (/dev/input/eventN) onto; an empty name when
// KWin maps it by itself; none when it cannot be asked (no session bus, no KWin, no such device, no
// gdbus). Asked with `gdbus`, which finds the session bus as every client of it does.
std::optional<std::string> KdeOutputName(const std::string& eventNode);

// Has KWin map the input device at `eventNode` onto `output` (KWin keeps it in its own settings, so
// it outlasts the session). False when KWin could not be asked or refused.
bool SetKdeOutputName(const std::string& eventNode, const std::string& output);
