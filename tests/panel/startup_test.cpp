// Start-up in the program's own order: DoModal runs the initialisation, then shows the panel, so
// whatever the initialisation reports comes before the panel is on the screen.
#include <QTimer>

#include "tests/panel/panel_fixture.h"

namespace {

class StartupTest : public PanelTest {
 protected:
  // Runs the panel as the application does, and closes it as soon as it is up.
  int RunUntilShown() {
    QTimer::singleShot(0, [this] {
      panelWasShown_ = panel_->isVisible();
      panel_->OnCancelCommand();
    });
    return panel_->DoModal();
  }

  bool panelWasShown_ = false;
};

TEST_F(StartupTest, TransferFailureDuringInitialisationIsReportedBeforeThePanelAppears) {
  ControllerDescription description = FullController();
  description.parameters.xMirror = 1;
  BuildPanel(description);
  controller_->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadTimeout});
  std::vector<bool> panelVisibleAtMessage;
  recorder_.OnShow([&] { panelVisibleAtMessage.push_back(panel_->isVisible()); });

  EXPECT_EQ(RunUntilShown(), QDialog::Rejected);

  EXPECT_EQ(recorder_.messages(), std::vector<RecordedMessage>{READ_TIMEOUT});
  EXPECT_EQ(panelVisibleAtMessage, std::vector<bool>{false});
  EXPECT_TRUE(panelWasShown_);
  // The controller was found: the panel opens connected, with the start-up values in its controls.
  EXPECT_EQ(g_bConnected, 1);
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "TC-4070-000123");
  EXPECT_FALSE(Button(IDC_MIRROR_X)->isChecked());
  EXPECT_TRUE(Button(IDC_MODE_MOUSE)->isChecked());
}

TEST_F(StartupTest, PanelOpensInTheStateItsInitialisationLeft) {
  BuildPanel();
  controller_->Unplug();
  EXPECT_EQ(RunUntilShown(), QDialog::Rejected);
  EXPECT_TRUE(panelWasShown_);
  EXPECT_EQ(Text(IDC_DEVICE_INFO), "No device");
  EXPECT_EQ(EnabledDeviceControls(), std::vector<int>{});
  EXPECT_TRUE(recorder_.messages().empty());
}

}  // namespace
