#include "tests/support/pseudo_translator.h"

#include <QCoreApplication>

#include "ui/translation.h"

namespace {

QChar Accented(QChar c) {
  static const QString plain = QStringLiteral("AaCcEeIiNnOoSsUuYyZz");
  static const QString accented = QStringLiteral("ÅåÇçÉéÎîÑñÖöŠšÜüÝýŽž");
  const qsizetype at = plain.indexOf(c);
  return at < 0 ? c : accented[at];
}

}  // namespace

QString PseudoText(const QString& english) {
  QString text;
  for (qsizetype i = 0; i < english.size(); ++i) {
    const QChar c = english[i];
    // Copies the marker and the character after it unchanged, so placeholders and shortcut keys
    // survive: "&Close" becomes "&Clöšé" plus three dots.
    const bool marker = (c == u'%' || c == u'&') && i + 1 < english.size();
    text += marker ? c : Accented(c);
    if (marker) text += english[++i];
  }
  // Four tenths of the length, rounded up: 6 characters give 33 / 10 = 3, and an empty text gives
  // none.
  const qsizetype extra = (english.size() * 4 + 9) / 10;
  return text + QString(extra, QChar(0x00B7));
}

QString PseudoTranslator::translate(const char*, const char* sourceText, const char*, int) const {
  return sourceText && *sourceText ? PseudoText(QString::fromUtf8(sourceText)) : QString();
}

QStringList LanguagesToFit() { return ShippedLanguages() << QStringLiteral("pseudo"); }

bool InstallTestLanguage(const QString& language) {
  // A fallback to some other language counts as failure.
  if (language != u"pseudo") return InstallTranslation(QLocale(language)) == language;
  // Named as ours, so that RemoveTranslations takes it out too.
  auto* pseudo = new PseudoTranslator(QCoreApplication::instance());
  pseudo->setObjectName(QStringLiteral("tactora"));
  return QCoreApplication::installTranslator(pseudo);
}

void RemoveTestLanguage() { RemoveTranslations(); }
