// Each translation keeps what its English text carries for the program and the person reading it:
// the numbers filled in (%1 ...), the leading space of a check box, one mnemonic where the English
// has one, and the commands to type, word for word.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <string>
#include <vector>

namespace {

// Reads one translation catalogue for each language in TACTORA_LANGUAGES and compares its messages
// with their English sources. ReadCatalogue turns the XML into a flat list, and the small helpers
// are applied to both texts, so a difference shows what a translation lost or added. A file that
// cannot be opened gives an empty list, which the test refuses.
struct Message {
  QString context;
  QString source;
  QString translation;
  bool finished = false;
};

std::vector<Message> ReadCatalogue(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  std::vector<Message> messages;
  QXmlStreamReader xml(&file);
  QString context;
  // readNextStartElement also returns false at an end tag, so atEnd decides when to stop; this
  // lets one flat loop walk nested elements. The context read last holds for the messages after
  // it, and source and translation go to the message pushed last.
  while (xml.readNextStartElement() || !xml.atEnd()) {
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name") context = xml.readElementText();
    if (xml.name() == u"message") messages.push_back({context, {}, {}, false});
    if (xml.name() == u"source") messages.back().source = xml.readElementText();
    if (xml.name() == u"translation") {
      // A finished translation has no type attribute. It is read before readElementText, which
      // moves the reader on from the start tag.
      messages.back().finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
      messages.back().translation = xml.readElementText();
    }
  }
  return messages;
}

// A set ignores order and repetition, so "%2 of %1" matches "%1 of %2".
QSet<QString> Placeholders(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
  QSet<QString> found;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) found << match.captured();
  return found;
}

// A doubled ampersand stands for a literal one and is taken out first: "Save && &Exit" counts 1,
// not 3.
int Mnemonics(const QString& text) { return QString(text).remove(QStringLiteral("&&")).count(u'&'); }

// The lines that are commands to type.
QStringList Commands(const QString& text) {
  return text.split(u'\n').filter(QRegularExpression(QStringLiteral("^sudo ")));
}

class CatalogueTest : public testing::TestWithParam<std::string> {};

TEST_P(CatalogueTest, EveryTranslationKeepsWhatItsEnglishCarries) {
  const std::vector<Message> messages = ReadCatalogue(
      QStringLiteral(TACTORA_I18N_DIR "/tactora_%1.ts").arg(QString::fromStdString(GetParam())));
  ASSERT_FALSE(messages.empty());
  for (const Message& m : messages) {
    SCOPED_TRACE((m.context + QStringLiteral(": ") + m.source).toStdString());
    EXPECT_TRUE(m.finished && !m.translation.isEmpty());
    EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << m.translation.toStdString();
    EXPECT_EQ(m.translation.startsWith(u' '), m.source.startsWith(u' ')) << m.translation.toStdString();
    EXPECT_EQ(Mnemonics(m.translation), Mnemonics(m.source)) << m.translation.toStdString();
    for (const QString& command : Commands(m.source))
      EXPECT_TRUE(m.translation.contains(command)) << command.toStdString();
  }
}

std::vector<std::string> Languages() {
  std::vector<std::string> languages;
  for (const QString& language : QStringLiteral(TACTORA_LANGUAGES).split(u' '))
    languages.push_back(language.toStdString());
  return languages;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CatalogueTest, testing::ValuesIn(Languages()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
