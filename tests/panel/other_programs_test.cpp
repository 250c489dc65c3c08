// Another program on the same controller: while it keeps the controller, the panel's settings send
// nothing and say so as a transfer that could not start; when the user comes back from another
// program, the panel shows what the controller now holds.
#include <QApplication>
#include <QTest>

#include "tests/panel/panel_fixture.h"

namespace {

const RecordedMessage BUSY{"Can't write to the device. \"DEVICE_TRANSFER_FAILED\"", MessageIcon::Warning};

class OtherPrograms : public PanelTest {
 protected:
  void KeptElsewhere() {
    controller_->SetSharedLock({[](std::chrono::milliseconds) {
                                  return std::make_error_code(std::errc::resource_unavailable_try_again);
                                },
                                [] {}});
  }
  // As the window system tells it: the user went to another program, then came back.
  void AwayAndBack() {
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
  }
};

TEST_F(OtherPrograms, ASettingWhileAnotherProgramKeepsTheControllerSendsNothingAndSaysSo) {
  StartPanel();
  controller_->ClearFrames();
  KeptElsewhere();
  for (int id : {IDC_MIRROR_X, IDC_SWAP_XY, IDC_MODE_AUTO, IDC_RESET, IDC_CALIBRATION}) {
    recorder_.Clear();
    Click(id);
    EXPECT_EQ(recorder_.messages(), std::vector<RecordedMessage>{BUSY}) << id;
  }
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

TEST_F(OtherPrograms, BackFromAnotherProgramThePanelShowsWhatTheControllerNowHolds) {
  StartPanel();
  ASSERT_FALSE(Button(IDC_MIRROR_X)->isChecked());
  ParameterBlock changed = controller_->current();
  changed.xMirror = 1;
  changed.touchMode = TOUCH_MODE_AUTO;
  controller_->SetParameters(changed);
  controller_->ClearFrames();

  AwayAndBack();

  EXPECT_EQ(Frames(), std::vector<std::string>{QUERY});
  EXPECT_TRUE(Button(IDC_MIRROR_X)->isChecked());
  EXPECT_TRUE(Button(IDC_MODE_AUTO)->isChecked());
  EXPECT_TRUE(recorder_.messages().empty());
}

// The panel's own start, and its own boxes closing, are no return from elsewhere.
TEST_F(OtherPrograms, ActivationWithoutHavingBeenAwayReadsNothing) {
  StartPanel();
  controller_->ClearFrames();
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

TEST_F(OtherPrograms, WithoutAControllerComingBackReadsNothing) {
  StartPanel();
  controller_->Unplug();
  ASSERT_TRUE(panel_->OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, 0));
  controller_->ClearFrames();
  AwayAndBack();
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

}  // namespace
