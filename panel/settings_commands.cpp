// The panel's setting controls. Each handler reads the controls, hands the change to the setting's
// sequence and shows what only the panel shows; the frames, their order, the stopping rule and the
// save are the sequence's. The controls keep the user's choice either way: nothing is re-read from
// the controller afterwards.
#include <QSlider>

#include "control/settings.h"
#include "panel/control_sets.h"
#include "panel/dialog_template.h"
#include "panel/tactora_dlg.h"

// The delay slider keeps the trackbar's default range, which is exactly the range of delays.
static_assert(DELAY_POSITION_MIN == 0 && DELAY_POSITION_MAX == TRACKBAR_DEFAULT_MAX);

ControllerLink CTactoraDlg::Link() const { return {m_services, device(), caps()}; }

bool CTactoraDlg::Request(const ReportBuffer& request) {
  ReportBuffer reply{};
  return SendRequest(m_services, device(), caps(), request, reply);
}

void CTactoraDlg::OnTouchMode() {
  UpdateData(true);
  Shown(SetTouchMode(Link(), m_nTouchMode));
}

void CTactoraDlg::OnRightClick() {
  UpdateData(true);
  // The delay controls follow the controller, not the check box: they change only once the
  // controller has taken the frame.
  if (m_bRightClick != 0)
    Shown(EnableRightClick(Link(), m_sliderDelay->sliderPosition(),
                           [this] { EnableControls(DELAY_CONTROLS, true); }));
  else
    Shown(DisableRightClick(Link(), [this] { EnableControls(DELAY_CONTROLS, false); }));
}

// Runs once per trackbar notification, with the slider already at its new position. Neither the
// other controls nor the right-click box are looked at.
void CTactoraDlg::OnHScroll(int, int, QWidget* pScrollBar) {
  if (pScrollBar != m_sliderDelay) return;
  Shown(SetRightClickDelay(Link(), m_sliderDelay->sliderPosition()));
}

void CTactoraDlg::OnMirrorX() {
  UpdateData(true);
  if (Shown(SetMirror(Link(), Axis::X, m_bMirrorX != 0)).status == SettingStatus::NoParameterBlock)
    ShowPanelMessage(QT_TR_NOOP("Can't get the information of the device."));
}

void CTactoraDlg::OnMirrorY() {
  UpdateData(true);
  if (Shown(SetMirror(Link(), Axis::Y, m_bMirrorY != 0)).status == SettingStatus::NoParameterBlock)
    ShowPanelMessage(QT_TR_NOOP("Can't get the information of the device !"));
}

void CTactoraDlg::OnSwapXY() {
  UpdateData(true);
  Shown(SetSwapXY(Link(), m_bSwapXY != 0));
}

// The controls are neither read nor changed: the mirror boxes already show what Reset keeps.
void CTactoraDlg::OnReset() {
  const SettingOutcome outcome = Shown(ResetCalibration(Link(), m_history));
  if (outcome.status == SettingStatus::NoParameterBlock)
    ShowPanelMessage(QT_TR_NOOP("Can't get the information of the device !"));
  TellOfHistory(outcome.historyProblem);
}
