// The full-screen calibration window. It puts the controller into calibration mode, covers the
// touch screen's monitor (the primary one unless told otherwise), starts the sampling worker once the first
// target is on screen, and owns the end of a run: Save commits the applied result; Exit, Escape, a close
// request from outside, the end of the countdown and a run left untouched put back the calibration the
// controller had before the run; a lost controller or a failed solve just closes.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "calibration/accuracy.h"
#include "calibration/dialog/calibration_screen.h"
#include "calibration/dialog/geometry.h"
#include "calibration/run_ending.h"
#include "calibration/worker.h"

class QPushButton;
class QTimer;

class CCalibrationDlg : public QDialog, public CalibrationDialogHost {
  Q_OBJECT

 public:
  // The demo's stand-in for a finger, where the mouse is the finger: `move` puts it where a press
  // is (fractions of the screen) or, with none, lifts it; `landing` tells where a touch at a point
  // lands once the controller is out of calibration mode. Without them a press is where it lands.
  struct FingerHandler {
    std::function<void(std::optional<std::pair<double, double>>)> move;
    std::function<std::pair<double, double>(std::pair<double, double>)> landing;
  };

  explicit CCalibrationDlg(CalibrationPanel& panel, QWidget* parent = nullptr);
  ~CCalibrationDlg() override;

  // Runs the dialog modally, from the enter frame to the leave frame. A dialog whose enter frame is
  // not confirmed never shows.
  int DoModal();
  // The dialog whose DoModal is under way, if any. UI thread.
  static CCalibrationDlg* Running();
  void SetFingerHandler(FingerHandler handler) { m_finger = std::move(handler); }
  // The monitor to cover, before DoModal; gone or never set, the primary one.
  void SetTouchScreen(QScreen* screen) { m_touchScreen = screen; }
  // The turn the desktop gives the controller's output with its monitor (calibration/panel_turn.h):
  // the targets are turned back by it before the solve. Before DoModal.
  void SetPanelTurn(int rotation) { m_panelTurn = rotation; }
  // The solve takes up a quarter turn of the monitor that the desktop leaves to the controller: it
  // solves with the swap setting reversed, which goes to the controller with the result and is put
  // back with the calibration. Before DoModal.
  void SetSwapsAxesForTurn(bool swaps) { m_swapsAxes = swaps; }
  // The ending the dialog's put-back and leave frames belong to; before DoModal. Without one the
  // dialog keeps its own.
  void SetEnding(RunEnding& ending);
  // How long a run waits for a target before it leaves as Exit does; for every dialog from now on.
  // NO_TOUCH_LIMIT unless a test shortens it.
  static void SetNoTouchLimit(std::chrono::seconds limit);

  const CalibrationGeometry& targetGeometry() const { return m_geometry; }
  QPushButton* GetDlgItem(int controlId) const;
  bool workerStarted() const { return m_bWorkerStarted; }
  // How well the applied result fits its run; none until a result is applied.
  const std::optional<CalibrationCheck>& resultCheck() const { return m_check; }
  // The last presses made to try the result, oldest first.
  const std::vector<TouchMarker>& touchMarkers() const { return m_markers; }
  // How far the last press on the centre target landed from it; none until one is made.
  const std::optional<CentreCheck>& centreCheck() const { return m_centreCheck; }

  // What the worker asks of the dialog, from its own thread. Each request is carried out on the
  // dialog's thread; requests that arrive after the dialog has ended are dropped.
  void RequestRepaint() override;
  void EnableButton(int controlId) override;
  void StartTimer(int timerId, std::chrono::milliseconds period) override;
  void ShowMessageBox(const std::string& text) override;
  void RunExitHandler() override;

 public slots:
  void OnSave();
  void OnExitCalibration();
  void OnTimer(int timerId);

 protected:
  bool OnInitDialog();
  void MakeFullScreen();
  void OnPaint();
  void OnDestroy();

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void PlaceInClientArea();
  void ReadCalibrationBeforeRun();
  void FinishExit();
  void FinishAfterLoopEnded();
  void SetEndingSteps();
  void RestoreSavedCalibration();
  void OnNoTouchTick();
  void RestartNoTouchWait();
  std::optional<int> NoTouchSecondsShown() const;
  void StartWorker();
  void OnWorkerEnded();
  void WhenWorkerHasEnded(std::function<void()> step);
  void SetTimer(int timerId, std::chrono::milliseconds period);
  void KillTimer(int timerId);
  void EndDialog();
  bool Send(const ReportBuffer& request, ReportBuffer& reply);
  bool Send(const ReportBuffer& request);
  void MoveFinger(QMouseEvent* event);
  ScreenLayout Layout() const;
  void CheckAppliedResult();
  void MarkPress(QPointF at);
  template <typename F>
  void Post(F&& request);

  CalibrationPanel& m_panel;
  CalibrationGeometry m_geometry;
  QPushButton* m_save = nullptr;
  QPushButton* m_exit = nullptr;
  std::map<int, QTimer*> m_timers;
  FingerHandler m_finger;
  QPointer<QScreen> m_touchScreen;
  int m_panelTurn = 0;
  bool m_swapsAxes = false;
  bool m_runSwapXY = false;  // the swap setting the worker solves with
  std::optional<CalibrationCheck> m_check;
  std::vector<TouchMarker> m_markers;
  std::optional<CentreCheck> m_centreCheck;

  bool m_bWorkerStarted = false;
  std::thread m_pWorkerThread;
  // UI thread only. Started, and its end not yet handled here.
  bool m_workerRunning = false;
  // What waits for the worker's end, in the order it was asked for.
  std::vector<std::function<void()>> m_afterWorker;
  bool m_exitStarted = false;  // a second exit would restore and end the dialog twice
  bool m_deviceLost = false;   // the device watch found the controller gone: nothing is restored
  bool m_closing = false;      // the dialog ends as soon as the worker has
  bool m_ended = false;        // done() has been called
  // The controller's parameter block as the run began; none when it could not be read.
  std::optional<ParameterBlock> m_before;
  RunEnding m_ownEnding;
  RunEnding* m_ending = &m_ownEnding;
  // Seconds left before a run that nobody touches is left; the state it was last seen in.
  int m_noTouchLeft = 0;
  std::int32_t m_noTouchState = -1;
  std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
};
