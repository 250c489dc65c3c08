// Where the Calibration button's run takes place: the touch screen's monitor, found from the
// desktop's mapping, the user's choice or a touch, and the desktop's mapping put right first when
// the user accepts.
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include "calibration/dialog/calibration_desktop.h"
#include "calibration/dialog/screen_chooser.h"
#include "panel/tactora_dlg.h"
#include "ui/message_box.h"
#include "ui/translation.h"

namespace {

QString Text(const std::string& text) { return TranslatedMessage(text, MONITOR_MESSAGE_FORMATS); }

}  // namespace

std::optional<CalibrationPlace> CTactoraDlg::PlaceCalibration() {
  // Without a desktop to ask, the primary screen, as it always was.
  if (!m_desktop) return CalibrationPlace{};
  DesktopView desktop = m_desktop->Read();
  const std::optional<std::string> known = TouchMonitorOf(desktop, m_touchScreenChoice);
  if (!m_touchScreenChoice.empty() && !FindMonitor(desktop, m_touchScreenChoice))
    AppMessageBox(this, Text(UnknownMonitorMessage(m_touchScreenChoice, known)), MessageIcon::None);
  QScreen* screen = known ? ScreenNamed(*known) : nullptr;
  if (!screen)
    screen = desktop.monitors.size() > 1 ? ChooseScreenByTouch(this) : QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  const Monitor* touch = FindMonitor(desktop, screen->name().toStdString());
  if (!touch) return CalibrationPlace{screen, 0, false, {}};
  const Monitor monitor = *touch;
  if (const std::optional<std::string> question = MappingQuestion(desktop, monitor);
      question && AppQuestionBox(this, Text(*question))) {
    if (!m_desktop->MapTo(monitor))
      AppMessageBox(this, Text(MappingNotChangedMessage(monitor)), MessageIcon::None);
    else if (const std::string lasting = m_desktop->LastingMapping(monitor); !lasting.empty())
      AppMessageBox(this, Text(MappingForThisSessionMessage(monitor, lasting)), MessageIcon::None);
    desktop = m_desktop->Read();
  }
  if (const std::optional<std::string> question = CalibrationOnTopQuestion(desktop);
      question && AppQuestionBox(this, Text(*question))) {
    if (!m_desktop->ResetCalibrationOnTop())
      AppMessageBox(this, Text(CalibrationOnTopKeptMessage()), MessageIcon::None);
    desktop = m_desktop->Read();
  }
  // For the technician's records; a plain upright single screen is what it always was.
  if (desktop.monitors.size() > 1 || monitor.rotation != 0 || PanelTurnOf(desktop, monitor) != 0)
    qInfo().noquote() << Text(TurnLogLine(desktop, monitor));
  return CalibrationPlace{screen, PanelTurnOf(desktop, monitor), SolveSwapsAxes(desktop, monitor),
                          m_desktop->FingerOn(monitor)};
}
