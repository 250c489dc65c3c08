// The language the windows speak. English is the source every catalogue translates, so it needs
// none; the program carries the others (i18n/tactora_<language>.ts) compiled in.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <span>
#include <string>

class QTranslator;

// The languages a catalogue is shipped for, as their files name them: "zh_CN", "de" ...
QStringList ShippedLanguages();

// The locale whose language the windows speak: `language` when one is given ("--lang"), else the
// system's (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as Qt reads them).
QLocale ChosenLocale(const QString& language);

// Installs into the application the catalogue for the first of `locale`'s languages that has one,
// and Qt's own for the buttons of its boxes where the system has it. Returns the shipped language
// installed, or empty for English (asked for, or no catalogue for any of the languages).
// Call once the application object exists.
QString InstallTranslation(const QLocale& locale);
// Takes out what InstallTranslation put in: the windows made from now on speak English.
void RemoveTranslations();

// Chinese, Japanese and Korean share characters whose shapes differ from one to the next, and a
// fallback chosen for the characters alone may draw them in another language's forms: the families
// to try after a font's own, for the language installed, so that they come out in its own forms.
// Empty for the other languages, and where none of them is installed Qt falls back as usual.
QStringList LanguageFontFamilies();
// `families` followed by LanguageFontFamilies().
QStringList WithLanguageFamilies(QStringList families);

// A message that a layer without Qt gave in English, in the language the windows speak: looked up
// whole in the "Message" context where that layer marked it, or, when it was filled from one of
// `formats` (marked the same way), as that format translated and filled with the same words, each
// of them translated the same way in turn.
QString TranslatedMessage(const std::string& english, std::span<const char* const> formats = {});
