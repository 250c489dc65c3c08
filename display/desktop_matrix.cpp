#include "display/desktop_matrix.h"

#include <cmath>
#include <sstream>

namespace {

// The X server stores its matrices as 32-bit floats: 1e-6 is below their step near 1.
constexpr double TOLERANCE = 1e-6;

bool Zero(double value) { return std::abs(value) < TOLERANCE; }
bool Within(double value) { return value > -TOLERANCE && value < 1 + TOLERANCE; }

bool IsCalibrationProperty(const std::string& property) {
  return property != "Coordinate Transformation Matrix";
}

// Both axes land on the desktop's axes (upright, mirrored or a quarter turn), and the corners of the
// touch range land within the desktop: what placing a screen on one monitor makes.
bool MapsOntoPartOfTheDesktop(double a, double b, double c, double d, double e, double f) {
  const bool upright = Zero(b) && Zero(d) && !Zero(a) && !Zero(e);
  const bool turned = Zero(a) && Zero(e) && !Zero(b) && !Zero(d);
  if (!upright && !turned) return false;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}})
    if (!Within(a * x + b * y + c) || !Within(d * x + e * y + f)) return false;
  return true;
}

}  // namespace

std::vector<double> MatrixValues(const std::string& text, std::size_t count) {
  std::istringstream numbers(text);
  std::vector<double> values;
  double value = 0;
  while (values.size() < count && numbers >> value) values.push_back(value);
  std::string rest;
  if (values.size() != count || numbers >> rest) return {};
  return values;
}

MatrixEffect EffectOf(const DesktopMatrix& matrix) {
  const std::vector<double>& m = matrix.values;
  if (m.size() != 6 && m.size() != 9) return MatrixEffect::Calibrates;
  if (m.size() == 9 && !(Zero(m[6]) && Zero(m[7]) && Zero(m[8] - 1))) return MatrixEffect::Calibrates;
  if (Zero(m[0] - 1) && Zero(m[1]) && Zero(m[2]) && Zero(m[3]) && Zero(m[4] - 1) && Zero(m[5]))
    return MatrixEffect::None;
  if (IsCalibrationProperty(matrix.property)) return MatrixEffect::Calibrates;
  return MapsOntoPartOfTheDesktop(m[0], m[1], m[2], m[3], m[4], m[5]) ? MatrixEffect::MapsOntoOutput
                                                                      : MatrixEffect::Calibrates;
}
