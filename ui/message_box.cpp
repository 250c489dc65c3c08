#include "ui/message_box.h"

#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <atomic>
#include <cstdio>
#include <set>
#include <utility>

#include "ui/app_name.h"
#include "ui/ui_thread.h"

namespace {

// A box is centred over its owner, but one raised while its owner is being initialised comes
// before the owner is on the screen, when the owner still stands at the screen's top-left corner:
// that box goes to the middle of the screen, where the owner (the panel) then opens too.
class AppBox final : public QMessageBox {
 public:
  AppBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* owner)
      : QMessageBox(icon, title, text, buttons, owner) {
    Open().insert(this);
  }
  ~AppBox() override { Open().erase(this); }

  // UI thread only, as the boxes are.
  static std::set<AppBox*>& Open() {
    static std::set<AppBox*> open;
    return open;
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    const QWidget* owner = parentWidget();
    if (event->spontaneous() || !owner || owner->window()->isVisible()) return;
    // The frame as far as it is known yet: a window manager adds its own once the box is mapped.
    QRect place = frameGeometry();
    place.moveCenter(owner->screen()->availableGeometry().center());
    move(place.topLeft());
  }
};

void ShowModalBox(QWidget* owner, const QString& text, MessageIcon icon) {
  AppBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, ApplicationName(),
             text, QMessageBox::Ok, owner);
  // The texts come from the controller's link and the panel, never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

std::atomic<bool> g_ended{false};

// Read and written on the UI thread only: worker threads reach it through a blocking hop.
MessageBoxFunction& CurrentFunction() {
  static MessageBoxFunction function = ShowModalBox;
  return function;
}

bool AskModally(QWidget* owner, const QString& text) {
  AppBox box(QMessageBox::Question, ApplicationName(), text, QMessageBox::Yes | QMessageBox::No, owner);
  box.setDefaultButton(QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

QuestionBoxFunction& CurrentQuestion() {
  static QuestionBoxFunction function = AskModally;
  return function;
}

}  // namespace

void AppMessageBox(QWidget* owner, const QString& text, MessageIcon icon) {
  // Checked on the caller's thread: the UI thread may be the one that can no longer answer.
  if (g_ended) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(ApplicationName()), qPrintable(text));
    return;
  }
  RunOnUiThread([owner, &text, icon] { CurrentFunction()(owner, text, icon); });
}

void SilenceMessageBoxes() { g_ended = true; }

void EndMessageBoxes() {
  SilenceMessageBoxes();
  // A copy: a box removes itself from the set once its loop has returned.
  for (AppBox* box : std::set<AppBox*>(AppBox::Open())) box->done(QMessageBox::Ok);
}

MessageBoxFunction ReplaceMessageBoxFunction(MessageBoxFunction replacement) {
  return std::exchange(CurrentFunction(), std::move(replacement));
}

bool AppQuestionBox(QWidget* owner, const QString& text) { return CurrentQuestion()(owner, text); }

QuestionBoxFunction ReplaceQuestionBoxFunction(QuestionBoxFunction replacement) {
  return std::exchange(CurrentQuestion(), std::move(replacement));
}
