/*
 * Installs a translation first, then checks the panel's translated captions against the dialog
 * font and backs out if characters are missing.
 */
#include "panel/language.h"

#include "panel/dialog_template.h"
#include "panel/tactora_dlg.h"
#include "ui/font_coverage.h"
#include "ui/translation.h"

QString SpeakLanguage(const QString& asked, const std::function<void(const QString&)>& tell) {
  const QString language = InstallTranslation(ChosenLocale(asked));
  if (language.isEmpty()) return {};
  // TemplateCaptions() translates through tr() when called, so this must follow
  // InstallTranslation; any earlier, it would check the untranslated captions.
  const QString missing = MissingCharacters(DialogFont(), CTactoraDlg::TemplateCaptions());
  if (missing.isEmpty()) return language;
  RemoveTranslations();
  tell(QStringLiteral("no font here shows %1 of the %2 texts, so the windows speak English; install a font "
                      "that has them (fonts-noto-cjk for Chinese, Japanese and Korean)")
           .arg(missing, language));
  return {};
}
