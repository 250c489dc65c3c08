// Runs GoogleTest inside a QApplication on the offscreen platform, so widget tests need no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ui/ui_thread.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // What a panel keeps before a change goes to a scratch folder, never the user's own.
  const QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  QApplication app(argc, argv);
  InstallUiThreadCalls();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
