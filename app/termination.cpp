#include "app/termination.h"

#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "calibration/dialog/calibration_dlg.h"
#include "calibration/run_ending.h"
#include "panel/tactora_dlg.h"
#include "ui/message_box.h"

namespace {

// How Qt's platform plugins say that the display connection is gone, just before they end the
// process.
constexpr std::array<const char*, 3> BROKEN_CONNECTION_REPORTS = {
    "The X11 connection broke", "The Wayland connection broke",
    "The Wayland connection experienced a fatal error"};

QtMessageHandler g_qtHandler = nullptr;

bool ReportsBrokenConnection(const QString& text) {
  for (const char* report : BROKEN_CONNECTION_REPORTS)
    if (text.startsWith(QLatin1String(report))) return true;
  return false;
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Qt's own line first: it says why.
  if (g_qtHandler) g_qtHandler(type, context, text);
  if (type == QtWarningMsg && ReportsBrokenConnection(text)) EndCalibrationWithoutWindows();
}

}  // namespace

void EndCalibrationWithoutWindows() {
  if (!CalibrationUnderWay()) return;
  SilenceMessageBoxes();
  EndCalibrationNow();
  std::fprintf(stderr, "Tactora: the program is ending: the calibration was ended as Exit ends it\n");
}

void EndCalibrationWithTheProcess() {
  g_qtHandler = qInstallMessageHandler(OnQtMessage);
  std::atexit(EndCalibrationWithoutWindows);
}

void TerminationSignals::OnSignal() {
  // A box waiting for the user would hold the ending up until someone answered it.
  EndMessageBoxes();
  CCalibrationDlg* calibration = CCalibrationDlg::Running();
  if (!calibration) {
    panel_.close();
    return;
  }
  // The panel closes once the dialog is gone, when the event loop next turns: after the Calibration
  // button's handler has put right click back and saved, or inside one of that handler's message
  // boxes, which the handler still finishes after.
  connect(
      calibration, &QObject::destroyed, &panel_, [panel = &panel_] { panel->close(); }, Qt::QueuedConnection);
  calibration->OnExitCalibration();
}
