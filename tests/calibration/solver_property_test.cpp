// Many random solves, most of them from inputs no touch screen produces: tiny spreads, equal
// readings, negative and extreme values. Built with UBSan, any undefined step stops the run.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "calibration/solver.h"

namespace {

using Targets = std::array<RawPoint, 4>;

// The mirroring test solves twice per round and takes a tenth of this, 30000 rounds.
constexpr int SOLVES = 300000;

// The range rule in exact arithmetic: what any accepted result must meet.
bool MeetsRangeRule(const AxisCalibration& axis) {
  // Widened to 64 bits because accepted or not, a scale can be large: 6710886 * 4095 is
  // 27481078170. The division truncates toward zero, so scale 2058 with offset 181 gives 32919 +
  // 181 = 33100.
  const std::int64_t output = std::int64_t{axis.offset} + std::int64_t{axis.scale} * CAL_RAW_MAX / 256;
  // Both limits are upper ones; a negative offset or output passes.
  return axis.offset <= CAL_MAX_OFFSET && output <= CAL_MAX_OUTPUT;
}

class TargetSource {
 public:
  // A fixed seed repeats the same sequence on each run with the same standard library, so a
  // reported solve number can be found again.
  explicit TargetSource(std::uint64_t seed) : random_(seed) {}

  Targets Next() {
    // Each of the four kinds of input is equally likely.
    switch (Pick(4)) {
      case 0:
        return Each([&] { return Between(0, 4095); });
      case 1: {
        // Readings bunched around a few centres: many zero and one-unit differences.
        const std::int32_t centre = Between(0, 4095);
        // One centre serves both coordinates of all four points. With seven possible values around
        // it, two readings are equal about once in seven, and a reading can fall just outside 0 to
        // 4095.
        return Each([&] { return centre + Between(-3, 3); });
      }
      case 2:
        return Each([&] { return EDGES[Pick(std::size(EDGES))]; });
      default:
        // Differences here can reach 4294967295, far past what 32 bits hold.
        return Each([&] {
          return Between(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        });
    }
  }

  bool Coin() { return Pick(2) == 1; }

 private:
  // 320 and 321 straddle an overflow: at a spread of one the scale is 6710886, and times 320 it
  // still fits in 32 bits, while times 321 it does not.
  static constexpr std::int32_t EDGES[] = {std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::min() + 1,
                                           -4096,
                                           -1,
                                           0,
                                           1,
                                           12,
                                           13,
                                           320,
                                           321,
                                           409,
                                           2515,
                                           3841,
                                           4095,
                                           65535,
                                           std::numeric_limits<std::int32_t>::max() - 1,
                                           std::numeric_limits<std::int32_t>::max()};

  template <typename Reading>
  Targets Each(Reading reading) {
    Targets targets{};
    // Braces evaluate left to right, so x is drawn before y and the sequence stays the same for a
    // given seed.
    for (RawPoint& point : targets) point = {reading(), reading()};
    return targets;
  }
  std::int32_t Between(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
  }
  std::size_t Pick(std::size_t count) {
    // The distribution includes both ends, hence count - 1; a count of 0 would wrap around.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

  std::mt19937_64 random_;
};

// Mirroring the screen left to right exchanges T1 with T2 and T3 with T4.
Targets MirroredLeftRight(const Targets& t) { return {t[1], t[0], t[3], t[2]}; }

TEST(SolverProperty, EveryInputEndsInAnOutcomeAndEverySolveMeetsTheRangeRule) {
  TargetSource source(20240611);
  // Indexed by the outcome itself, so the three outcomes must have the values 0 to 2. Any other
  // value ends the test at FAIL() before it is used as an index.
  int counts[3] = {};
  for (int i = 0; i < SOLVES; ++i) {
    const Targets targets = source.Next();
    const bool swapXY = source.Coin();
    // -7 is not a valid mirror flag, so an axis that a solve forgot to write fails the mirror
    // check below.
    const AxisCalibration untouched{-7, -7, -7};
    AxisCalibration x = untouched, y = untouched;
    const CalibrationOutcome outcome = SolveCalibration(targets, swapXY, x, y);
    switch (outcome) {
      case CALIBRATION_SOLVED:
        ASSERT_TRUE(MeetsRangeRule(x) && MeetsRangeRule(y)) << "solve " << i;
        // A solved result must also have valid mirror flags, the only check made on an
        // out-of-range one.
        [[fallthrough]];
      case CALIBRATION_OUT_OF_RANGE:
        ASSERT_TRUE((x.mirror == 0 || x.mirror == 1) && (y.mirror == 0 || y.mirror == 1)) << "solve " << i;
        break;
      case CALIBRATION_OPERATION_FAILED:
        ASSERT_EQ(x.scale, untouched.scale) << "solve " << i;
        ASSERT_EQ(y.scale, untouched.scale) << "solve " << i;
        break;
      default:
        FAIL() << "solve " << i << " ended in outcome " << outcome;
    }
    ++counts[outcome];
  }
  // The mix must reach every outcome, or it tests less than it claims.
  EXPECT_GT(counts[CALIBRATION_SOLVED], 0);
  EXPECT_GT(counts[CALIBRATION_OPERATION_FAILED], 0);
  EXPECT_GT(counts[CALIBRATION_OUT_OF_RANGE], 0);
}

TEST(SolverProperty, MirroringTheScreenOnlyFlipsTheMirrorFlag) {
  TargetSource source(7);
  for (int i = 0; i < SOLVES / 10; ++i) {
    const Targets targets = source.Next();
    AxisCalibration x{}, y{}, mirroredX{}, mirroredY{};
    // Without the swap, left to right on the screen is raw X, so the exchange may change X's flag
    // alone.
    const CalibrationOutcome outcome = SolveCalibration(targets, false, x, y);
    ASSERT_EQ(SolveCalibration(MirroredLeftRight(targets), false, mirroredX, mirroredY), outcome)
        << "solve " << i;
    // A failed solve gives no fit to compare, and flags left at 0 would fail the 1 - x.mirror
    // test.
    if (outcome == CALIBRATION_OPERATION_FAILED) continue;
    // Equality is exact because the same readings end up on the larger and smaller sides. X
    // readings 380, 3650, 3640, 390 become 3650, 380, 390, 3640, and both give scale 2058 and
    // offset 181, with mirror 0 and then 1.
    ASSERT_EQ((std::array{mirroredX.scale, mirroredX.offset, mirroredX.mirror}),
              (std::array{x.scale, x.offset, 1 - x.mirror}))
        << "solve " << i;
    // For Y the exchange only swaps the left and right pairs, so each difference keeps its sign
    // and the flag stays.
    ASSERT_EQ((std::array{mirroredY.scale, mirroredY.offset, mirroredY.mirror}),
              (std::array{y.scale, y.offset, y.mirror}))
        << "solve " << i;
  }
}

}  // namespace
