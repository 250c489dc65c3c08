// Which of several attached controllers a command works on. A change goes to one controller only,
// so with more than one attached it is not guessed: the user is shown how to choose. A command that
// only reads takes the first, as the panel does, and names it, so that a script sees which it got.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/interface_verdict.h"

struct AttachedController {
  std::string path;
  std::optional<std::string> serial;
};

// The controllers among the survey's interfaces, in enumeration order.
std::vector<AttachedController> AttachedControllers(const std::vector<InterfaceVerdict>& interfaces);

// Why a change was not sent to any of `controllers`, and the option that chooses each: its serial
// number, or its node where it has none or shares it with another. Whole lines, to follow the
// program's name.
std::string ChooseOneMessage(const std::vector<AttachedController>& controllers);

// "serial TC-4070-000123", or "no serial number" for none or an empty one.
std::string SerialWords(const std::optional<std::string>& serial);
