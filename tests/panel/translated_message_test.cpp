// The layers below the windows speak English; the panel shows their messages translated, whole or
// format by format, with what filled each format (a reason of its own, a file, a code's name).
#include <gtest/gtest.h>

#include "panel/tactora_dlg.h"
#include "tests/support/case_name.h"
#include "ui/translation.h"

namespace {

struct MessageCase {
  const char* name;
  const char* english;
  const char* german;
};

class TranslatedMessages : public testing::TestWithParam<MessageCase> {
 protected:
  void SetUp() override { ASSERT_EQ(InstallTranslation(QLocale(QStringLiteral("de"))), "de"); }
  void TearDown() override { RemoveTranslations(); }
};

TEST_P(TranslatedMessages, ReadInTheWindowsLanguage) {
  EXPECT_EQ(CTactoraDlg::Translated(GetParam().english).toStdString(), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, TranslatedMessages,
    testing::Values(
        MessageCase{"Whole", "nothing to undo: no setting of this controller was kept",
                    "nichts rückgängig zu machen: von diesem Controller wurde keine Einstellung aufbewahrt"},
        MessageCase{"FilledWithACodesName", "Can't write to the device. \"DEVICE_TRANSFER_TIMEOUT\"",
                    "Schreiben auf das Gerät nicht möglich. \"DEVICE_TRANSFER_TIMEOUT\""},
        MessageCase{"FilledWithAMessageOfItsOwn",
                    "the setting before this change was not kept, so it cannot be undone: cannot write the "
                    "history /state/tactora/controller-TC.json: Permission denied",
                    "die Einstellung vor dieser Änderung wurde nicht aufbewahrt und lässt sich daher nicht "
                    "rückgängig machen: der Verlauf /state/tactora/controller-TC.json lässt sich nicht "
                    "schreiben: Permission denied"},
        // The system's own words, and anything no catalogue knows, stay as they came.
        MessageCase{"Unknown", "the controller cannot be locked for this program: Bad file descriptor",
                    "the controller cannot be locked for this program: Bad file descriptor"}),
    CaseName());

}  // namespace
