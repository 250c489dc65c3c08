#include "app/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <utility>

#include "app/app_name.h"

namespace {

void ShowModalBox(QWidget* owner, const QString& text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                  ApplicationName(), text, QMessageBox::Ok, owner);
  // The texts come from the controller's link and the panel, never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// Read and written on the UI thread only: worker threads reach it through a blocking hop.
MessageBoxFunction& CurrentFunction() {
  static MessageBoxFunction function = ShowModalBox;
  return function;
}

}  // namespace

void AppMessageBox(QWidget* owner, const QString& text, MessageIcon icon) {
  QCoreApplication* app = QCoreApplication::instance();
  const auto show = [owner, text, icon] { CurrentFunction()(owner, text, icon); };
  if (QThread::currentThread() == app->thread()) {
    show();
  } else {
    QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
  }
}

MessageBoxFunction ReplaceMessageBoxFunction(MessageBoxFunction replacement) {
  return std::exchange(CurrentFunction(), std::move(replacement));
}
