#include "calibration/solver.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/case_name.h"

namespace {

constexpr std::int32_t INT_MAX32 = std::numeric_limits<std::int32_t>::max();

// ---------------------------------------------------------------------------------------------
// SolveAxis: arguments A and B from the larger side, C and D from the smaller.

struct AxisCase {
  const char* name;
  std::int32_t a, b, c, d;
  std::optional<AxisFit> expected;
};

class SolveAxisCases : public testing::TestWithParam<AxisCase> {};

TEST_P(SolveAxisCases, AveragesTheFourPairEstimates) {
  const AxisCase& c = GetParam();
  const std::optional<AxisFit> fit = SolveAxis(c.a, c.b, c.c, c.d);
  ASSERT_EQ(fit.has_value(), c.expected.has_value());
  if (!fit) return;
  EXPECT_EQ(fit->scale, c.expected->scale);
  EXPECT_EQ(fit->offset, c.expected->offset);
}

INSTANTIATE_TEST_SUITE_P(
    Solver, SolveAxisCases,
    testing::Values(
        // Estimates (2052, 231), (2058, 222), (2058, 141), (2064, 132).
        AxisCase{"WorkedX", 3640, 3650, 390, 380, AxisFit{2058, 181}},
        AxisCase{"WorkedY", 3700, 3690, 350, 360, AxisFit{2009, 490}},
        AxisCase{"WorkedXWithHighReadingsExchanged", 3650, 3640, 390, 380, AxisFit{2058, 181}},
        AxisCase{"WorkedXWithLowReadingsExchanged", 3640, 3650, 380, 390, AxisFit{2058, 181}},
        // 3276.8 - 17472 = -14195.2 truncates toward zero.
        AxisCase{"SmallSpread", 2500, 2500, 1000, 1000, AxisFit{4473, -14195}},
        AxisCase{"TopLimitHigh2515", 2515, 2515, 409, 409, AxisFit{3186, -1813}},
        AxisCase{"TopLimitHigh2514", 2514, 2514, 409, 409, AxisFit{3188, -1816}},
        // Offset estimates -174, -177, -122, -125 sum to -598: -149, not -150.
        AxisCase{"AverageTruncatesTowardZero", 3203, 3205, 368, 373, AxisFit{2368, -149}},
        // A cross pair running the other way gives a negative estimate that is averaged in.
        AxisCase{"NegativeCrossPairIsAveragedIn", -1, 1000, -1001, 0, AxisFit{-1673528, 13112}},
        // The largest product 32 bits hold: 6710886 * 320 = 2147483520.
        AxisCase{"DifferenceOfOneFromLow320", 321, 321, 320, 320, AxisFit{6710886, -8385330}},
        // Estimates that cannot be formed.
        AxisCase{"CrossPairWithoutDifference", 2000, 3000, 1000, 2000, std::nullopt},
        AxisCase{"ProductBeyond32Bits", 322, 322, 321, 321, std::nullopt},
        AxisCase{"DifferenceBeyond32Bits", INT_MAX32, INT_MAX32, -1, -1, std::nullopt},
        AxisCase{"AllReadingsEqual", 2000, 2000, 2000, 2000, std::nullopt}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// SolveCalibration: orientation, argument order and mirror flag for every row of the table. The
// readings are those of the worked example, moved around so that every case should give the same
// two fits with its own mirror flags.

struct OrientationCase {
  const char* name;
  std::array<RawPoint, 4> targets;
  bool swapXY;
  AxisCalibration x, y;
};

class Orientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(Orientation, PicksTheArgumentsAndTheMirrorFlag) {
  const OrientationCase& c = GetParam();
  AxisCalibration x{}, y{};
  ASSERT_EQ(SolveCalibration(c.targets, c.swapXY, x, y), CALIBRATION_SOLVED);
  EXPECT_EQ((std::array{x.scale, x.offset, x.mirror}), (std::array{c.x.scale, c.x.offset, c.x.mirror}));
  EXPECT_EQ((std::array{y.scale, y.offset, y.mirror}), (std::array{c.y.scale, c.y.offset, c.y.mirror}));
}

constexpr AxisCalibration FIT_X{2058, 181, 0}, FIT_X_MIRRORED{2058, 181, 1};
constexpr AxisCalibration FIT_Y{2009, 490, 0}, FIT_Y_MIRRORED{2009, 490, 1};

INSTANTIATE_TEST_SUITE_P(
    Solver, Orientation,
    testing::Values(
        OrientationCase{
            "WorkedExample", {{{380, 350}, {3650, 360}, {3640, 3690}, {390, 3700}}}, false, FIT_X, FIT_Y},
        OrientationCase{
            "XFalls", {{{3650, 350}, {380, 360}, {390, 3690}, {3640, 3700}}}, false, FIT_X_MIRRORED, FIT_Y},
        OrientationCase{
            "YFalls", {{{380, 3700}, {3650, 3690}, {3640, 360}, {390, 350}}}, false, FIT_X, FIT_Y_MIRRORED},
        OrientationCase{"BothFall",
                        {{{3650, 3700}, {380, 3690}, {390, 360}, {3640, 350}}},
                        false,
                        FIT_X_MIRRORED,
                        FIT_Y_MIRRORED},
        // Swapped: raw X runs down the screen, raw Y across it. Raw Y growing from left to right
        // gives mirror 1, the opposite of the other rows.
        OrientationCase{"SwappedBothGrow",
                        {{{350, 380}, {360, 3650}, {3690, 3640}, {3700, 390}}},
                        true,
                        {2009, 490, 0},
                        {2058, 181, 1}},
        OrientationCase{"SwappedXFalls",
                        {{{3700, 380}, {3690, 3650}, {360, 3640}, {350, 390}}},
                        true,
                        {2009, 490, 1},
                        {2058, 181, 1}},
        OrientationCase{"SwappedYFalls",
                        {{{350, 3650}, {360, 380}, {3690, 390}, {3700, 3640}}},
                        true,
                        {2009, 490, 0},
                        {2058, 181, 0}},
        OrientationCase{"SwappedBothFall",
                        {{{3700, 3650}, {3690, 380}, {360, 390}, {350, 3640}}},
                        true,
                        {2009, 490, 1},
                        {2058, 181, 0}}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// SolveCalibration: outcomes other than a plain solve, and the range rule's edges.

struct OutcomeCase {
  const char* name;
  std::array<RawPoint, 4> targets;
  CalibrationOutcome outcome;
  std::optional<AxisFit> x;  // what X receives; none: left alone
};

class Outcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, FollowTheOrientationTestsThenTheRangeRule) {
  const OutcomeCase& c = GetParam();
  const AxisCalibration untouched{-7, -7, -7};
  AxisCalibration x = untouched, y = untouched;
  ASSERT_EQ(SolveCalibration(c.targets, false, x, y), c.outcome);
  const AxisFit expectedX = c.x.value_or(AxisFit{untouched.scale, untouched.offset});
  EXPECT_EQ(x.scale, expectedX.scale);
  EXPECT_EQ(x.offset, expectedX.offset);
  if (!c.x) {
    EXPECT_EQ(y.scale, untouched.scale);
  }
}

// Y readings of the worked example, which solve on their own.
constexpr std::int32_t Y1 = 350, Y2 = 360, Y3 = 3690, Y4 = 3700;

INSTANTIATE_TEST_SUITE_P(
    Solver, Outcomes,
    testing::Values(OutcomeCase{"FirstXDifferenceZero",
                                {{{380, Y1}, {380, Y2}, {3640, Y3}, {390, Y4}}},
                                CALIBRATION_OPERATION_FAILED,
                                std::nullopt},
                    OutcomeCase{"SecondXDifferenceZero",
                                {{{380, Y1}, {3650, Y2}, {390, Y3}, {390, Y4}}},
                                CALIBRATION_OPERATION_FAILED,
                                std::nullopt},
                    OutcomeCase{"XDifferencesOfOppositeSign",
                                {{{380, Y1}, {3650, Y2}, {390, Y3}, {3640, Y4}}},
                                CALIBRATION_OPERATION_FAILED,
                                std::nullopt},
                    // X would solve; Y's differences disagree.
                    OutcomeCase{"YDifferencesOfOppositeSign",
                                {{{380, 350}, {3650, 3690}, {3640, 360}, {390, 3700}}},
                                CALIBRATION_OPERATION_FAILED,
                                std::nullopt},
                    // X alone would be out of range, but both orientation tests come first.
                    OutcomeCase{"OrientationBeforeRange",
                                {{{1000, 350}, {2500, 3690}, {2500, 360}, {1000, 3700}}},
                                CALIBRATION_OPERATION_FAILED,
                                std::nullopt},
                    // The pairs (T2x, T1x) and (T3x, T4x) are fine, the cross pair (T3x, T1x) has no spread.
                    OutcomeCase{"CrossPairWithoutDifference",
                                {{{2000, Y1}, {3000, Y2}, {2000, Y3}, {1000, Y4}}},
                                CALIBRATION_OPERATION_FAILED,
                                std::nullopt},
                    OutcomeCase{"ScaleTimesLowReadingBeyond32Bits",
                                {{{321, Y1}, {322, Y2}, {322, Y3}, {321, Y4}}},
                                CALIBRATION_OPERATION_FAILED,
                                std::nullopt},
                    OutcomeCase{"SmallSpread",
                                {{{1000, 1000}, {2500, 1000}, {2500, 2500}, {1000, 2500}}},
                                CALIBRATION_OUT_OF_RANGE,
                                AxisFit{4473, -14195}},
                    // -1813 + (3186 * 4095) / 256 = 49150 passes; 49179 does not.
                    OutcomeCase{"TopLimitIsInclusive",
                                {{{409, Y1}, {2515, Y2}, {2515, Y3}, {409, Y4}}},
                                CALIBRATION_SOLVED,
                                AxisFit{3186, -1813}},
                    OutcomeCase{"JustPastTheTopLimit",
                                {{{409, Y1}, {2514, Y2}, {2514, Y3}, {409, Y4}}},
                                CALIBRATION_OUT_OF_RANGE,
                                AxisFit{3188, -1816}},
                    OutcomeCase{"NegativeOffsetPasses",
                                {{{373, Y1}, {3205, Y2}, {3203, Y3}, {368, Y4}}},
                                CALIBRATION_SOLVED,
                                AxisFit{2368, -149}},
                    // Output at raw 4095 is 45087, but the offset is past 32767.
                    OutcomeCase{"OffsetPastItsLimit",
                                {{{-60000, Y1}, {-20000, Y2}, {-20000, Y3}, {-60000, Y4}}},
                                CALIBRATION_OUT_OF_RANGE,
                                AxisFit{167, 42416}},
                    // Scale * 4095 needs more than 32 bits: the controller cannot carry the result.
                    OutcomeCase{"HugeScale",
                                {{{320, Y1}, {321, Y2}, {321, Y3}, {320, Y4}}},
                                CALIBRATION_OUT_OF_RANGE,
                                AxisFit{6710886, -8385330}},
                    // Negative scales have no limit of their own, but this one's output at 4095 cannot be
                    // carried in 32 bits either.
                    OutcomeCase{"HugeNegativeScale",
                                {{{0, Y1}, {1000, Y2}, {-1, Y3}, {-1001, Y4}}},
                                CALIBRATION_OUT_OF_RANGE,
                                AxisFit{-1673528, 13112}}),
    CaseName());

TEST(Solver, WorkedExampleEncodesToTheWorkedFrames) {
  AxisCalibration x{}, y{};
  ASSERT_EQ(SolveCalibration({{{380, 350}, {3650, 360}, {3640, 3690}, {390, 3700}}}, false, x, y),
            CALIBRATION_SOLVED);
  const ReportBuffer frameX = BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, x);
  const ReportBuffer frameY = BuildAxisCalibrationPacket(CMD_SET_Y_CALIBRATION, y);
  EXPECT_EQ((std::vector<int>(frameX.begin(), frameX.begin() + 8)),
            (std::vector<int>{0x5A, 0x53, 0x08, 0x0A, 0x00, 0xB5, 0x00, 0x74}));
  EXPECT_EQ((std::vector<int>(frameY.begin(), frameY.begin() + 8)),
            (std::vector<int>{0x5A, 0x73, 0x07, 0xD9, 0x01, 0xEA, 0x00, 0x98}));
}

}  // namespace
