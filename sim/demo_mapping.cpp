/*
 * A given mapping is returned unchanged; otherwise a one-monitor mapping with rotation 0 is built
 * and its monitor name taken from the list.
 */
#include "sim/demo_mapping.h"

TouchScreenMapping DemoMappingOver(const std::optional<TouchScreenMapping>& given,
                                   const std::vector<Monitor>& monitors) {
  if (given) return *given;
  TouchScreenMapping primary{MappedTo::OneMonitor, {}, 0, false, "demo"};
  for (const Monitor& monitor : monitors)
    if (monitor.primary) primary.monitor = monitor.name;
  // With no primary, the first monitor stands in; with no monitors at all, the name stays empty.
  if (primary.monitor.empty() && !monitors.empty()) primary.monitor = monitors.front().name;
  return primary;
}
