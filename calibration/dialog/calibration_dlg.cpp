#include "calibration/dialog/calibration_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"
#include "calibration/dialog/calibration_screen.h"
#include "calibration/panel_turn.h"
#include "ui/message_box.h"
#include "ui/translation.h"
#include "ui/ui_thread.h"
#include "ui/window_destroyed_watch.h"

namespace {

using namespace std::chrono_literals;

constexpr std::int32_t COUNTDOWN_START = 15;
constexpr std::chrono::milliseconds EXIT_PAUSE{500};
// Enough for one press near each corner.
constexpr std::size_t MARKERS_KEPT = 4;

// One calibration at a time: the panel runs the dialog modally.
CCalibrationDlg* g_running = nullptr;
std::chrono::seconds g_noTouchLimit = NO_TOUCH_LIMIT;

QPushButton* MakeButton(QWidget* parent, const QString& label, int controlId, const char* name) {
  auto* button = new QPushButton(label, parent);
  button->setProperty("controlId", controlId);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

void Place(QWidget* widget, const ScreenRect& r) { widget->setGeometry(r.left, r.top, r.width, r.height); }

AxisCalibrationPair CalibrationOf(const ParameterBlock& block) {
  return {{block.xScale, block.xOffset, block.xMirror}, {block.yScale, block.yOffset, block.yMirror}};
}

}  // namespace

CCalibrationDlg::CCalibrationDlg(CalibrationPanel& panel, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_panel(panel) {
  // Template order gives the tab order: Exit, then Save.
  //: Button that leaves the calibration without saving.
  m_exit = MakeButton(this, tr("E&xit"), IDCANCEL, "IDCANCEL");
  //: Button that keeps the calibration in the controller.
  m_save = MakeButton(this, tr("&Save"), IDC_SAVE, "IDC_SAVE");
  for (QPushButton* button : {m_exit, m_save}) button->setAutoDefault(false);
  connect(m_save, &QPushButton::clicked, this, &CCalibrationDlg::OnSave);
  connect(m_exit, &QPushButton::clicked, this, &CCalibrationDlg::OnExitCalibration);
  for (int id : {TIMER_DEVICE_WATCH, TIMER_COUNTDOWN, TIMER_CLOSE_AFTER_FAILURE, TIMER_NO_TOUCH}) {
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    m_timers[id] = timer;
  }
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Borderless, so never shown; it names the window to task switchers and automation.
  setWindowTitle(tr("Tactora Calibration"));
  SetEndingSteps();
}

void CCalibrationDlg::SetEnding(RunEnding& ending) {
  m_ending = &ending;
  SetEndingSteps();
}

void CCalibrationDlg::SetNoTouchLimit(std::chrono::seconds limit) { g_noTouchLimit = limit; }

// The dialog's share of the run's ending. The put-back may also be sent from another thread, as the
// process ends: it reads only what the worker and the run's start left behind.
void CCalibrationDlg::SetEndingSteps() {
  m_ending->Set(EndingStep::Restore, [this] {
    // Once the device watch has found the controller gone, nothing is restored, even when the
    // worker went on to apply its result after that.
    if (m_deviceLost) g_bResultApplied = 0;
    if (g_bResultApplied) RestoreSavedCalibration();
    return true;
  });
  m_ending->Set(EndingStep::Leave, [this] {
    Send(BuildCommandPacket(CMD_LEAVE_CALIBRATION));
    return true;
  });
}

CCalibrationDlg::~CCalibrationDlg() {
  // DoModal ends only after the worker has; this only covers a dialog destroyed some other way.
  g_bCalibrationRunning = 0;
  if (m_pWorkerThread.joinable()) m_pWorkerThread.join();
}

QPushButton* CCalibrationDlg::GetDlgItem(int controlId) const {
  return controlId == IDC_SAVE ? m_save : controlId == IDCANCEL ? m_exit : nullptr;
}

int CCalibrationDlg::DoModal() {
  g_running = this;
  OnInitDialog();
  qApp->installEventFilter(this);
  // Destroyed by another client, the window would vanish while the run went on unseen.
  const WindowDestroyedWatch destroyedWatch(*this, [this] { OnExitCalibration(); });
  if (!m_ended) exec();
  if (!m_ended) FinishAfterLoopEnded();
  qApp->removeEventFilter(this);
  OnDestroy();
  g_running = nullptr;
  return result();
}

CCalibrationDlg* CCalibrationDlg::Running() { return g_running; }

// The dialog's loop was ended from outside (QCoreApplication::exit ends every loop): the run still
// ends as Exit ends it. No loop of the dialog's own can run any more, so events are taken here
// until the worker and the exit are done; a message box the worker waits in returns at once.
void CCalibrationDlg::FinishAfterLoopEnded() {
  OnExitCalibration();
  while (!m_ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool CCalibrationDlg::OnInitDialog() {
  g_nCountdown = COUNTDOWN_START;
  g_nCalibrationState = 0;
  m_save->setEnabled(false);
  m_exit->setEnabled(false);
  ReadCalibrationBeforeRun();
  if (!Send(BuildCommandPacket(CMD_ENTER_CALIBRATION))) {
    EndDialog();
    return true;
  }
  m_bWorkerStarted = false;
  g_bCalibrationRunning = 1;
  MakeFullScreen();
  SetTimer(TIMER_DEVICE_WATCH, DEVICE_WATCH_PERIOD);
  RestartNoTouchWait();
  SetTimer(TIMER_NO_TOUCH, NO_TOUCH_PERIOD);
  return true;
}

void CCalibrationDlg::ReadCalibrationBeforeRun() {
  ReportBuffer reply{};
  Send(BuildCommandPacket(CMD_QUERY_PARAMETERS), reply);
  m_before = DecodeParameterBlock(reply);
}

void CCalibrationDlg::MakeFullScreen() {
  // A window the size of the screen stays below the window manager's panels, and under Wayland a
  // client cannot place its window at all: only the window system's full-screen state covers the
  // whole screen. It fills the screen the window is on, so the window goes to the touch screen's
  // monitor first.
  QScreen* shown = m_touchScreen ? m_touchScreen.data() : QGuiApplication::primaryScreen();
  setScreen(shown);
  setGeometry(shown->geometry());
  setWindowState(windowState() | Qt::WindowFullScreen);
}

void CCalibrationDlg::resizeEvent(QResizeEvent*) {
  // The size the window system gives the window arrives before its first paint, and may come in
  // steps; the targets are fixed from the first paint on, when the worker starts.
  if (!m_bWorkerStarted) PlaceInClientArea();
}

void CCalibrationDlg::PlaceInClientArea() {
  const int cx = width(), cy = height();
  m_geometry = ComputeGeometry(cx, cy);
  Place(m_save, SaveButtonRect(cx, cy));
  Place(m_exit, ExitButtonRect(cx, cy));
}

void CCalibrationDlg::paintEvent(QPaintEvent*) { OnPaint(); }

void CCalibrationDlg::OnPaint() {
  {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    CheckAppliedResult();
    const ResultCheckView view{
        m_centreCheck ? tr(CENTRE_CHECK_FORMAT).arg(QString::fromStdString(CentreFigure(*m_centreCheck)))
                      : QString(),
        m_check && SpreadWarning(*m_check) ? tr(SPREAD_WARNING_FORMAT).arg(*m_check->unsteadyTarget + 1)
                                           : QString(),
        m_markers};
    PaintCalibrationScreen(painter, m_geometry, g_nCalibrationState, g_nCountdown, m_check ? &view : nullptr,
                           NoTouchSecondsShown());
  }
  if (!m_bWorkerStarted) StartWorker();
}

void CCalibrationDlg::StartWorker() {
  // A paint that comes while the dialog is already on its way out starts nothing.
  if (m_exitStarted || m_closing) return;
  m_bWorkerStarted = true;
  m_workerRunning = true;
  // Taken here, on the panel's thread: a refresh after a re-plug may rewrite it during the run.
  const bool swapXY = m_panel.swapXY() != m_swapsAxes;
  m_runSwapXY = swapXY;
  m_pWorkerThread = std::thread([this, swapXY, lifetime = std::weak_ptr<const void>(m_lifetime)] {
    CalibrationWorker(*this, m_panel, swapXY, m_panelTurn, m_swapsAxes);
    PostToUiThread(lifetime, [this] { OnWorkerEnded(); });
  });
}

// Nothing on this thread ever waits for the worker: it may itself be waiting for this thread, in a
// message box whose loop a wait started inside it would never let return. What has to follow the
// worker's end is kept here and done when the end is handled.
void CCalibrationDlg::WhenWorkerHasEnded(std::function<void()> step) {
  if (!m_workerRunning) return step();
  m_afterWorker.push_back(std::move(step));
}

void CCalibrationDlg::OnWorkerEnded() {
  // Posted as the worker's last act: the join is over at once.
  m_pWorkerThread.join();
  m_workerRunning = false;
  for (const std::function<void()>& step : std::exchange(m_afterWorker, {})) step();
}

ScreenLayout CCalibrationDlg::Layout() const {
  ScreenLayout layout{static_cast<double>(m_geometry.width), static_cast<double>(m_geometry.height), {}};
  for (int k = 0; k < CALIBRATION_TARGETS; ++k)
    layout.targets[k] = {static_cast<double>(m_geometry.target[k].x),
                         static_cast<double>(m_geometry.target[k].y)};
  layout.centre = {static_cast<double>(m_geometry.centre.x), static_cast<double>(m_geometry.centre.y)};
  // The window covers the screen, so the screen's own size in millimetres scales it.
  if (const QScreen* shown = screen(); shown && shown->physicalSize().width() > 0)
    layout.pixelsPerMm = shown->geometry().width() / shown->physicalSize().width();
  return layout;
}

// Once, as soon as the worker has applied its result: the worker wrote the readings and the solve
// before it raised the flag, and writes neither again.
void CCalibrationDlg::CheckAppliedResult() {
  if (m_check || g_nCalibrationState != CALIBRATION_FINAL_STATE || !g_bResultApplied) return;
  // The result puts touches in the panel's own orientation; the fit is measured there too.
  m_check = CheckCalibration({g_ptTargetRaw, g_targetDeviation, g_newCalibration, m_runSwapXY},
                             LayoutOnPanel(Layout(), m_panelTurn));
}

// A press at the save question reaches the window system through the applied result and the
// desktop's mapping, as an ordinary press: it is drawn where it landed, with the target nearest to
// it and its distance; on the centre target it gives the check's figure.
void CCalibrationDlg::MarkPress(QPointF at) {
  // A press may come between the result's arrival and the repaint it asks for.
  CheckAppliedResult();
  if (!m_check || m_exitStarted || m_closing || width() <= 0 || height() <= 0) return;
  std::pair<double, double> lands{at.x() / width(), at.y() / height()};
  if (m_finger.landing) lands = m_finger.landing(lands);
  const PixelPoint pixel{lands.first * width(), lands.second * height()};
  const ScreenLayout layout = Layout();
  const NearestTarget nearest = FindNearestTarget(pixel, layout);
  if (m_markers.size() == MARKERS_KEPT) m_markers.erase(m_markers.begin());
  m_markers.push_back({{static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))},
                       nearest.target + 1,
                       static_cast<int>(std::lround(nearest.distancePx))});
  // For the technician's records, as the marker shows it.
  qInfo().noquote() << QStringLiteral("Check press landed at (%1, %2), %3 px from target %4")
                           .arg(m_markers.back().at.x)
                           .arg(m_markers.back().at.y)
                           .arg(m_markers.back().distancePx)
                           .arg(m_markers.back().target);
  if (const std::optional<CentreCheck> centre = CheckCentrePress(pixel, layout)) m_centreCheck = centre;
  update();
}

void CCalibrationDlg::OnTimer(int timerId) {
  switch (timerId) {
    case TIMER_DEVICE_WATCH:
      if (g_bConnected != 0) return;
      KillTimer(TIMER_DEVICE_WATCH);
      // The controller is gone: there is nothing to put back, whatever the worker does from here.
      m_deviceLost = true;
      g_bResultApplied = 0;
      return OnExitCalibration();
    case TIMER_COUNTDOWN:
      if (--g_nCountdown >= 0) return update();
      KillTimer(TIMER_COUNTDOWN);
      return OnExitCalibration();
    case TIMER_CLOSE_AFTER_FAILURE:
      KillTimer(TIMER_CLOSE_AFTER_FAILURE);
      g_bResultApplied = 0;
      return EndDialog();
    case TIMER_NO_TOUCH:
      return OnNoTouchTick();
  }
}

void CCalibrationDlg::RestartNoTouchWait() {
  m_noTouchLeft = static_cast<int>(g_noTouchLimit.count());
  m_noTouchState = g_nCalibrationState;
}

// Any change of state (a touch begun, given up or finished) and any touch still held restart the
// wait; once all four targets are taken the save question's own countdown takes over.
void CCalibrationDlg::OnNoTouchTick() {
  const std::int32_t state = g_nCalibrationState;
  if (state >= CALIBRATION_FINAL_STATE || m_exitStarted || m_closing) return KillTimer(TIMER_NO_TOUCH);
  const bool shown = NoTouchSecondsShown().has_value();
  if (state != m_noTouchState || state % STATES_PER_TARGET != AWAITING_TOUCH) {
    RestartNoTouchWait();
    if (shown) update();
    return;
  }
  if (--m_noTouchLeft > 0) {
    if (NoTouchSecondsShown()) update();
    return;
  }
  KillTimer(TIMER_NO_TOUCH);
  OnExitCalibration();
}

std::optional<int> CCalibrationDlg::NoTouchSecondsShown() const {
  if (!m_timers.at(TIMER_NO_TOUCH)->isActive() || m_noTouchLeft > NO_TOUCH_WARNING.count())
    return std::nullopt;
  return m_noTouchLeft;
}

void CCalibrationDlg::OnSave() {
  if (m_exitStarted || m_closing) return;
  KillTimer(TIMER_COUNTDOWN);
  m_panel.BeforeSavingResult(m_before);
  m_ending->Drop(EndingStep::Restore);
  Send(BuildCommandPacket(CMD_SAVE_PARAMETERS));
  EndDialog();
}

void CCalibrationDlg::OnExitCalibration() {
  if (m_exitStarted || m_closing) return;
  m_exitStarted = true;
  g_bCalibrationRunning = 0;
  KillTimer(TIMER_COUNTDOWN);
  KillTimer(TIMER_NO_TOUCH);
  // The pause gives a worker on the device time to see the flag; one that has ended, or waits in its
  // message box for someone who may never come, needs none, and the end has to be quick then.
  if (g_bWorkerOnDevice != 0) m_panel.linkServices().clock->SleepFor(EXIT_PAUSE);
  // The worker's closing sequence does not look at the running flag and may still be applying a
  // result: the restore is decided, and sent, once the worker is off the device.
  WhenWorkerHasEnded([this] { FinishExit(); });
}

void CCalibrationDlg::FinishExit() {
  m_ending->Run(EndingStep::Restore);
  EndDialog();
}

void CCalibrationDlg::RestoreSavedCalibration() {
  ReportBuffer reply{};
  Send(BuildCommandPacket(CMD_QUERY_PARAMETERS), reply);
  // After the run the query gives back the old calibration only from a controller that reports its
  // retained setting; one that reports its working setting gives back the result being discarded.
  // The block read before the run is the old calibration either way, and the same answer under a
  // retained setting. A failed query leaves the values kept from earlier runs.
  if (const std::optional<ParameterBlock> block = DecodeParameterBlock(reply))
    g_savedCalibration = CalibrationOf(m_before.value_or(*block));
  // The kept mirror is the whole reply word; the controller takes a flag.
  const auto asSent = [](AxisCalibration axis) {
    return AxisCalibration{axis.scale, axis.offset, axis.mirror != 0};
  };
  // A run that reversed the swap setting puts the panel's back first.
  if (m_swapsAxes) Send(BuildSwapPacket(m_runSwapXY != m_swapsAxes));
  Send(BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, asSent(g_savedCalibration.x)));
  Send(BuildAxisCalibrationPacket(CMD_SET_Y_CALIBRATION, asSent(g_savedCalibration.y)));
}

void CCalibrationDlg::OnDestroy() {
  g_bCalibrationRunning = 0;
  // The dialog ends only once the worker has (EndDialog), so this frame never meets its transfers.
  m_ending->Run(EndingStep::Leave);
}

void CCalibrationDlg::EndDialog() {
  if (m_closing) return;
  m_closing = true;
  // For the technician's records, whether the result was kept or not.
  if (m_check) qInfo().noquote() << QString::fromStdString(CheckLogLine(*m_check, m_centreCheck));
  for (auto& [id, timer] : m_timers) timer->stop();
  WhenWorkerHasEnded([this] {
    m_ended = true;
    done(QDialog::Rejected);
  });
}

void CCalibrationDlg::reject() { OnExitCalibration(); }

// A close request from outside (the window manager's close, Alt+F4, a window destroyed by another
// client) ends the run as Exit does; the window stays until the run has ended, so that the run
// never goes on unseen.
void CCalibrationDlg::closeEvent(QCloseEvent* event) {
  event->ignore();
  OnExitCalibration();
}

bool CCalibrationDlg::eventFilter(QObject* watched, QEvent* event) {
  // Escape ends the run in every state, whichever control has the focus, even with both buttons
  // disabled, and never reaches the dialog's own cancel handling.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (widget == this || isAncestorOf(widget))) {
      OnExitCalibration();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CCalibrationDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QDialog::keyPressEvent(event);
  // Enter presses the focused button when it is enabled, and means nothing else here: a run ends
  // only through its buttons, Escape, the countdown or the device watch, so that no result is kept
  // that the user did not save.
  if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
    button->click();
}

void CCalibrationDlg::mousePressEvent(QMouseEvent* event) {
  MoveFinger(event);
  MarkPress(event->position());
}

void CCalibrationDlg::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) MoveFinger(event);
}

void CCalibrationDlg::mouseReleaseEvent(QMouseEvent*) {
  if (m_finger.move) m_finger.move(std::nullopt);
}

void CCalibrationDlg::MoveFinger(QMouseEvent* event) {
  if (!m_finger.move || width() <= 0 || height() <= 0) return;
  const QPointF at = event->position();
  m_finger.move(std::make_pair(at.x() / width(), at.y() / height()));
}

void CCalibrationDlg::SetTimer(int timerId, std::chrono::milliseconds period) {
  m_timers.at(timerId)->start(period);
}

void CCalibrationDlg::KillTimer(int timerId) { m_timers.at(timerId)->stop(); }

bool CCalibrationDlg::Send(const ReportBuffer& request, ReportBuffer& reply) {
  return SendRequest(m_panel.linkServices(), m_panel.device(), m_panel.caps(), request, reply);
}

bool CCalibrationDlg::Send(const ReportBuffer& request) {
  ReportBuffer reply{};
  return Send(request, reply);
}

template <typename F>
void CCalibrationDlg::Post(F&& request) {
  // Dropped when the dialog has ended, or is gone, by the time the UI thread gets to it.
  PostToUiThread(m_lifetime, [this, request = std::forward<F>(request)] {
    if (!m_ended) request();
  });
}

void CCalibrationDlg::RequestRepaint() {
  Post([this] {
    // The worker asks at every change of state: a touch begun and given up between two ticks of the
    // no-touch wait restarts it too.
    RestartNoTouchWait();
    update();
  });
}

void CCalibrationDlg::EnableButton(int controlId) {
  Post([this, controlId] {
    if (QPushButton* button = GetDlgItem(controlId)) button->setEnabled(true);
    // Save is enabled once the result is applied: the save question gains its check line.
    if (controlId == IDC_SAVE) update();
  });
}

void CCalibrationDlg::StartTimer(int timerId, std::chrono::milliseconds period) {
  Post([this, timerId, period] { SetTimer(timerId, period); });
}

void CCalibrationDlg::ShowMessageBox(const std::string& text) {
  AppMessageBox(this, TranslatedMessage(text, TRANSFER_FAILURE_FORMATS), MessageIcon::None);
}

void CCalibrationDlg::RunExitHandler() {
  Post([this] { OnExitCalibration(); });
}
