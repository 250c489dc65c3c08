// tactoractl recover over the hidraw backend and a virtual hidraw node served by FUSE, as a program
// killed outright during a calibration leaves the controller: in calibration mode with a finger on
// the screen, right click off and a result applied but not saved. The touch reports fill the node's
// queue while recover's requests wait for their replies.
#include <gtest/gtest.h>
#include <sysexits.h>

#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "device/linux/hidraw_backend.h"
#include "sim/fake_clock.h"
#include "tests/support/fuse_fixture.h"

namespace {

constexpr ParameterBlock SAVED = {0x0800, 0xFFF0, 1, 0, 2457, 300, 0, TOUCH_MODE_TOUCH_SCREEN, 110};

class RecoverOverHidraw : public FuseTest {
 protected:
  void SetUp() override {
    FuseTest::SetUp();
    if (IsSkipped()) return;
    ControllerDescription description;
    description.parameters = SAVED;
    controller_ = std::make_shared<SimController>(description);
    directory().Add(VirtualHidrawNode::For(controller_, "hidraw0"));
  }

  // What the killed program had sent when it died.
  void LeftInCalibration() {
    const std::unique_ptr<HidBackend> backend = MakeHidrawBackend(directory().Source());
    DeviceSlot slot;
    const LinkServices services{&clock_, {}, {}};
    ASSERT_TRUE(FindAndOpenDevice(*backend, slot, [] { return true; }, {}));
    ReportBuffer reply{};
    for (const ReportBuffer& frame :
         {BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK), BuildCommandPacket(CMD_ENTER_CALIBRATION),
          BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {3000, 100, 0})})
      ASSERT_TRUE(SendRequest(services, slot.handle(), slot.caps(), frame, reply));
    controller_->PlaceFinger(0.5, 0.5);
    ASSERT_TRUE(controller_->inCalibrationMode());
  }

  FakeClock clock_;
  std::shared_ptr<SimController> controller_;
};

TEST_F(RecoverOverHidraw, LeavesCalibrationModeAndPutsTheSavedSettingBack) {
  LeftInCalibration();
  const std::filesystem::path history =
      std::filesystem::path(testing::TempDir()) / ("tactora-recover-fuse-" + std::to_string(::getpid()));
  std::istringstream in;
  std::ostringstream out, err;
  const CliEnvironment environment{
      in, out, err, clock_, [this] { return MakeHidrawBackend(directory().Source()); }, {}, {}, {}, history};
  ASSERT_EQ(RunTactoractl({"tactoractl", "--device", PathOf("hidraw0"), "recover"}, environment), EX_OK)
      << err.str();
  EXPECT_FALSE(controller_->inCalibrationMode());
  EXPECT_EQ(controller_->current(), SAVED) << "the unsaved result gone, right click on again";
  EXPECT_EQ(controller_->saved(), SAVED);
  EXPECT_EQ(out.str(),
            "recover: out of calibration mode, the setting the controller reports put back, right click on "
            "(saved)\n");
  EXPECT_FALSE(std::filesystem::exists(history)) << "recover keeps nothing";
}

}  // namespace
