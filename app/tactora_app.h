// The application object, and Tactora from start to end.
#pragma once

#include <QApplication>
#include <string>

#include "app/device_environment.h"

class CTactoraApp : public QApplication {
  Q_OBJECT
 public:
  // `trace`: every frame between the panel and `environment`'s controllers on standard error.
  CTactoraApp(int& argc, char** argv, DeviceEnvironment& environment, bool trace);
  // The touch screen's monitor by name (`--screen`); empty: as the desktop maps it, or by touch.
  void SetTouchScreenChoice(std::string name) { m_touchScreenChoice = std::move(name); }
  // Runs the panel until it closes. Always false: once the panel is gone, so is the program.
  bool InitInstance();

 private:
  DeviceEnvironment& m_environment;
  bool m_bTrace;
  std::string m_touchScreenChoice;
};

// Reads the command line, chooses where the controller comes from and runs the panel. Returns the
// exit status, as sysexits.h numbers it.
int RunTactora(int argc, char** argv);
