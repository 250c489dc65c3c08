/*
 * Runs the program from the command line to the exit status. RunTactora settles whatever needs no
 * display first, then makes the application object, checks what needs the monitors, and hands over
 * to InitInstance, which builds the panel and runs it until it closes. The environment chosen on
 * the way is shared by reference between the application and the panel, so it has to outlive both.
 */
#include "app/tactora_app.h"

#include <sysexits.h>

#include <QFile>
#include <cstdio>
#include <iostream>
#include <variant>

#include "app/command_line.h"
#include "app/graphical_session.h"
#include "app/termination.h"
#include "calibration/dialog/screen_chooser.h"
#include "device/trace.h"
#include "panel/language.h"
#include "panel/main_icon.h"
#include "panel/tactora_dlg.h"
#include "sim/demo_state.h"
#include "ui/ui_thread.h"

namespace {

void SayDemoStateError(const DemoStateError& error) {
  std::fprintf(stderr, "Tactora: %s\n", error.message.c_str());
}

// The controllers that `options` ask for; or the status to exit with, when the demo state file
// cannot be used.
std::variant<std::unique_ptr<DeviceEnvironment>, int> ChooseEnvironment(const AppOptions& options) {
  if (!options.demo) return MakeSystemEnvironment();
  // The state file is tied to the controller before the environment takes the devices over; after
  // the move below, this pointer is empty.
  auto devices = std::make_unique<DemoDevices>();
  if (!options.demoState.isEmpty()) {
    const std::filesystem::path stateFile = QFile::encodeName(options.demoState).toStdString();
    if (const std::optional<DemoStateError> error =
            KeepRetainedSettingIn(*devices->controller(), stateFile, SayDemoStateError)) {
      SayDemoStateError(*error);
      return error->exitStatus();
    }
  }
  return MakeDemoEnvironment(std::move(devices), options.demoMapping);
}

// A demo mapping onto a monitor that is not there would quietly put every touch on the whole
// desktop; the monitors are known once the window system is.
bool DemoMappingNamesAMonitor(const AppOptions& options) {
  const std::optional<TouchScreenMapping>& mapping = options.demoMapping;
  // Only a mapping to one monitor has a name to look up; any other mapping, or none, passes.
  if (!mapping || mapping->to != MappedTo::OneMonitor || ScreenNamed(mapping->monitor)) return true;
  QStringList names;
  for (const Monitor& monitor : MonitorsOfScreens()) names << QString::fromStdString(monitor.name);
  std::fprintf(stderr, "Tactora: --demo-mapping names no monitor '%s'; the monitors are: %s.\n",
               mapping->monitor.c_str(), qPrintable(names.join(QStringLiteral(", "))));
  return false;
}

// For whole-process tests only, and only with the simulated controller: a run nobody touches is left
// after this many seconds instead of a minute.
void ShortenNoTouchLimitForTests(const AppOptions& options) {
  // Zero when the variable is unset or not a number, which leaves the usual limit alone.
  const int seconds = qEnvironmentVariableIntValue("TACTORA_TEST_NO_TOUCH_LIMIT");
  if (options.demo && seconds > 0) CCalibrationDlg::SetNoTouchLimit(std::chrono::seconds(seconds));
}

}  // namespace

// QApplication keeps the reference to argc, so the caller's variable has to live as long as this
// object.
CTactoraApp::CTactoraApp(int& argc, char** argv, DeviceEnvironment& environment, bool trace)
    : QApplication(argc, argv), m_environment(environment), m_bTrace(trace) {
  InstallUiThreadCalls();
  setWindowIcon(LoadMainIcon());
  setDesktopFileName(QStringLiteral(TACTORA_APP_ID));
}

bool CTactoraApp::InitInstance() {
  // The order of these locals matters, as they go in reverse: the panel before the tracing backend
  // it may be using, and that before the trace it writes to.
  FrameTrace trace(std::cerr);
  const std::unique_ptr<HidBackend> traced =
      m_bTrace ? TraceTransfers(m_environment.backend(), trace) : nullptr;
  CTactoraDlg dlg(traced ? *traced : m_environment.backend(),
                  [this] { return m_environment.RegisterForNotifications(); });
  m_environment.Attach(dlg);
  dlg.SetCalibrationDesktop(&m_environment);
  dlg.SetTouchScreenChoice(m_touchScreenChoice);
  // Made after the panel and so gone before it: a signal's handling closes the panel through a
  // reference.
  const TerminationSignals termination(dlg);
  dlg.DoModal();
  return false;
}

int RunTactora(int argc, char** argv) {
  const std::variant<AppOptions, int> read = ReadCommandLine(argc, argv);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const AppOptions& options = std::get<AppOptions>(read);
  if (!DisplayToTry()) {
    SayNoDisplay();
    return EX_UNAVAILABLE;
  }
  // Declared before the application object, which holds a reference to the environment, so that it
  // is destroyed after it.
  std::variant<std::unique_ptr<DeviceEnvironment>, int> chosen = ChooseEnvironment(options);
  if (const int* status = std::get_if<int>(&chosen)) return *status;
  DeviceEnvironment& environment = *std::get<std::unique_ptr<DeviceEnvironment>>(chosen);
  ShortenNoTouchLimitForTests(options);
  // Declared outside the block so that it outlives the guard, which is to cover the construction
  // alone.
  std::unique_ptr<CTactoraApp> app;
  {
    PlatformStartGuard guard;
    app = std::make_unique<CTactoraApp>(argc, argv, environment, options.trace);
  }
  SpeakLanguage(options.language,
                [](const QString& why) { std::fprintf(stderr, "Tactora: %s\n", qPrintable(why)); });
  if (!DemoMappingNamesAMonitor(options)) return EX_USAGE;
  app->SetTouchScreenChoice(options.screen.toStdString());
  // Has to follow the guard's end: on Linux its destructor puts the earlier message handler back,
  // which would undo a handler installed while it was held.
  EndCalibrationWithTheProcess();
  app->InitInstance();
  return EX_OK;
}
