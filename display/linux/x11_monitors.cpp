/*
 * Lists the X server's monitors through RandR and copies each one's name, rectangle, rotation and
 * primary flag into a Monitor. What Xlib and libXrandr hand out is freed by the matching call once
 * its values are copied, so the result holds no pointer into X.
 */
#include "display/linux/x11_monitors.h"

#include <algorithm>
#include <memory>
#include <string>

#include "display/linux/x11_connection.h"

namespace {

int RotationOf(const XSession& session, XRRScreenResources* resources, const XRRMonitorInfo& monitor) {
  const XLibraries::RandR& r = *session.x().randr;
  if (!resources || monitor.noutput < 1) return 0;
  XRROutputInfo* output = r.getOutputInfo(session.display(), resources, monitor.outputs[0]);
  if (!output) return 0;
  int degrees = 0;
  // An output that is switched off has no CRTC, and so keeps 0.
  if (output->crtc != None)
    if (XRRCrtcInfo* crtc = r.getCrtcInfo(session.display(), resources, output->crtc)) {
      degrees = DegreesOfRandRRotation(crtc->rotation);
      r.freeCrtcInfo(crtc);
    }
  r.freeOutputInfo(output);
  return degrees;
}

std::string NameOf(const XSession& session, Atom atom) {
  char* name = session.x().getAtomName(session.display(), atom);
  if (!name) return {};
  std::string text(name);
  session.x().free(name);
  return text;
}

// Monitors set with `xrandr --setmonitor` are none of them primary; the primary output still is,
// and the toolkits take the monitor that shows it as the primary screen.
void MarkPrimary(std::vector<Monitor>& found, const XRRMonitorInfo* monitors, RROutput primary) {
  if (primary == None || std::any_of(found.begin(), found.end(), [](const Monitor& m) { return m.primary; }))
    return;
  // Relies on `found` holding one entry for each of `monitors`, in the same order: index i means
  // the same monitor in both.
  for (std::size_t i = 0; i < found.size(); ++i)
    for (int o = 0; o < monitors[i].noutput; ++o)
      if (monitors[i].outputs[o] == primary) {
        found[i].primary = true;
        return;
      }
}

}  // namespace

int DegreesOfRandRRotation(unsigned rotation) {
  // The mask drops the reflection bits: 0x12, a quarter turn mirrored in x, becomes 2 and gives
  // 90.
  switch (rotation & 0xf) {
    case RR_Rotate_90:
      return 90;
    case RR_Rotate_180:
      return 180;
    case RR_Rotate_270:
      return 270;
    default:
      return 0;
  }
}

std::optional<std::vector<Monitor>> X11Monitors() {
  const std::unique_ptr<XSession> session = XSession::Open();
  if (!session || !session->x().randr) return std::nullopt;
  const XLibraries::RandR& r = *session->x().randr;
  Display* display = session->display();
  int major = 1, minor = 5;
  // XRRGetMonitors came with RandR 1.5.
  if (!r.queryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 5)) return std::nullopt;
  const Window root = session->x().defaultRootWindow(display);
  int count = 0;
  XRRMonitorInfo* monitors = r.getMonitors(display, root, True, &count);
  // An empty list, unlike nullopt, says that RandR was there but gave no monitors.
  if (!monitors) return std::vector<Monitor>{};
  // May be null: the monitors are still listed then, each with rotation 0.
  XRRScreenResources* resources = r.getScreenResources(display, root);
  std::vector<Monitor> found;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    found.push_back({NameOf(*session, m.name), m.x, m.y, m.width, m.height,
                     RotationOf(*session, resources, m), m.primary != False});
  }
  // Has to come before freeMonitors, since it reads the output lists that `monitors` owns.
  MarkPrimary(found, monitors, r.getOutputPrimary(display, root));
  if (resources) r.freeScreenResources(resources);
  r.freeMonitors(monitors);
  return found;
}
