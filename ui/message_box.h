// The program's one message box: modal, captioned with the application name, OK as its only
// button. Transfer failures and the range warning carry the warning icon; the panel's own
// messages carry none.
#pragma once

#include <QString>
#include <functional>

#include "device/link.h"

class QWidget;

using MessageBoxFunction = std::function<void(QWidget* owner, const QString& text, MessageIcon icon)>;

// Shows `text` and returns when it has been dismissed. Boxes exist only on the UI thread: called
// from another thread, this shows the box there and blocks the calling thread until it is closed.
void AppMessageBox(QWidget* owner, const QString& text, MessageIcon icon);

// From now on a box is written to standard error instead, and returns at once: the program is
// ending and nobody may be there to answer. Any thread.
void SilenceMessageBoxes();
// That, and the boxes already open close as if answered. UI thread.
void EndMessageBoxes();

// Puts `replacement` in place of the real box and returns what was there; tests record with it.
// Call on the UI thread.
MessageBoxFunction ReplaceMessageBoxFunction(MessageBoxFunction replacement);

using QuestionBoxFunction = std::function<bool(QWidget* owner, const QString& text)>;

// Asks `text` with Yes and No, No the default, so that Enter alone changes nothing; true for Yes.
// UI thread only.
bool AppQuestionBox(QWidget* owner, const QString& text);
// As ReplaceMessageBoxFunction, for the question: tests answer it.
QuestionBoxFunction ReplaceQuestionBoxFunction(QuestionBoxFunction replacement);
