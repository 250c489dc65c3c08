// The application object, and Tactora from start to end.
#pragma once

#include <QApplication>

#include "app/device_environment.h"

class CTactoraApp : public QApplication {
  Q_OBJECT
 public:
  // `trace`: every frame between the panel and `environment`'s controllers on standard error.
  CTactoraApp(int& argc, char** argv, DeviceEnvironment& environment, bool trace);
  // Runs the panel until it closes. Always false: once the panel is gone, so is the program.
  bool InitInstance();

 private:
  DeviceEnvironment& m_environment;
  bool m_bTrace;
};

// Reads the command line, chooses where the controller comes from and runs the panel. Returns the
// exit status, as sysexits.h numbers it.
int RunTactora(int argc, char** argv);
