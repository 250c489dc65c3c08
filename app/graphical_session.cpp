#include "app/graphical_session.h"

#include <sysexits.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category, file, function;
  int line;
  QString text;
};

// A message handler is a plain function: what it holds has to be static. The application object
// is made once, on the main thread.
std::vector<HeldMessage> g_held;
QtMessageHandler g_passedOn = nullptr;

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // The plugin could not start: Qt would abort after this message.
  if (type == QtFatalMsg) {
    SayNoDisplay();
    std::_Exit(EX_UNAVAILABLE);
  }
  g_held.push_back({type, context.category, context.file, context.function, context.line, text});
}

}  // namespace

void SayNoDisplay() {
  std::fputs(
      "Tactora: no display to connect to: this program needs a graphical session; "
      "tactoractl sets up the controller without one.\n",
      stderr);
}

PlatformStartGuard::PlatformStartGuard() { g_passedOn = qInstallMessageHandler(HoldOrGiveUp); }

PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(g_passedOn);
  for (const HeldMessage& m : g_held) {
    const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                     m.category.constData());
    qt_message_output(m.type, context, m.text);
  }
  g_held.clear();
}
