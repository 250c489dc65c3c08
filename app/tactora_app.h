// The application object: chooses where the controller comes from and runs the panel.
#pragma once

#include <QApplication>
#include <QStringList>

class CTactoraApp : public QApplication {
  Q_OBJECT
 public:
  CTactoraApp(int& argc, char** argv);
  // Runs the panel until it closes. Always false: once the panel is gone, so is the program.
  bool InitInstance();
};

// `--demo` anywhere after the program's own name runs the panel against the simulated
// controller; every other argument is ignored.
bool IsDemoRequested(const QStringList& arguments);
