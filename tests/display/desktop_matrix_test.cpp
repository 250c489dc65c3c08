// Which of the desktop's matrices calibrate on top of the controller, and which only place the
// screen on its monitor.
#include "display/desktop_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

const char CTM[] = "Coordinate Transformation Matrix";
const char LIBINPUT_X[] = "libinput Calibration Matrix";
const char LIBINPUT_UDEV[] = "LIBINPUT_CALIBRATION_MATRIX";

struct EffectCase {
  const char* name;
  const char* property;
  const char* text;
  MatrixEffect effect;
};

class Effect : public testing::TestWithParam<EffectCase> {};

TEST_P(Effect, IsJudgedFromTheMatrix) {
  const EffectCase& c = GetParam();
  const std::size_t count = std::string(c.property) == LIBINPUT_UDEV ? 6 : 9;
  const DesktopMatrix matrix{"TC touch", c.property, c.text, MatrixValues(c.text, count)};
  EXPECT_EQ(EffectOf(matrix), c.effect) << c.property << " = " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Display, Effect,
    testing::Values(
        EffectCase{"UdevIdentity", LIBINPUT_UDEV, "1 0 0 0 1 0", MatrixEffect::None},
        EffectCase{"UdevIdentitySpeltOtherwise", LIBINPUT_UDEV, "1.0 0 0.0 -0 1 0", MatrixEffect::None},
        EffectCase{"UdevQuarterTurn", LIBINPUT_UDEV, "0 1 0 -1 0 1", MatrixEffect::Calibrates},
        EffectCase{"UdevTooFewNumbers", LIBINPUT_UDEV, "1 0 0 0 1", MatrixEffect::Calibrates},
        EffectCase{"UdevNotNumbers", LIBINPUT_UDEV, "one 0 0 0 1 0", MatrixEffect::Calibrates},
        EffectCase{"XIdentity", CTM, "1 0 0 0 1 0 0 0 1", MatrixEffect::None},
        // Two monitors side by side: the screen on the right half, upright or turned a quarter.
        EffectCase{"XRightHalf", CTM, "0.5 0 0.5 0 1 0 0 0 1", MatrixEffect::MapsOntoOutput},
        EffectCase{"XRightHalfTurned", CTM, "0 -0.5 1 1 0 0 0 0 1", MatrixEffect::MapsOntoOutput},
        EffectCase{"XMirroredWhole", CTM, "-1 0 1 0 1 0 0 0 1", MatrixEffect::MapsOntoOutput},
        // A touch range stretched past the desktop's edges is a correction, not a placement.
        EffectCase{"XStretched", CTM, "1.02 0 -0.01 0 1 0 0 0 1", MatrixEffect::Calibrates},
        EffectCase{"XSheared", CTM, "1 0.05 0 0 1 0 0 0 1", MatrixEffect::Calibrates},
        EffectCase{"XProjective", CTM, "1 0 0 0 1 0 0.1 0 1", MatrixEffect::Calibrates},
        EffectCase{"XLibinputIdentity", LIBINPUT_X, "1 0 0 0 1 0 0 0 1", MatrixEffect::None},
        // libinput's matrix only ever calibrates, even one that looks like a placement.
        EffectCase{"XLibinputHalf", LIBINPUT_X, "0.5 0 0.5 0 1 0 0 0 1", MatrixEffect::Calibrates}),
    CaseName());

TEST(MatrixValues, TakesExactlyTheCountOfNumbers) {
  EXPECT_EQ(MatrixValues("1 0 0 0 1 0", 6), (std::vector<double>{1, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(MatrixValues("1 0 0 0 1 0 0", 6).empty()) << "one number too many";
  EXPECT_TRUE(MatrixValues("1 0 0 0 1", 6).empty()) << "one number too few";
  EXPECT_TRUE(MatrixValues("1 0 0 0 1 0x", 6).empty()) << "a number with more after it";
}

}  // namespace
