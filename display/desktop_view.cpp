/*
 * Combines monitors and input matrices into one view, and words its mapping for messages. ViewOf
 * takes the mapping from a transformation matrix and sorts out the matrices that calibrate;
 * MappingOntoOutput builds a mapping from an output's name instead. MappingText reads either kind.
 */
#include "display/desktop_view.h"

namespace {

constexpr char TRANSFORMATION[] = "Coordinate Transformation Matrix";

bool IsTransformation(const DesktopMatrix& matrix) { return matrix.property == TRANSFORMATION; }

// A transformation calibrates when, judged against the monitors, it does more than place the
// screen; without monitors, when it is no placement onto part of the desktop at all.
bool Calibrates(const DesktopMatrix& matrix, const DesktopView& view) {
  // Without monitors, a matrix that halves x (0.5 0 0 0 1 0 0 0 1) passes as placement, while a
  // scale of 1.02 overshoots the desktop's edge and counts as calibration.
  if (!IsTransformation(matrix) || !view.displayReached) return EffectOf(matrix) == MatrixEffect::Calibrates;
  return MappingOfMatrix(matrix.values, view.monitors).calibratesWithin;
}

}  // namespace

DesktopView ViewOf(const std::optional<std::vector<Monitor>>& monitors,
                   const std::vector<DesktopMatrix>& matrices) {
  // The display flag and the monitors must be filled in before the loop, since Calibrates reads
  // both from the view.
  DesktopView view;
  view.displayReached = monitors.has_value();
  if (monitors) view.monitors = *monitors;
  view.matrices = matrices;
  for (const DesktopMatrix& matrix : matrices) {
    if (view.displayReached && IsTransformation(matrix) && view.mapping.source.empty()) {
      view.mapping = MappingOfMatrix(matrix.values, view.monitors);
      view.mapping.source = "X11";
    }
    if (Calibrates(matrix, view)) view.calibrations.push_back(matrix);
  }
  return view;
}

TouchScreenMapping MappingOntoOutput(const std::string& output, const std::vector<Monitor>& monitors,
                                     const std::string& source) {
  if (output.empty()) return {MappedTo::Unknown, "", 0, false, source};
  // An output that is not among the monitors still gives OneMonitor, with no turn.
  int rotation = 0;
  for (const Monitor& monitor : monitors)
    if (monitor.name == output) rotation = monitor.rotation;
  return {MappedTo::OneMonitor, output, rotation, false, source};
}

std::string MappingText(const DesktopView& view) {
  const TouchScreenMapping& m = view.mapping;
  const std::string turn = m.rotation ? " turned " + std::to_string(m.rotation) + "\u00b0" : "";
  switch (m.to) {
    case MappedTo::WholeDesktop:
      return "the whole desktop" + turn;
    case MappedTo::OneMonitor:
      return (m.monitor.empty() ? view.mappedMonitorText : m.monitor) + turn;
    case MappedTo::Unknown:
      break;
  }
  // An Unknown mapping can still carry a text, such as a compositor choosing the output by itself.
  if (!view.mappedMonitorText.empty()) return view.mappedMonitorText;
  return m.source.empty() ? "not known" : "an unknown part of the desktop";
}
