// The X server's matrices, read from a real X server (Xvfb, started by the test's wrapper). Xvfb's
// own pointer devices stand for the controller's input device: the XTEST pointer has no
// "Device Node", so it is found by its name, as a driver that gives no node leaves it.
#include "display/linux/x11_input_matrices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

const char XTEST_POINTER[] = "Virtual core XTEST pointer";

TEST(X11InputMatrices, ReadsTheTransformationOfTheControllersDevice) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "run by with-window-manager.sh";
  const std::vector<DesktopMatrix> found = X11MatricesOf({{"/dev/input/event99", XTEST_POINTER, {}}});
  ASSERT_EQ(found.size(), 1u) << "a pointer of the X server's has a transformation and no libinput matrix";
  EXPECT_EQ(found[0].device, XTEST_POINTER);
  EXPECT_EQ(found[0].property, "Coordinate Transformation Matrix");
  EXPECT_EQ(found[0].values, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(found[0].text, "1 0 0 0 1 0 0 0 1");
  EXPECT_EQ(EffectOf(found[0]), MatrixEffect::None);
}

TEST(X11InputMatrices, PassesOverOtherDevices) {
  EXPECT_TRUE(X11MatricesOf({{"/dev/input/event99", "Some other touch screen", {}}}).empty());
  EXPECT_TRUE(X11MatricesOf({}).empty());
}

TEST(X11InputMatrices, FindsNothingWithoutADisplay) {
  const std::string display = getenv("DISPLAY");
  for (const char* unreachable : {"", ":9999"}) {
    setenv("DISPLAY", unreachable, 1);
    EXPECT_TRUE(X11MatricesOf({{"/dev/input/event99", XTEST_POINTER, {}}}).empty()) << unreachable;
  }
  unsetenv("DISPLAY");
  EXPECT_TRUE(X11MatricesOf({{"/dev/input/event99", XTEST_POINTER, {}}}).empty());
  setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
