#include "ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <optional>

namespace {

// The language InstallTranslation installed; empty for English.
QString g_language;

// Lives as long as the application, which keeps only a pointer to it; its object name marks it ours.
QTranslator* NewTranslator() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  translator->setObjectName(QStringLiteral("tactora"));
  return translator;
}

// Qt's buttons (Yes, No, OK) come from its own catalogue, which Debian ships apart; without it they
// stay English and nothing else changes.
void InstallQtTranslation(const QLocale& locale) {
  QTranslator* qt = NewTranslator();
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
}

}  // namespace

QStringList ShippedLanguages() { return QStringLiteral(TACTORA_LANGUAGES).split(u' '); }

QLocale ChosenLocale(const QString& language) {
  return language.isEmpty() ? QLocale::system() : QLocale(language);
}

void RemoveTranslations() {
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>(
           QStringLiteral("tactora"), Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  g_language.clear();
}

QStringList LanguageFontFamilies() {
  if (g_language == u"zh_CN") return {QStringLiteral("Noto Sans CJK SC")};
  if (g_language == u"zh_TW") return {QStringLiteral("Noto Sans CJK TC")};
  if (g_language == u"ja") return {QStringLiteral("Noto Sans CJK JP")};
  if (g_language == u"ko") return {QStringLiteral("Noto Sans CJK KR")};
  return {};
}

QStringList WithLanguageFamilies(QStringList families) { return families << LanguageFontFamilies(); }

QString InstallTranslation(const QLocale& locale) {
  QTranslator* ours = NewTranslator();
  if (!ours->load(locale, QStringLiteral("tactora"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
    delete ours;
    return {};
  }
  QCoreApplication::installTranslator(ours);
  InstallQtTranslation(locale);
  g_language = ours->language();
  return g_language;
}

namespace {

// What `format` was filled with to give `text`: the words of %1, %2 ... in that order, each once,
// however often the format says it; nothing when `text` was not filled from it.
std::optional<QStringList> FilledWords(const QString& format, const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
  QString pattern;
  QStringList numbers;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(format)) {
    const QString number = match.captured(1);
    pattern += QRegularExpression::escape(format.mid(from, match.capturedStart() - from));
    pattern += numbers.contains(number) ? QStringLiteral("\\k<p%1>").arg(number)
                                        : QStringLiteral("(?<p%1>.*)").arg(number);
    if (!numbers.contains(number)) numbers << number;
    from = match.capturedEnd();
  }
  if (numbers.isEmpty()) return std::nullopt;
  pattern += QRegularExpression::escape(format.mid(from));
  const QRegularExpressionMatch match =
      QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text);
  if (!match.hasMatch()) return std::nullopt;
  numbers.sort();
  QStringList words;
  for (const QString& number : numbers) words << match.captured(u'p' + number);
  return words;
}

}  // namespace

QString TranslatedMessage(const std::string& english, std::span<const char* const> formats) {
  const QString text = QString::fromStdString(english);
  for (const char* format : formats) {
    if (const std::optional<QStringList> words = FilledWords(QString::fromUtf8(format), text)) {
      // What filled it may be a message of its own ("...: %1" with why).
      QString translated = QCoreApplication::translate("Message", format);
      for (const QString& word : *words)
        translated = translated.arg(TranslatedMessage(word.toStdString(), formats));
      return translated;
    }
  }
  return QCoreApplication::translate("Message", english.c_str());
}
