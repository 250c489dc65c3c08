// The text of a demo state file: the retained setting as the controller reports it, the first 20
// bytes of its answer to the parameter query, as JSON numbers under a format name:
//   {"format": "tactora-demo-state/1", "parameter_block": [165, 80, 8, 0, ...]}
// It is read back through the same decoder as every answer from a controller. Pure: no files here.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "device/protocol.h"

// The file's text for `retained`, with a final newline.
std::string DemoStateText(const ParameterBlock& retained);

// The retained setting that `text` holds, or what keeps it from holding one, in words that fit in
// "holds no saved setting (...)".
std::variant<ParameterBlock, std::string> ReadDemoState(std::string_view text);
