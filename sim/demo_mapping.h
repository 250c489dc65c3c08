// Where demo mode's desktop puts the simulated controller's touches: what `--demo-mapping` says,
// for both programs, or by default the primary monitor, upright.
#pragma once

#include <optional>
#include <vector>

#include "display/touch_screen_mapping.h"

TouchScreenMapping DemoMappingOver(const std::optional<TouchScreenMapping>& given,
                                   const std::vector<Monitor>& monitors);
