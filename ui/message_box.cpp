#include "ui/message_box.h"

#include <QMessageBox>
#include <utility>

#include "ui/app_name.h"
#include "ui/ui_thread.h"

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
  RunOnUiThread([owner, &text, icon] { CurrentFunction()(owner, text, icon); });
}

MessageBoxFunction ReplaceMessageBoxFunction(MessageBoxFunction replacement) {
  return std::exchange(CurrentFunction(), std::move(replacement));
}
