// `tactoractl list`: every HID interface that discovery looks at, and what it made of each, for
// the person finding out why their controller is not seen.
#pragma once

#include <string>
#include <vector>

#include "device/interface_verdict.h"

// One line: node, vendor:product, usage page:usage (four hexadecimal digits each), verdict and its
// reason, or a controller's serial number; "-" for what is not known.
std::string InterfaceLine(const InterfaceVerdict& seen);
// The same as a JSON array of objects, one per interface, the ids as the line's hexadecimal text.
std::string InterfaceDocument(const std::vector<InterfaceVerdict>& interfaces);
