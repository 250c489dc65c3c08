#include "panel/tactora_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <cstdio>
#include <cstdlib>

#include "panel/about_dlg.h"
#include "panel/access_refused_message.h"
#include "panel/control_ids.h"
#include "panel/control_sets.h"
#include "panel/dialog_template.h"
#include "panel/main_icon.h"
#include "panel/trackbar_notifier.h"
#include "ui/build_time.h"
#include "ui/message_box.h"
#include "ui/translation.h"
#include "ui/ui_thread.h"

namespace {

// IDD_MAIN_PANEL, in template (Tab and stacking) order. Each caption must fit its control in every
// language: the template fixes the layout, so a long translation is shortened, never the control
// widened.
const ControlTemplate PANEL_TEMPLATE[] = {
    {IDC_DEVICE_INFO, "IDC_DEVICE_INFO", ControlKind::CenteredText, "", {39, 27, 78, 13}, false},
    //: Touch mode: the controller acts as a mouse.
    {IDC_MODE_MOUSE,
     "IDC_MODE_MOUSE",
     ControlKind::RadioButton,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Mouse"),
     {41, 58, 37, 10},
     true},
    //: Touch mode: the controller acts as a touch screen.
    {IDC_MODE_TOUCH,
     "IDC_MODE_TOUCH",
     ControlKind::RadioButton,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Touch Screen"),
     {41, 72, 59, 10},
     true},
    //: Touch mode: the controller chooses between mouse and touch screen by itself.
    {IDC_MODE_AUTO,
     "IDC_MODE_AUTO",
     ControlKind::RadioButton,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Auto"),
     {41, 86, 31, 10},
     true},
    //: Check box; keep the leading space. A long press stands for a right click.
    {IDC_RIGHT_CLICK,
     "IDC_RIGHT_CLICK",
     ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("CTactoraDlg", " Enable Right Click"),
     {41, 118, 74, 10},
     true},
    {IDC_DELAY_SLIDER, "IDC_DELAY_SLIDER", ControlKind::Trackbar, "", {35, 141, 86, 15}, true},
    //: Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.
    {IDC_MIRROR_X,
     "IDC_MIRROR_X",
     ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("CTactoraDlg", " Mirror X"),
     {171, 58, 43, 10},
     true},
    //: Check box; keep the leading space. Mirrors the vertical axis of the touch screen.
    {IDC_MIRROR_Y,
     "IDC_MIRROR_Y",
     ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("CTactoraDlg", " Mirror Y"),
     {171, 72, 43, 10},
     true},
    //: Check box; keep the leading space. Swaps the X and Y axes of the touch screen.
    {IDC_SWAP_XY,
     "IDC_SWAP_XY",
     ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("CTactoraDlg", " Swap X Y"),
     {171, 86, 47, 10},
     true},
    //: Button (and group title) that starts the calibration.
    {IDC_CALIBRATION,
     "IDC_CALIBRATION",
     ControlKind::PushButton,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Calibration"),
     {171, 126, 50, 14},
     true},
    //: Button: puts the controller's calibration back to the factory's.
    {IDC_RESET,
     "IDC_RESET",
     ControlKind::PushButton,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Reset"),
     {171, 148, 50, 14},
     true},
    //: Group title over the controller's serial number.
    {0, "", ControlKind::GroupBox, QT_TRANSLATE_NOOP("CTactoraDlg", "Device Info"), {21, 15, 113, 28}, false},
    //: Group title over Mirror X, Mirror Y and Swap X Y.
    {0, "", ControlKind::GroupBox, QT_TRANSLATE_NOOP("CTactoraDlg", "Coordinate"), {152, 46, 88, 55}, false},
    //: Group title: the right click that a long press stands for.
    {0,
     "",
     ControlKind::GroupBox,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Right Click"),
     {21, 105, 113, 62},
     false},
    {0,
     "",
     ControlKind::GroupBox,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Calibration"),
     {152, 112, 88, 55},
     false},
    //: Group title over Mouse, Touch Screen and Auto.
    {0, "", ControlKind::GroupBox, QT_TRANSLATE_NOOP("CTactoraDlg", "Touch Mode"), {21, 46, 113, 55}, false},
    //: How long a press is held before it counts as a right click.
    {IDC_DELAY_LABEL,
     "IDC_DELAY_LABEL",
     ControlKind::Text,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Delay Time"),
     {40, 133, 36, 8},
     false},
    //: Below the left end of the delay slider: a short delay.
    {IDC_FAST_LABEL,
     "IDC_FAST_LABEL",
     ControlKind::Text,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Fast"),
     {40, 156, 15, 8},
     false},
    //: Below the right end of the delay slider: a long delay.
    {IDC_SLOW_LABEL,
     "IDC_SLOW_LABEL",
     ControlKind::Text,
     QT_TRANSLATE_NOOP("CTactoraDlg", "Slow"),
     {96, 156, 16, 8},
     false},
};
constexpr QSize PANEL_SIZE{260, 185};
// A line of the panel's own, in the strip below the template's group boxes and as wide as they span.
const ControlTemplate NOTE_LINE[] = {{0, "", ControlKind::CenteredText, "", {21, 171, 219, 8}, false}};

// A controller model that has no touch-mode choice.
constexpr char MODEL_WITHOUT_TOUCH_MODES[] = "KTA407M21W-05-QPZ";

constexpr std::int32_t TOUCH_MODE_LOW = 0;
constexpr std::int32_t TOUCH_MODE_HIGH = 2;

std::optional<std::string> EnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::optional<std::string>(value) : std::nullopt;
}

bool IsEnterKey(const QEvent& event) {
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Serial numbers of fully featured controllers carry at least two "-".
bool HasTwoDashes(const std::string& serial) {
  const std::size_t first = serial.find('-');
  return first != std::string::npos && serial.find('-', first + 1) != std::string::npos;
}

}  // namespace

CTactoraDlg::CTactoraDlg(HidBackend& backend, std::function<bool()> registerForNotifications, Clock& clock,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_hIcon(LoadMainIcon()),
      m_backend(backend),
      m_registerForNotifications(std::move(registerForNotifications)),
      m_services{
          &clock,
          [this](const std::string& text, MessageIcon icon) { AppMessageBox(this, Translated(text), icon); },
          // The boxes keep their words; whoever looks at the terminal or the journal gets the why.
          [](const std::string& detail) { std::fprintf(stderr, "Tactora: %s\n", detail.c_str()); }},
      m_history(UserHistoryFolder(EnvironmentValue)) {
  setWindowTitle(QStringLiteral("Tactora"));
  setFont(DialogFont());
  for (QWidget* control : CreateControls(*this, PANEL_TEMPLATE)) control->installEventFilter(this);
  SetTemplateSize(*this, PANEL_SIZE);
  m_sliderDelay = qobject_cast<QSlider*>(GetDlgItem(IDC_DELAY_SLIDER));
  // The slider has no caption of its own; screen readers name it after the label above it.
  qobject_cast<QLabel*>(GetDlgItem(IDC_DELAY_LABEL))->setBuddy(m_sliderDelay);
  CreateWindowMenu();
  ConnectHandlers();
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) OnApplicationActivated();
    if (state == Qt::ApplicationInactive) m_bApplicationWasInactive = true;
  });
}

QStringList CTactoraDlg::TemplateCaptions() {
  QStringList captions;
  for (const ControlTemplate& control : PANEL_TEMPLATE) {
    if (*control.caption) captions << tr(control.caption);
  }
  return captions;
}

QString CTactoraDlg::Translated(const std::string& message) {
  static const std::vector<const char*> formats = [] {
    std::vector<const char*> all(std::begin(TRANSFER_FAILURE_FORMATS), std::end(TRANSFER_FAILURE_FORMATS));
    all.insert(all.end(), std::begin(REPLACEMENT_MESSAGE_FORMATS), std::end(REPLACEMENT_MESSAGE_FORMATS));
    all.insert(all.end(), std::begin(HISTORY_MESSAGE_FORMATS), std::end(HISTORY_MESSAGE_FORMATS));
    return all;
  }();
  return TranslatedMessage(message, formats);
}

// Only a return from another program counts: the start, and the panel's own boxes and dialogs
// closing, change nothing that the panel did not do itself. Nor is a dialog of the panel's
// interrupted, nor a message box open over it.
void CTactoraDlg::OnApplicationActivated() {
  if (!m_bApplicationWasInactive) return;
  m_bApplicationWasInactive = false;
  const QWidget* modal = QApplication::activeModalWidget();
  if (!isVisible() || (modal && modal != this) || g_bConnected == 0) return;
  RefreshFromDevice();
}

void CTactoraDlg::ShowBusy() {
  m_services.showMessage(WriteFailureMessage(DEVICE_TRANSFER_FAILED), MessageIcon::Warning);
}

SettingOutcome CTactoraDlg::Shown(const SettingOutcome& outcome) {
  if (outcome.status == SettingStatus::Busy) ShowBusy();
  return outcome;
}

void CTactoraDlg::ShowNote(const QString& text) {
  QWidget* line = CreateControls(*this, NOTE_LINE).front();
  qobject_cast<QLabel*>(line)->setText(text);
  line->installEventFilter(this);
  line->show();
}

void CTactoraDlg::CreateWindowMenu() {
  m_windowMenu = new QMenu(this);
  //: Window menu entry that closes the panel.
  m_windowMenu->addAction(tr("&Close"))->setData(SC_CLOSE);
  //: Window menu entry: puts back the controller's setting from before the last saved change.
  QAction* undo = m_windowMenu->addAction(tr("&Undo last change"));
  connect(undo, &QAction::triggered, this, &CTactoraDlg::OnUndoLastChange);
  connect(m_windowMenu, &QMenu::aboutToShow, undo, [undo] { undo->setEnabled(g_bConnected != 0); });
  AddTouchScreenMenu();
  connect(m_windowMenu, &QMenu::triggered, this, [this](QAction* action) {
    if (action->data().isValid()) OnSysCommand(action->data().toUInt(), 0);
  });
}

void CTactoraDlg::AddTouchScreenMenu() {
  auto* screens = new QMenu(tr("&Touch screen"), m_windowMenu);
  QAction* undo = m_windowMenu->actions().last();
  // In the menu only while there are several monitors to choose from. Its entries carry no
  // command: the window menu's dispatch leaves them alone.
  connect(m_windowMenu, &QMenu::aboutToShow, screens, [this, screens, undo] {
    const QList<QScreen*> all = QGuiApplication::screens();
    m_windowMenu->removeAction(screens->menuAction());
    if (all.size() < 2) return;
    const QList<QAction*> actions = m_windowMenu->actions();
    m_windowMenu->insertAction(actions.value(actions.indexOf(undo) + 1), screens->menuAction());
    screens->clear();
    const auto add = [this, screens](const QString& label, const std::string& name) {
      QAction* entry = screens->addAction(label);
      entry->setCheckable(true);
      entry->setChecked(m_touchScreenChoice == name);
      connect(entry, &QAction::triggered, this, [this, name] { m_touchScreenChoice = name; });
    };
    add(tr("As the desktop maps it"), {});
    for (QScreen* screen : all) add(screen->name(), screen->name().toStdString());
  });
}

void CTactoraDlg::ConnectHandlers() {
  const auto button = [this](int id) { return qobject_cast<QAbstractButton*>(GetDlgItem(id)); };
  connect(button(IDC_CALIBRATION), &QAbstractButton::clicked, this, &CTactoraDlg::OnCalibration);
  connect(button(IDC_RIGHT_CLICK), &QAbstractButton::clicked, this, &CTactoraDlg::OnRightClick);
  connect(button(IDC_RESET), &QAbstractButton::clicked, this, &CTactoraDlg::OnReset);
  connect(button(IDC_MIRROR_X), &QAbstractButton::clicked, this, &CTactoraDlg::OnMirrorX);
  connect(button(IDC_MIRROR_Y), &QAbstractButton::clicked, this, &CTactoraDlg::OnMirrorY);
  connect(button(IDC_SWAP_XY), &QAbstractButton::clicked, this, &CTactoraDlg::OnSwapXY);
  for (int id : TOUCH_MODE_RADIOS)
    connect(button(id), &QAbstractButton::clicked, this, &CTactoraDlg::OnTouchMode);
  auto* notifier = new TrackbarNotifier(m_sliderDelay);
  connect(notifier, &TrackbarNotifier::scrolled, this,
          [this](int code, int position) { OnHScroll(code, position, m_sliderDelay); });
}

int CTactoraDlg::DoModal() {
  OnInitDialog();
  return exec();
}

bool CTactoraDlg::OnInitDialog() {
  UpdateData(false);
  //: The window title; %1 is the date and time the program was built.
  setWindowTitle(tr("Tactora (Build on %1)").arg(QString::fromStdString(g_strBuildTime)));
  AddAboutEntry();
  setWindowIcon(m_hIcon);
  ConnectOrShowNoDevice();
  return true;
}

void CTactoraDlg::AddAboutEntry() { AppendAboutEntry(*m_windowMenu, tr("&About Tactora...")); }

void CTactoraDlg::ConnectOrShowNoDevice() {
  if (FindAndOpenDevice()) {
    g_bConnected = 1;
    ShowSerialNumber();
    EnableControlsForDevice();
    RefreshFromDevice();
  } else {
    g_bConnected = 0;
    ShowNoDevice();
    TellOfRefusedAccess();
  }
}

// "No device" alone would hide the one cause the user can fix: a controller is there, but its
// hidraw node is not theirs to open. Said once; after that "No device" is enough.
void CTactoraDlg::TellOfRefusedAccess() {
  if (m_bToldOfRefusedAccess || !m_device.accessRefused()) return;
  m_bToldOfRefusedAccess = true;
  m_services.showMessage(ACCESS_REFUSED_MESSAGE, MessageIcon::Warning);
}

std::optional<std::string> CTactoraDlg::controllerPath() const {
  if (!m_device.handle()) return std::nullopt;
  // Discovery opens the first controller it judges, so that one is the open device.
  for (const InterfaceVerdict& seen : m_device.lastSearch())
    if (seen.verdict == Verdict::Controller) return seen.path;
  return std::nullopt;
}

bool CTactoraDlg::FindAndOpenDevice() {
  return ::FindAndOpenDevice(m_backend, m_device, m_registerForNotifications, m_services.showMessage);
}

bool CTactoraDlg::ShowSerialNumber() {
  const std::optional<std::string> serial = ReadSerialNumber(device());
  m_strSerial = serial.value_or(std::string());
  qobject_cast<QLabel*>(GetDlgItem(IDC_DEVICE_INFO))->setText(QString::fromStdString(m_strSerial));
  return serial.has_value();
}

void CTactoraDlg::ShowNoDevice() {
  // The calibration worker asks for this from its own thread; widgets belong to the panel's.
  if (!OnUiThread()) return PostToUiThread(m_lifetime, [this] { ShowNoDevice(); });
  qobject_cast<QLabel*>(GetDlgItem(IDC_DEVICE_INFO))->setText(tr("No device"));
  EnableControls(DEVICE_CONTROLS, false);
}

void CTactoraDlg::EnableControlsForDevice() {
  EnableControls(DEVICE_CONTROLS, true);
  if (!HasTwoDashes(m_strSerial)) EnableControls(RESTRICTED_CONTROLS, false);
  if (m_strSerial.find(MODEL_WITHOUT_TOUCH_MODES) != std::string::npos)
    EnableControls(TOUCH_MODE_RADIOS, false);
}

bool CTactoraDlg::RefreshFromDevice() {
  const ParameterQuery query = QueryParameters(Link());
  if (query.busy) ShowBusy();
  if (!query.answered) return false;
  // A reply that is not a parameter block leaves the members as they are; the controls are
  // rewritten from them all the same.
  if (query.block) ApplyParameters(*query.block);
  UpdateData(false);
  return true;
}

void CTactoraDlg::ApplyParameters(const ParameterBlock& block) {
  if (block.rightClickCode != 0) {
    m_bRightClick = 1;
    // Only the slider: the check box and the labels keep the state the serial number gave them.
    m_sliderDelay->setEnabled(true);
    m_sliderDelay->setValue(PositionFromDelayCode(block.rightClickCode));  // pinned to 0..100
  } else {
    m_bRightClick = 0;
    EnableControls(DELAY_CONTROLS, false);
    m_sliderDelay->setValue(0);
  }
  m_nTouchMode = block.touchMode;
  m_bMirrorX = block.xMirror == 1 ? 1 : 0;
  m_bMirrorY = block.yMirror == 1 ? 1 : 0;
  m_bSwapXY = block.swapXY == 1 ? 1 : 0;
}

bool CTactoraDlg::OnDeviceChange(std::uint32_t eventType, std::uintptr_t) {
  const bool connected = g_bConnected != 0;
  if (eventType == DBT_DEVICEREMOVECOMPLETE) {
    // Any HID device's removal lands here; only a controller that cannot be found again is gone.
    if (connected && !FindAndOpenDevice()) {
      g_bConnected = 0;
      ShowNoDevice();
    }
  } else if (!connected) {
    // Arrival, a change of the device tree or anything else may be the controller coming in.
    ConnectOrShowNoDevice();
  }
  return true;
}

bool CTactoraDlg::UpdateData(bool saveAndValidate) {
  if (!saveAndValidate) {
    SetChecked(IDC_RIGHT_CLICK, m_bRightClick);
    SetChecked(IDC_MIRROR_X, m_bMirrorX);
    SetChecked(IDC_MIRROR_Y, m_bMirrorY);
    SetChecked(IDC_SWAP_XY, m_bSwapXY);
    SelectTouchMode(m_nTouchMode);
    return true;
  }
  m_bRightClick = IsChecked(IDC_RIGHT_CLICK);
  m_bMirrorX = IsChecked(IDC_MIRROR_X);
  m_bMirrorY = IsChecked(IDC_MIRROR_Y);
  m_bSwapXY = IsChecked(IDC_SWAP_XY);
  m_nTouchMode = SelectedTouchMode();
  if (m_nTouchMode < TOUCH_MODE_LOW || m_nTouchMode > TOUCH_MODE_HIGH) {
    AppMessageBox(this, tr("Enter an integer between %1 and %2.").arg(TOUCH_MODE_LOW).arg(TOUCH_MODE_HIGH),
                  MessageIcon::Warning);
    return false;
  }
  return true;
}

QWidget* CTactoraDlg::GetDlgItem(int id) const { return FindControl(*this, id); }

void CTactoraDlg::EnableControls(std::span<const int> ids, bool enable) {
  for (int id : ids) GetDlgItem(id)->setEnabled(enable);
}

bool CTactoraDlg::IsChecked(int id) const {
  return qobject_cast<QAbstractButton*>(GetDlgItem(id))->isChecked();
}

void CTactoraDlg::SetChecked(int id, std::int32_t value) {
  qobject_cast<QAbstractButton*>(GetDlgItem(id))->setChecked(value != 0);
}

int CTactoraDlg::SelectedTouchMode() const {
  for (int index = 0; index < std::ssize(TOUCH_MODE_RADIOS); ++index) {
    if (IsChecked(TOUCH_MODE_RADIOS[index])) return index;
  }
  return -1;
}

void CTactoraDlg::SelectTouchMode(int index) {
  for (int i = 0; i < std::ssize(TOUCH_MODE_RADIOS); ++i) {
    auto* radio = qobject_cast<QAbstractButton*>(GetDlgItem(TOUCH_MODE_RADIOS[i]));
    // Exclusive radio buttons refuse to be cleared, and a touch mode outside 0..2 clears all three.
    radio->setAutoExclusive(false);
    radio->setChecked(i == index);
    radio->setAutoExclusive(true);
  }
}

void CTactoraDlg::keyPressEvent(QKeyEvent* event) {
  // Enter on a focused push button presses it (eventFilter); anywhere else it is the OK command.
  if (IsEnterKey(*event)) {
    OnOK();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CTactoraDlg::OnOK() {
  if (UpdateData(true)) accept();
}

void CTactoraDlg::reject() { OnCancelCommand(); }

void CTactoraDlg::OnCancelCommand() { QDialog::reject(); }

bool CTactoraDlg::focusNextPrevChild(bool next) {
  RestoreTabStops(*this);
  return QDialog::focusNextPrevChild(next);
}

void CTactoraDlg::contextMenuEvent(QContextMenuEvent* event) { m_windowMenu->exec(event->globalPos()); }

bool CTactoraDlg::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ContextMenu:
      // A disabled control swallows the context-menu event, and in the No device state most of
      // the panel is disabled: each control hands it to the panel instead, enabled or not.
      contextMenuEvent(static_cast<QContextMenuEvent*>(event));
      return true;
    case QEvent::KeyPress:
      // Keys go to the control with the focus. No push button is the default, so a push button
      // leaves Enter alone: it is pressed here.
      if (auto* button = qobject_cast<QPushButton*>(watched); button && IsEnterKey(*event)) {
        button->click();
        return true;
      }
      return false;
    default:
      return false;
  }
}

void CTactoraDlg::OnSysCommand(unsigned nID, std::intptr_t) {
  if ((nID & SC_COMMAND_MASK) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout(this);
    dlgAbout.DoModal();
    return;
  }
  // The window manager carries out the other window commands; Close is the one the menu offers.
  if ((nID & SC_COMMAND_MASK) == SC_CLOSE) close();
}

void CTactoraDlg::ShowPanelMessage(const char* text) { AppMessageBox(this, tr(text), MessageIcon::None); }
