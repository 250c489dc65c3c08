/*
 * Turns one DesktopView into lines for the terminal and into a JSON object. Both take their
 * wording of the target from MappingText, so they name it alike. DescribedMatrix joins a matrix
 * into one phrase for the printed line, while the JSON keeps device, property and text apart.
 */
#include "cli/desktop_report.h"

namespace {

using Json = nlohmann::ordered_json;

// Empty text becomes JSON null, so a script tests for one value when nothing is known.
Json OrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

Json MappedToWord(MappedTo to) {
  switch (to) {
    case MappedTo::OneMonitor:
      return "monitor";
    case MappedTo::WholeDesktop:
      return "desktop";
    // Unknown falls out of the switch to the null below.
    case MappedTo::Unknown:
      break;
  }
  return nullptr;
}

}  // namespace

bool DesktopReached(const DesktopView& view) { return view.displayReached || !view.mapping.source.empty(); }

std::string DescribedMatrix(const DesktopMatrix& matrix) {
  // The space tells the two kinds apart: "libinput Calibration Matrix" is an X property,
  // LIBINPUT_CALIBRATION_MATRIX is not.
  const bool xProperty = matrix.property.find(' ') != std::string::npos;
  return (xProperty ? "the X input device \"" + matrix.device + "\" has \"" + matrix.property + "\"="
                    : matrix.device + " has " + matrix.property + "=") +
         "\"" + matrix.text + "\"";
}

void PrintDesktop(std::ostream& out, const DesktopView& view) {
  const TouchScreenMapping& m = view.mapping;
  out << "Mapped onto:    " << MappingText(view);
  if (!m.source.empty()) out << " (" << m.source << ")";
  out << "\nRotation:       " << m.rotation << "\u00b0\nDesktop calib.: ";
  if (view.calibrations.empty()) out << "none";
  for (std::size_t i = 0; i < view.calibrations.size(); ++i)
    out << (i ? "; " : "") << DescribedMatrix(view.calibrations[i]);
  out << "\n";
}

Json DesktopObject(const DesktopView& view) {
  // Made as an array up front, so that a view without calibrations gives [] and not null.
  Json calibrations = Json::array();
  for (const DesktopMatrix& matrix : view.calibrations)
    calibrations.push_back(
        {{"device", matrix.device}, {"property", matrix.property}, {"matrix", matrix.text}});
  Json monitors = Json::array();
  for (const Monitor& monitor : view.monitors)
    monitors.push_back({{"name", monitor.name},
                        {"x", monitor.x},
                        {"y", monitor.y},
                        {"width", monitor.width},
                        {"height", monitor.height},
                        {"rotation", monitor.rotation},
                        {"primary", monitor.primary}});
  // The monitor's name is given only when the mapping is onto one monitor; otherwise it is null,
  // whatever the view holds.
  return {{"source", OrNull(view.mapping.source)},
          {"mapped_to", MappedToWord(view.mapping.to)},
          {"monitor", OrNull(view.mapping.to == MappedTo::OneMonitor ? view.mapping.monitor : "")},
          {"monitor_text", MappingText(view)},
          {"rotation", view.mapping.rotation},
          {"calibrations", calibrations},
          {"monitors", monitors}};
}
