#include "tests/calibration/dialog/dialog_fixture.h"

#include <QEventLoop>
#include <QPushButton>

#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"

CalibrationDialogTest::CalibrationDialogTest() {
  g_bResultApplied = 0;  // as a first run in the process leaves it
  ControllerDescription description;
  description.parameters.xScale = 0x0900, description.parameters.xOffset = 0x0010;
  panel_ = std::make_unique<SimPanel>(log_, description);
  EXPECT_TRUE(panel_->FindAndOpenDevice());
  g_bConnected = 1;
  panel_->controller().ClearFrames();
  log_.Clear();
  dialog_ = std::make_unique<CCalibrationDlg>(*panel_);
}

int CalibrationDialogTest::Run(std::vector<DriverStep> steps) {
  std::size_t next = 0;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (next < steps.size() && steps[next].ready()) steps[next++].act();
  });
  driver.start(1);
  const int result = dialog_->DoModal();
  driver.stop();
  finished_ = true;
  EXPECT_EQ(next, steps.size()) << "the dialog ended before every step was taken";
  return result;
}

void CalibrationDialogTest::QueueWorkedExample() {
  const RawPoint targets[] = {{380, 350}, {3650, 360}, {3640, 3690}, {390, 3700}};
  for (const RawPoint& t : targets)
    panel_->controller().QueueScript(
        TouchAt(static_cast<std::uint16_t>(t.x), static_cast<std::uint16_t>(t.y), 121));
}

bool SaveEnabled(CCalibrationDlg& dialog) { return dialog.GetDlgItem(IDC_SAVE)->isEnabled(); }
