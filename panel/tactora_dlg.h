// The main panel: the controller's serial number, touch mode, right-click emulation and its delay,
// mirroring, swapping, reset and the way in to calibration. It owns the one open device, follows
// the controller's arrival and removal, and sends each setting to the controller as it changes.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "calibration/dialog/calibration_dlg.h"
#include "control/replacement.h"
#include "control/settings.h"
#include "device/device_change.h"
#include "device/link.h"
#include "history/setting_history.h"

class CalibrationDesktop;
class QMenu;
class QScreen;
class QSlider;

// Where a calibration runs: the monitor to cover (none: the primary one), the turn by which the
// targets are turned back before the solve, and what a press there does.
struct CalibrationPlace {
  QScreen* screen = nullptr;
  int panelTurn = 0;
  bool swapsAxes = false;  // the solve takes up a quarter turn with the swap setting reversed
  CCalibrationDlg::FingerHandler finger;
};

class CTactoraDlg : public QDialog {
  Q_OBJECT

 public:
  // `registerForNotifications` is called by the first successful discovery, on whichever thread
  // runs it; from then on the panel hears of every HID arrival and removal.
  CTactoraDlg(HidBackend& backend, std::function<bool()> registerForNotifications,
              Clock& clock = SystemClock(), QWidget* parent = nullptr);

  // The captions of the panel's template in the language the windows speak.
  static QStringList TemplateCaptions();
  // A message of the layers below, which speak English, in the language the windows speak.
  static QString Translated(const std::string& message);

  // Initialises the panel, then runs it modally; returns how it ended.
  int DoModal();
  bool OnInitDialog();

  // Discovery into the panel's device slot. Safe on any thread: the slot serialises it against
  // transfers and other discoveries.
  bool FindAndOpenDevice();
  bool ShowSerialNumber();
  // Safe to request from any thread: it queues itself to the panel's thread.
  void ShowNoDevice();
  void EnableControlsForDevice();
  bool RefreshFromDevice();
  // Acts on the kind of notice only (DBT_*), never on which device it names: any HID device's
  // coming or going may be the controller's. Always true.
  bool OnDeviceChange(std::uint32_t eventType, std::uintptr_t eventData);
  // true: controls to members, then the touch-mode range check. false: members to controls.
  bool UpdateData(bool saveAndValidate = true);

  DeviceHandle device() const { return m_device.handle(); }
  HidCaps caps() const { return m_device.caps(); }
  // The path of the open controller (a hidraw node, an interface path): none while none is open.
  std::optional<std::string> controllerPath() const;
  const LinkServices& linkServices() const { return m_services; }
  QWidget* GetDlgItem(int id) const;
  // The panel's stand-in for the window menu: right-click anywhere on the panel, or the Menu key.
  QMenu* windowMenu() const { return m_windowMenu; }
  // Shows `text` on a line of its own below the template's controls: what the panel has to say
  // about where its controller comes from (demo mode).
  void ShowNote(const QString& text);
  // The desktop the calibration runs on: its monitors and mapping, and in demo mode the finger. None:
  // the calibration covers the primary screen and a press is where it lands.
  void SetCalibrationDesktop(CalibrationDesktop* desktop) { m_desktop = desktop; }
  // The touch screen's monitor by name (`--screen`, or the window menu's choice); empty: as the
  // desktop maps the controller, or shown by touch.
  void SetTouchScreenChoice(std::string name) { m_touchScreenChoice = std::move(name); }
  const std::string& touchScreenChoice() const { return m_touchScreenChoice; }
  // Where the setting is kept before Reset or a calibration's Save replaces the saved one: by
  // default the user's state folder.
  void SetHistory(SettingHistory history) { m_history = std::move(history); }
  // Keeps `before` ahead of a calibration's save; what went wrong is told once the calibration is over.
  void KeepBeforeCalibrationSave(std::optional<ParameterBlock> before);

 public slots:
  void OnSysCommand(unsigned nID, std::intptr_t lParam);
  void OnCancelCommand();
  void OnTouchMode();
  void OnRightClick();
  void OnHScroll(int nSBCode, int nPos, QWidget* pScrollBar);
  void OnMirrorX();
  void OnMirrorY();
  void OnSwapXY();
  void OnReset();
  void OnCalibration();
  // The window menu's "Undo last change": shows what it puts back and asks, then puts it back.
  void OnUndoLastChange();

 public:
  QIcon m_hIcon;
  std::int32_t m_bRightClick = 0;
  std::int32_t m_bMirrorX = 0;
  std::int32_t m_bMirrorY = 0;
  std::int32_t m_bSwapXY = 0;
  QSlider* m_sliderDelay = nullptr;
  std::string m_strSerial;
  std::int32_t m_nTouchMode = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;
  bool focusNextPrevChild(bool next) override;

 private:
  void CreateWindowMenu();
  void AddAboutEntry();
  void ConnectHandlers();
  void OnOK();
  void ConnectOrShowNoDevice();
  void TellOfRefusedAccess();
  void ApplyParameters(const ParameterBlock& block);
  void EnableControls(std::span<const int> ids, bool enable);
  bool IsChecked(int id) const;
  void SetChecked(int id, std::int32_t value);
  int SelectedTouchMode() const;
  void SelectTouchMode(int index);
  void ShowPanelMessage(const char* text);
  // The Calibration button's sequence: right click off, the calibration screen, right click back on
  // and the save. False when it stopped at a failed request.
  bool CalibrateAndCommit(const CalibrationPlace& place);
  // Where the next run takes place, after any question about the desktop's mapping; none when the
  // user pressed Escape instead of showing the touch screen.
  std::optional<CalibrationPlace> PlaceCalibration();
  // The window menu's choice of the touch screen's monitor, shown while there are several.
  void AddTouchScreenMenu();
  // The panel's share of a run's ending: right click back on, and the save.
  void SetEndingSteps(RunEnding& ending);
  // Another program keeps the controller: said as a transfer that could not start.
  void ShowBusy();
  // What the settings handlers make of a sequence's outcome beyond what the link has shown.
  SettingOutcome Shown(const SettingOutcome& outcome);
  // The user is back from another program, which may have changed the controller's setting.
  void OnApplicationActivated();
  // The open controller as the setting sequences reach it.
  ControllerLink Link() const;
  // One request through the transaction, written with the length its command takes.
  bool Request(const ReportBuffer& request);
  // What an undo would put back now; or what tells why there is none (which may tell nothing, when
  // the link has already shown a transfer failure). Shows nothing itself.
  std::variant<UndoStep, std::function<void()>> PlanUndoNow();
  // A change went on without its way back, or an undone setting stayed kept: said, never silent.
  void TellOfHistory(const std::string& problem);

  HidBackend& m_backend;
  std::function<bool()> m_registerForNotifications;
  CalibrationDesktop* m_desktop = nullptr;
  std::string m_touchScreenChoice;
  LinkServices m_services;
  DeviceSlot m_device;  // m_hDevice and m_caps
  bool m_bToldOfRefusedAccess = false;
  bool m_bApplicationWasInactive = false;
  QMenu* m_windowMenu = nullptr;
  SettingHistory m_history;
  std::string m_calibrationHistoryProblem;  // from the last calibration's save, until it is told
  // Calls queued for the panel from other threads run only while this lives.
  std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
};
