// Tactora's command line. It is read before anything connects to the window system, so that
// --help, --version and a mistyped option need no display.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "display/touch_screen_mapping.h"

struct AppOptions {
  bool demo = false;   // the simulated controller instead of the machine's
  QString demoState;   // with it, where the simulated controller keeps its saved setting
  bool trace = false;  // every frame on standard error
  QString screen;      // the touch screen's monitor by name; empty: as the desktop maps it, or by touch
  // With the simulated controller, the desktop's mapping of its touches; none: the primary monitor.
  std::optional<TouchScreenMapping> demoMapping;
  QString language;  // the windows' language instead of the system's; empty for the system's
};

class AppCommandLine {
 public:
  AppCommandLine();
  // False for an option that does not exist, a missing value, or any argument that is no option.
  bool Parse(const QStringList& arguments);
  AppOptions options() const;
  bool helpRequested() const { return parser_.isSet(help_); }
  bool versionRequested() const { return parser_.isSet(version_); }
  QString errorText() const;
  QString helpText() const { return parser_.helpText(); }

 private:
  bool EmptyDemoState() const;
  bool BadDemoMapping() const;
  bool UnknownLanguage() const;
  QCommandLineParser parser_;
  QCommandLineOption help_, version_, demo_, demoState_, trace_, screen_, demoMapping_, lang_;
};

// The options to run with; or, once help, the version or a usage message has been printed, the
// status to exit with.
std::variant<AppOptions, int> ReadCommandLine(int argc, char** argv);
