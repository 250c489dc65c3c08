// The Calibration button: right-click emulation is switched off while the calibration screen
// runs, then switched back on, and whatever the controller then holds is committed.
#include <QSlider>
#include <utility>

#include "panel/tactora_dlg.h"
#include "ui/message_box.h"

namespace {

// The panel as the calibration worker and dialog see it. Their message boxes are owned by the
// calibration screen, so that none opens hidden behind it.
class PanelCalibrationAccess final : public CalibrationPanel {
 public:
  explicit PanelCalibrationAccess(CTactoraDlg& panel) : panel_(panel), services_(panel.linkServices()) {}

  void SetMessageOwner(QWidget* owner) {
    services_.showMessage = [owner](const std::string& text, MessageIcon icon) {
      AppMessageBox(owner, CTactoraDlg::Translated(text), icon);
    };
  }

  DeviceHandle device() override { return panel_.device(); }
  HidCaps caps() override { return panel_.caps(); }
  bool swapXY() override { return panel_.m_bSwapXY != 0; }
  bool FindAndOpenDevice() override { return panel_.FindAndOpenDevice(); }
  void ShowNoDevice() override { panel_.ShowNoDevice(); }
  const LinkServices& linkServices() override { return services_; }
  void BeforeSavingResult(const std::optional<ParameterBlock>& before) override {
    panel_.KeepBeforeCalibrationSave(before);
  }

 private:
  CTactoraDlg& panel_;
  LinkServices services_;
};

}  // namespace

void CTactoraDlg::OnCalibration() {
  // Before anything is sent: in calibration mode the controller gives the desktop no touches, and
  // the touch screen may yet have to be shown by one.
  const std::optional<CalibrationPlace> place = PlaceCalibration();
  if (!place) return;
  {
    // One sequence from right click off to the final save: another program's request in the middle
    // would land while the controller is in calibration mode, or undo the result.
    const SequenceGuard held(m_services, device());
    if (!held.held()) return ShowBusy();
    if (!CalibrateAndCommit(*place)) return;
  }
  // Outside the sequence: a controller unplugged and found again during the run has a new handle,
  // which the sequence's lock, taken through the old one, would keep waiting.
  RefreshFromDevice();
  // Told now, not over the calibration screen while it saved.
  TellOfHistory(std::exchange(m_calibrationHistoryProblem, {}));
}

void CTactoraDlg::KeepBeforeCalibrationSave(std::optional<ParameterBlock> before) {
  // Read after right click was switched off for the run: a controller that reports its working
  // setting says off. The save replaces the setting with right click as the panel will put it back.
  if (before && before->rightClickCode == 0 && m_bRightClick)
    before->rightClickCode = DelayCodeFromPosition(m_sliderDelay->sliderPosition());
  m_calibrationHistoryProblem = KeepBeforeReplacing(m_history, device(), before).value_or("");
}

bool CTactoraDlg::CalibrateAndCommit(const CalibrationPlace& place) {
  if (m_bRightClick && !Request(BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK))) return false;
  RunEnding ending;
  SetEndingSteps(ending);
  // From here on, an end of the process that leaves the dialog no time still ends the run.
  ending.MakeCurrent();
  {
    PanelCalibrationAccess access(*this);
    CCalibrationDlg dlg(access, this);
    access.SetMessageOwner(&dlg);
    dlg.SetFingerHandler(place.finger);
    dlg.SetTouchScreen(place.screen);
    dlg.SetPanelTurn(place.panelTurn);
    dlg.SetSwapsAxesForTurn(place.swapsAxes);
    dlg.SetEnding(ending);
    dlg.DoModal();
  }
  if (!ending.Run(EndingStep::RightClick)) return false;
  ending.Run(EndingStep::Save);
  return true;
}

// Right click back on unless it failed, then whatever the controller holds is committed. Taken
// before the run: the member and the slider cannot change while the dialog runs, and the steps may
// be sent from another thread as the process ends.
void CTactoraDlg::SetEndingSteps(RunEnding& ending) {
  const bool rightClick = m_bRightClick != 0;
  const std::uint8_t delayCode = DelayCodeFromPosition(m_sliderDelay->sliderPosition());
  ending.Set(EndingStep::RightClick, [this, rightClick, delayCode] {
    return !rightClick || Request(BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, delayCode));
  });
  ending.Set(EndingStep::Save, [this] {
    SendSaveCommand(m_services, device());
    return true;
  });
}
