// What needs no X server of the desktop's side: the line that keeps a mapping, and RandR's turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/linux/desktop_mapping.h"
#include "display/linux/x11_monitors.h"
#include "tests/support/case_name.h"

namespace {

const Monitor LEFT{"DP-1", 0, 0, 1920, 1080, 0, true};
const Monitor RIGHT{"HDMI-1", 1920, 0, 1280, 1024, 0, false};
const Monitor RIGHT_PORTRAIT{"HDMI-1", 1920, 0, 1024, 1280, 90, false};

TEST(PermanentMapping, IsAnInputClassForTheControllersUsbIds) {
  const PermanentLine line = PermanentMapping({0x1209, 0x7a01}, RIGHT, {LEFT, RIGHT});
  EXPECT_EQ(line.file, "/etc/X11/xorg.conf.d/99-tactora-touch-screen.conf");
  EXPECT_EQ(line.text,
            "Section \"InputClass\"\n"
            "\tIdentifier \"Tactora touch screen on HDMI-1\"\n"
            "\tMatchUSBID \"1209:7a01\"\n"
            "\tMatchDevicePath \"/dev/input/event*\"\n"
            "\tOption \"TransformationMatrix\" \"0.4 0 0.6 0 0.948148148 0 0 0 1\"\n"
            "EndSection\n");
}

// The monitor's own rotation goes in, as map-to-output puts it, over the 2944 x 1280 desktop; small
// ids keep their four digits.
TEST(PermanentMapping, TurnsWithTheMonitor) {
  const PermanentLine line = PermanentMapping({0x0eef, 0x0001}, RIGHT_PORTRAIT, {LEFT, RIGHT_PORTRAIT});
  EXPECT_NE(line.text.find("\tMatchUSBID \"0eef:0001\"\n"), std::string::npos) << line.text;
  EXPECT_NE(line.text.find("\"TransformationMatrix\" \"0 -0.347826087 1 1 0 0 0 0 1\""), std::string::npos)
      << line.text;
}

struct TurnCase {
  const char* name;
  unsigned bits;
  int degrees;
};

class RandRTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(RandRTurn, IsInDegrees) { EXPECT_EQ(DegreesOfRandRRotation(GetParam().bits), GetParam().degrees); }

// RR_Rotate_0 1, _90 2, _180 4, _270 8; RR_Reflect_X 16, _Y 32 (X11/extensions/randr.h).
INSTANTIATE_TEST_SUITE_P(Display, RandRTurn,
                         testing::Values(TurnCase{"Upright", 1, 0}, TurnCase{"Left", 2, 90},
                                         TurnCase{"Inverted", 4, 180}, TurnCase{"Right", 8, 270},
                                         TurnCase{"LeftAndReflected", 2 | 16, 90},
                                         TurnCase{"InvertedAndReflectedBoth", 4 | 16 | 32, 180},
                                         TurnCase{"NoneGiven", 0, 0}),
                         CaseName());

}  // namespace
