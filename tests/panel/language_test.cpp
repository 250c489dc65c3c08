// The language chosen at start: the one asked for, the system's, and English where the fonts here
// cannot show the one chosen.
#include "panel/language.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "panel/control_ids.h"
#include "panel/dialog_template.h"
#include "tests/panel/panel_fixture.h"
#include "ui/font_coverage.h"
#include "ui/translation.h"

namespace {

class LanguageTest : public PanelTest {
 protected:
  void TearDown() override { RemoveTranslations(); }

  QString Speak(const QString& asked) {
    return SpeakLanguage(asked, [this](const QString& why) { told_ << why; });
  }
  // Whether the fonts here can show Chinese at all: the machine's, not the program's, to decide.
  static bool FontsShowChinese() {
    return MissingCharacters(DialogFont(), {QStringLiteral("校准")}).isEmpty();
  }

  QStringList told_;
};

TEST_F(LanguageTest, TheLanguageAskedForCaptionsThePanel) {
  if (!FontsShowChinese()) GTEST_SKIP() << "no font here shows Chinese (fonts-noto-cjk)";
  EXPECT_EQ(Speak(QStringLiteral("zh_CN")), "zh_CN");
  CreatePanel();
  EXPECT_EQ(Button(IDC_CALIBRATION)->text(), "校准");
  EXPECT_EQ(Button(IDC_MIRROR_X)->text(), " 镜像 X");
  EXPECT_TRUE(told_.isEmpty()) << told_.join(u'\n').toStdString();
}

TEST_F(LanguageTest, EnglishNeedsNoCatalogue) {
  EXPECT_EQ(Speak(QStringLiteral("en")), "");
  CreatePanel();
  EXPECT_EQ(Button(IDC_CALIBRATION)->text(), "Calibration");
  EXPECT_TRUE(told_.isEmpty());
}

// Run by its own test entry, as a session whose LANGUAGE lists Dutch, then French, over a C
// locale: Dutch has no catalogue, French is the first that has one.
TEST_F(LanguageTest, TheSystemsLanguageIsTheFirstOfLanguageThatHasACatalogue) {
  if (qgetenv("LANGUAGE") != "nl:fr") GTEST_SKIP() << "LANGUAGE is not nl:fr";
  EXPECT_EQ(Speak(QString()), "fr");
  CreatePanel();
  EXPECT_EQ(Button(IDC_RESET)->text(), "Réinitialiser");
}

// Run by its own test entry, under a font configuration without any CJK font.
TEST_F(LanguageTest, WithoutACjkFontThePanelSpeaksEnglishAndSaysWhyOnce) {
  if (FontsShowChinese()) GTEST_SKIP() << "a font here shows Chinese";
  EXPECT_EQ(Speak(QStringLiteral("ja")), "");
  CreatePanel();
  EXPECT_EQ(Button(IDC_CALIBRATION)->text(), "Calibration");
  ASSERT_EQ(told_.size(), 1);
  EXPECT_TRUE(told_[0].contains(u'校')) << told_[0].toStdString();
  EXPECT_TRUE(told_[0].contains(QStringLiteral("fonts-noto-cjk"))) << told_[0].toStdString();
}

}  // namespace
