#include "display/touch_screen_mapping.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The X server stores its matrices as 32-bit floats: 1e-6 is below their step near 1.
constexpr double TOLERANCE = 1e-6;
// `xinput map-to-output` computes its offsets and scales in floats too: a placement it made may miss
// the monitor's edge by a fraction of a pixel, never by half of one.
constexpr double PIXEL_TOLERANCE = 0.5;

bool Zero(double value) { return std::abs(value) < TOLERANCE; }

struct Rect {
  double left, top, right, bottom;
};

Rect RectOf(const Monitor& m) {
  return {double(m.x), double(m.y), double(m.x + m.width), double(m.y + m.height)};
}

bool Near(double a, double b) { return std::abs(a - b) < PIXEL_TOLERANCE; }
bool Same(const Rect& a, const Rect& b) {
  return Near(a.left, b.left) && Near(a.top, b.top) && Near(a.right, b.right) && Near(a.bottom, b.bottom);
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left > outer.left - PIXEL_TOLERANCE && inner.top > outer.top - PIXEL_TOLERANCE &&
         inner.right < outer.right + PIXEL_TOLERANCE && inner.bottom < outer.bottom + PIXEL_TOLERANCE;
}

// The first two rows of an affine matrix: desktop x = a fx + b fy + c, desktop y = d fx + e fy + f,
// both as fractions of the desktop.
struct Affine {
  double a, b, c, d, e, f;
};

std::optional<Affine> AffineOf(const std::vector<double>& m) {
  if (m.size() != 6 && m.size() != 9) return std::nullopt;
  if (m.size() == 9 && !(Zero(m[6]) && Zero(m[7]) && Zero(m[8] - 1))) return std::nullopt;
  return Affine{m[0], m[1], m[2], m[3], m[4], m[5]};
}

// How the matrix turns the output range's axes: a RandR rotation, a mirror, or no quarter turn at
// all (a shear). The signs are those `xinput map-to-output` gives each RandR rotation (xinput's
// src/transform.c, set_transformation_matrix()): 90 puts the range's x on the desktop's y and its
// y, reversed, on the desktop's x.
enum class Turn { Rotation, Mirror, Oblique };

Turn TurnOf(const Affine& m, int& rotation) {
  if (Zero(m.b) && Zero(m.d) && !Zero(m.a) && !Zero(m.e)) {
    if ((m.a > 0) != (m.e > 0)) return Turn::Mirror;
    rotation = m.a > 0 ? 0 : 180;
    return Turn::Rotation;
  }
  if (Zero(m.a) && Zero(m.e) && !Zero(m.b) && !Zero(m.d)) {
    if ((m.b > 0) == (m.d > 0)) return Turn::Mirror;
    rotation = m.d > 0 ? 90 : 270;
    return Turn::Rotation;
  }
  return Turn::Oblique;
}

// The rectangle, in desktop pixels, that the whole output range lands on under an axis-aligned
// matrix. The X server scales its normalised result onto the desktop's width and height (the X
// server's dix/getevents.c: absolute valuators are "mapped to the desktop").
Rect Image(const Affine& m, const Monitor& desktop) {
  const double x0 = m.c, x1 = m.a + m.b + m.c, y0 = m.f, y1 = m.d + m.e + m.f;
  return {desktop.x + std::min(x0, x1) * desktop.width, desktop.y + std::min(y0, y1) * desktop.height,
          desktop.x + std::max(x0, x1) * desktop.width, desktop.y + std::max(y0, y1) * desktop.height};
}

bool IsIdentity(const Affine& m) {
  return Zero(m.a - 1) && Zero(m.b) && Zero(m.c) && Zero(m.d) && Zero(m.e - 1) && Zero(m.f);
}

TouchScreenMapping OnMonitor(const Monitor& monitor, int rotation, bool calibrates) {
  return {MappedTo::OneMonitor, monitor.name, rotation, calibrates, {}};
}

TouchScreenMapping Unrecognised() { return {MappedTo::Unknown, {}, 0, true, {}}; }

// The rotation as one of RandR's four; any other turn counts as none.
int QuarterTurn(int rotation) {
  const int turn = ((rotation % 360) + 360) % 360;
  return turn % 90 == 0 ? turn : 0;
}

const Monitor* Named(const std::vector<Monitor>& monitors, const std::string& name) {
  for (const Monitor& m : monitors)
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace

Monitor DesktopBounds(const std::vector<Monitor>& monitors) {
  if (monitors.empty()) return {};
  int left = monitors[0].x, top = monitors[0].y;
  int right = left + monitors[0].width, bottom = top + monitors[0].height;
  for (const Monitor& m : monitors) {
    left = std::min(left, m.x);
    top = std::min(top, m.y);
    right = std::max(right, m.x + m.width);
    bottom = std::max(bottom, m.y + m.height);
  }
  return {"", left, top, right - left, bottom - top, 0, false};
}

TouchScreenMapping MappingOfMatrix(const std::vector<double>& matrix, const std::vector<Monitor>& monitors) {
  const std::optional<Affine> m = AffineOf(matrix);
  if (!m) return Unrecognised();
  if (IsIdentity(*m)) {
    if (monitors.size() == 1) return OnMonitor(monitors[0], 0, false);
    return {MappedTo::WholeDesktop, {}, 0, false, {}};
  }
  int rotation = 0;
  const Turn turn = TurnOf(*m, rotation);
  if (turn == Turn::Oblique || monitors.empty()) return Unrecognised();
  // A mirror is no placement `xinput map-to-output` makes for an unreflected output: the desktop
  // corrects the axes of its own accord.
  const bool mirrors = turn == Turn::Mirror;
  const Rect image = Image(*m, DesktopBounds(monitors));
  for (const Monitor& monitor : monitors)
    if (Same(image, RectOf(monitor))) return OnMonitor(monitor, rotation, mirrors);
  if (monitors.size() > 1 && Same(image, RectOf(DesktopBounds(monitors))))
    return {MappedTo::WholeDesktop, {}, rotation, mirrors, {}};
  for (const Monitor& monitor : monitors)
    if (Inside(image, RectOf(monitor))) return OnMonitor(monitor, rotation, true);
  return Unrecognised();
}

std::array<double, 9> MatrixOnto(const Monitor& monitor, int rotation, const std::vector<Monitor>& monitors) {
  const Monitor desktop = DesktopBounds(monitors);
  if (desktop.width <= 0 || desktop.height <= 0) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const double x = double(monitor.x - desktop.x) / desktop.width;
  const double y = double(monitor.y - desktop.y) / desktop.height;
  const double w = double(monitor.width) / desktop.width;
  const double h = double(monitor.height) / desktop.height;
  // The four unreflected cases of xinput's src/transform.c, set_transformation_matrix().
  switch (QuarterTurn(rotation)) {
    case 90:
      return {0, -w, x + w, h, 0, y, 0, 0, 1};
    case 180:
      return {-w, 0, x + w, 0, -h, y + h, 0, 0, 1};
    case 270:
      return {0, w, x, -h, 0, y + h, 0, 0, 1};
    default:
      return {w, 0, x, 0, h, y, 0, 0, 1};
  }
}

std::array<double, 9> MatrixOf(const TouchScreenMapping& mapping, const std::vector<Monitor>& monitors) {
  if (mapping.to == MappedTo::WholeDesktop)
    return MatrixOnto(DesktopBounds(monitors), mapping.rotation, monitors);
  const Monitor* monitor = mapping.to == MappedTo::OneMonitor ? Named(monitors, mapping.monitor) : nullptr;
  if (!monitor) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
  return MatrixOnto(*monitor, mapping.rotation, monitors);
}

std::pair<double, double> WhereOnDesktop(const TouchScreenMapping& mapping,
                                         const std::vector<Monitor>& monitors, double fx, double fy) {
  const Monitor desktop = DesktopBounds(monitors);
  const std::array<double, 9> m = MatrixOf(mapping, monitors);
  const double nx = m[0] * fx + m[1] * fy + m[2];
  const double ny = m[3] * fx + m[4] * fy + m[5];
  return {desktop.x + nx * desktop.width, desktop.y + ny * desktop.height};
}

std::optional<TouchScreenMapping> ParseDemoMapping(std::string_view text) {
  std::string_view name = text;
  int rotation = 0;
  if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    name = text.substr(0, colon);
    const std::string_view turn = text.substr(colon + 1);
    const auto [end, error] = std::from_chars(turn.data(), turn.data() + turn.size(), rotation);
    if (turn.empty() || error != std::errc() || end != turn.data() + turn.size()) return std::nullopt;
    if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270) return std::nullopt;
  }
  if (name.empty()) return std::nullopt;
  if (name == "desktop") return TouchScreenMapping{MappedTo::WholeDesktop, {}, rotation, false, "demo"};
  return TouchScreenMapping{MappedTo::OneMonitor, std::string(name), rotation, false, "demo"};
}
