// A language that is not there yet: every text 40 % longer, its letters accented, so that a window
// with no room for the next translation, or a text that never went through tr(), shows today.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

// `english` as the pseudo-language says it: each ASCII letter accented, "%1" and "&x" kept as they
// are, then middle dots to 40 % more characters (rounded up).
QString PseudoText(const QString& english);

class PseudoTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
};

// Every shipped language, then "pseudo".
QStringList LanguagesToFit();
// Makes the windows speak `language`, one of LanguagesToFit(), until RemoveTestLanguage; false when
// its catalogue is not in the program.
bool InstallTestLanguage(const QString& language);
void RemoveTestLanguage();
