#include "app/tactora_app.h"

#include "app/device_environment.h"
#include "panel/main_icon.h"
#include "panel/tactora_dlg.h"
#include "ui/ui_thread.h"

CTactoraApp::CTactoraApp(int& argc, char** argv) : QApplication(argc, argv) {
  InstallUiThreadCalls();
  setWindowIcon(LoadMainIcon());
  setDesktopFileName(QStringLiteral(TACTORA_APP_ID));
}

bool CTactoraApp::InitInstance() {
  const std::unique_ptr<DeviceEnvironment> environment =
      IsDemoRequested(arguments()) ? MakeDemoEnvironment() : MakeSystemEnvironment();
  CTactoraDlg dlg(environment->backend(), [&environment] { return environment->RegisterForNotifications(); });
  environment->Attach(dlg);
  dlg.SetCalibrationFinger(environment->calibrationFinger());
  dlg.DoModal();
  return false;
}

bool IsDemoRequested(const QStringList& arguments) {
  return arguments.mid(1).contains(QStringLiteral("--demo"));
}
