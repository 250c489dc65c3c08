/*
 * Turns the arguments into an AppOptions, or prints the help, the version or a usage message and
 * gives an exit status. ReadCommandLine drives it: Parse stores what was typed in the parser and
 * checks the values, then options or errorText reads the same parser back. Parse therefore has to
 * come first, and options counts on it having accepted the values. Only the printing paths make an
 * application object.
 */
#include "app/command_line.h"

#include <sysexits.h>

#include <QCoreApplication>
#include <cstdio>

#include "ui/app_name.h"
#include "ui/translation.h"

AppCommandLine::AppCommandLine()
    : help_({"h", "help"}, QStringLiteral("Show this help and exit.")),
      version_({"v", "version"}, QStringLiteral("Show the version and exit.")),
      demo_(QStringLiteral("demo"),
            QStringLiteral("Use the built-in simulated controller instead of a real one.")),
      demoState_(
          QStringLiteral("demo-state"),
          QStringLiteral("As --demo, keeping the simulated controller's saved setting in <file> from one "
                         "run to the next."),
          QStringLiteral("file")),
      trace_(
          QStringLiteral("trace"),
          QStringLiteral(
              "Print every frame to standard error as it goes, bytes in hex: '>' written, '!' a write that "
              "failed, '<' read as the reply, '-' discarded before a request, '~' passed over while awaiting "
              "a reply.")),
      screen_(
          QStringLiteral("screen"),
          QStringLiteral("Calibrate on the monitor named <name>, as the window system names it. Without it, "
                         "the monitor the desktop maps the touch screen to, or the one you touch."),
          QStringLiteral("name")),
      demoMapping_(
          QStringLiteral("demo-mapping"),
          QStringLiteral("As --demo, with the desktop mapping the simulated touch screen to the monitor "
                         "<name> ('desktop': all of them), turned by <rotation> degrees (0, 90, 180 or "
                         "270). Default: the primary monitor, 0."),
          QStringLiteral("name[:rotation]")),
      lang_(
          QStringLiteral("lang"),
          QStringLiteral("Show the windows in <language> instead of the system's language: en, or one of %1.")
              .arg(ShippedLanguages().join(QStringLiteral(", "))),
          QStringLiteral("language")) {
  parser_.setApplicationDescription(QStringLiteral(
      "Configures and calibrates the USB touch-screen controller. It needs a graphical session;\n"
      "tactoractl makes the same settings from the command line, without one."));
  // Our own help and version options, not the parser's: its help would also offer Qt's options,
  // which are not taken on this command line (Qt reads its QT_* environment variables).
  parser_.addOptions({help_, version_, demo_, demoState_, demoMapping_, screen_, trace_, lang_});
}

bool AppCommandLine::Parse(const QStringList& arguments) {
  // parse() has to run first, as the checks after it read what it stored. Unlike process(), it
  // neither prints nor exits, and it needs no application object. It takes the first argument for
  // the program's name, so 'tactora extra' leaves 'extra' as a positional argument and fails.
  return parser_.parse(arguments) && parser_.positionalArguments().isEmpty() && !EmptyDemoState() &&
         !BadDemoMapping() && !UnknownLanguage();
}

bool AppCommandLine::BadDemoMapping() const {
  // An option left out is never bad: its value is looked at only when it was given.
  return parser_.isSet(demoMapping_) && !ParseDemoMapping(parser_.value(demoMapping_).toStdString());
}

// Only the languages shipped, and English: any other would quietly fall back to English.
bool AppCommandLine::UnknownLanguage() const {
  if (!parser_.isSet(lang_)) return false;
  const QString language = parser_.value(lang_);
  // Both comparisons heed case, so 'EN' does not pass for en.
  return language != u"en" && !ShippedLanguages().contains(language);
}

// An unset shell variable, most likely: taken for no state file, it would mean the real controller.
bool AppCommandLine::EmptyDemoState() const {
  return parser_.isSet(demoState_) && parser_.value(demoState_).isEmpty();
}

AppOptions AppCommandLine::options() const {
  AppOptions options;
  // The parser gives an empty string for an option left out, which AppOptions takes as no choice
  // made.
  options.demoState = parser_.value(demoState_);
  options.trace = parser_.isSet(trace_);
  options.screen = parser_.value(screen_);
  if (parser_.isSet(demoMapping_))
    options.demoMapping = ParseDemoMapping(parser_.value(demoMapping_).toStdString());
  // Either of the other demo options turns demo mode on by itself: '--demo-state s.txt' without
  // --demo gives demo true and demoState 's.txt'. With none of the three, demo stays false.
  options.demo = parser_.isSet(demo_) || !options.demoState.isEmpty() || options.demoMapping.has_value();
  options.language = parser_.value(lang_);
  return options;
}

QString AppCommandLine::errorText() const {
  // The parser's text is empty once parse() has succeeded; then the checks of Parse are asked
  // again, stray arguments last. An unknown language and a stray argument together report the
  // language.
  if (!parser_.errorText().isEmpty()) return parser_.errorText();
  if (EmptyDemoState()) return QStringLiteral("--demo-state needs a file name; it is empty.");
  if (BadDemoMapping())
    return QStringLiteral(
               "--demo-mapping takes a monitor's name or 'desktop', optionally followed by ':' and a "
               "rotation of 0, 90, 180 or 270; '%1' is neither.")
        .arg(parser_.value(demoMapping_));
  if (UnknownLanguage())
    return QStringLiteral("--lang takes en or one of %1, not '%2'.")
        .arg(ShippedLanguages().join(QStringLiteral(", ")), parser_.value(lang_));
  // What is left after the other checks is a stray argument; of several, the first is named.
  return QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments().value(0));
}

std::variant<AppOptions, int> ReadCommandLine(int argc, char** argv) {
  QStringList arguments;
  // Decoded here from the locale's encoding, since QCoreApplication::arguments() would need an
  // application object.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  AppCommandLine commandLine;
  const bool parsed = commandLine.Parse(arguments);
  if (parsed && !commandLine.helpRequested() && !commandLine.versionRequested()) return commandLine.options();

  // Only to print: the help's usage line and the program's name come from the application
  // object, and this one needs no display.
  QCoreApplication printing(argc, argv);
  // A mistake outranks help: '--help extra' prints the usage message on standard error and returns
  // EX_USAGE, while '--help --version' prints only the help, on standard output.
  if (!parsed) {
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(ApplicationName()), qPrintable(commandLine.errorText()),
                 qPrintable(commandLine.helpText()));
    return EX_USAGE;
  }
  if (commandLine.helpRequested())
    std::fputs(qPrintable(commandLine.helpText()), stdout);
  else
    std::printf("%s %s\n", qPrintable(ApplicationName()), TACTORA_VERSION);
  return EX_OK;
}
