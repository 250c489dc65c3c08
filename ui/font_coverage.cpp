#include "ui/font_coverage.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace {

// Glyph 0 is the font's own "no such character" box; a character Qt finds in no font at all is
// laid out with it too.
bool FontShows(const QFont& font, const QString& character) {
  QTextLayout layout(character, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (quint32 glyph : run.glyphIndexes()) {
      if (glyph == 0) return false;
    }
  }
  return true;
}

}  // namespace

QString MissingCharacters(const QFont& font, const QStringList& texts) {
  QString missing;
  QString checked;
  for (const QString& text : texts) {
    for (int i = 0; i < text.size(); i += text[i].isHighSurrogate() ? 2 : 1) {
      const QString character = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
      if (character[0].isSpace() || checked.contains(character)) continue;
      checked += character;
      if (!FontShows(font, character)) missing += character;
    }
  }
  return missing;
}
