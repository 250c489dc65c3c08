// Whether a font can show a text. Qt draws a character that neither the font nor any fallback the
// system has can show as an empty box; a translation into a script the machine has no font for
// (Chinese, Japanese, Korean without fonts-noto-cjk) would fill the windows with them.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The characters of `texts`, each once and in order of appearance, that `font` and its fallbacks
// have no glyph for. Spaces and line breaks always show.
QString MissingCharacters(const QFont& font, const QStringList& texts);
