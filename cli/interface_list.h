// `tactoractl list`: every HID interface that discovery looks at, and what it made of each, for
// the person finding out why their controller is not seen.
#pragma once

#include <string>
#include <vector>

#include "device/interface_verdict.h"

// One line: node, vendor:product, usage page:usage, verdict and its reason; "-" for what is not known.
std::string InterfaceLine(const InterfaceVerdict& seen);
// The same as a JSON array of objects, one per interface.
std::string InterfaceDocument(const std::vector<InterfaceVerdict>& interfaces);
