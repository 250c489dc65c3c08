#include "app/graphical_session.h"

#include <sysexits.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <vector>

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

bool DisplayToTry() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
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
