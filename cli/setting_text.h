// The controller's setting in words: as `info` prints it, and as a change that went wrong is set
// against what the controller then reports.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "device/protocol.h"

// As the panel reads a mirror or swap word: "on" only for exactly 1; any other word is shown beside
// "off".
std::string Switch(std::uint16_t word);
std::string TouchModeName(std::uint16_t mode);
// "off", or "on, delay P", with the code beside it when no slider position sends it.
std::string RightClick(std::uint8_t code);
std::string AxisText(std::uint16_t scale, std::uint16_t offset, std::uint16_t mirror);

// The serial number and the whole setting, a line per field.
void PrintSetting(std::ostream& out, const std::string& serial, const ParameterBlock& block);

// For each setting frame, the field it sets, what it asked and what `block` reports:
// "Swap X Y: on (asked: on)". Frames that set nothing are left out.
std::vector<std::string> AskedAgainstReported(std::span<const ReportBuffer> frames,
                                              const ParameterBlock& block);
