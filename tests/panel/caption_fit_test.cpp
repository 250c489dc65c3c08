// Every caption of the panel and the About box fits its control in every shipped language and in
// the pseudo-language: the templates fix the controls' sizes, so a translation that does not fit
// is shortened in its catalogue.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <iostream>

#include "panel/about_dlg.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/pseudo_translator.h"

namespace {

// Push buttons draw their mnemonic's "&" as an underline, not as a character.
QString Shown(const QString& caption) {
  QString shown = caption;
  return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

QStyleOptionButton ButtonOption(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return option;
}

// The rectangle the style draws a control's caption in, and the caption.
struct CaptionRoom {
  QString caption;
  QRect room;
};

std::optional<CaptionRoom> RoomOf(const QWidget& control) {
  const QStyle& style = *control.style();
  if (auto* label = qobject_cast<const QLabel*>(&control))
    return CaptionRoom{label->text(), label->contentsRect()};
  if (auto* box = qobject_cast<const QCheckBox*>(&control)) {
    const QStyleOptionButton option = ButtonOption(*box);
    return CaptionRoom{box->text(), style.subElementRect(QStyle::SE_CheckBoxContents, &option, box)};
  }
  if (auto* radio = qobject_cast<const QRadioButton*>(&control)) {
    const QStyleOptionButton option = ButtonOption(*radio);
    return CaptionRoom{radio->text(), style.subElementRect(QStyle::SE_RadioButtonContents, &option, radio)};
  }
  if (auto* button = qobject_cast<const QPushButton*>(&control)) {
    const QStyleOptionButton option = ButtonOption(*button);
    return CaptionRoom{Shown(button->text()),
                       style.subElementRect(QStyle::SE_PushButtonContents, &option, button)};
  }
  if (auto* group = qobject_cast<const QGroupBox*>(&control)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect label = style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The title starts a margin in from the frame's left; it must end as far in from its right.
    return CaptionRoom{group->title(),
                       QRect(label.left(), 0, group->width() - 2 * label.left(), group->height())};
  }
  return std::nullopt;
}

// A caption that does not fit: its control, and a line with what it says, needs and has.
struct Overflow {
  QString control;
  QString line;
};

// "CTactoraDlg IDC_MIRROR_X"; a control without a name of its own (a group box, fixed text) goes by
// its place in the template, from 1: "CAboutDlg control 3".
QString ControlName(const QWidget& dialog, const QWidget& control, int place) {
  const QString dialogClass = QString::fromUtf8(dialog.metaObject()->className());
  if (!control.objectName().isEmpty()) return dialogClass + u' ' + control.objectName();
  return QStringLiteral("%1 control %2").arg(dialogClass).arg(place);
}

std::vector<Overflow> Overflows(const QWidget& dialog) {
  std::vector<Overflow> overflows;
  const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (int place = 1; place <= controls.size(); ++place) {
    const QWidget* control = controls[place - 1];
    const std::optional<CaptionRoom> room = RoomOf(*control);
    if (!room || room->caption.isEmpty()) continue;
    const QFontMetrics metrics = control->fontMetrics();
    const int needed = metrics.horizontalAdvance(room->caption);
    if (needed <= room->room.width()) continue;
    const QString name = ControlName(dialog, *control, place);
    overflows.push_back({name, QStringLiteral("%1: \"%2\" needs %3 px, has %4 px")
                                   .arg(name, room->caption)
                                   .arg(needed)
                                   .arg(room->room.width())});
  }
  return overflows;
}

// Where the English template itself has no room for a caption 40 % longer: for whoever owns the
// templates to decide, since no catalogue can change it. Every other control must take the
// pseudo-language's length.
const QStringList NO_ROOM_FOR_LONGER_CAPTION = {
    QStringLiteral("CTactoraDlg IDC_MODE_TOUCH"), QStringLiteral("CTactoraDlg IDC_RIGHT_CLICK"),
    QStringLiteral("CTactoraDlg IDC_MIRROR_X"),   QStringLiteral("CTactoraDlg IDC_MIRROR_Y"),
    QStringLiteral("CTactoraDlg IDC_SWAP_XY"),    QStringLiteral("CTactoraDlg IDC_DELAY_LABEL"),
    QStringLiteral("CTactoraDlg IDC_FAST_LABEL"), QStringLiteral("CTactoraDlg IDC_SLOW_LABEL"),
    QStringLiteral("CAboutDlg IDC_BUILD_TEXT"),   QStringLiteral("CAboutDlg control 3"),
};

class CaptionFitTest : public PanelTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InstallTestLanguage(QString::fromStdString(GetParam()))) << "no catalogue";
  }
  void TearDown() override { RemoveTestLanguage(); }

  void ExpectCaptionsFit(const QWidget& dialog) const {
    const bool pseudo = GetParam() == "pseudo";
    QStringList unexpected, noRoom, overflowing;
    for (const Overflow& overflow : Overflows(dialog)) {
      overflowing << overflow.control;
      (pseudo && NO_ROOM_FOR_LONGER_CAPTION.contains(overflow.control) ? noRoom : unexpected)
          << overflow.line;
    }
    if (!noRoom.isEmpty())
      std::cout << "No room in the template for captions 40 % longer:\n"
                << noRoom.join(u'\n').toStdString() << '\n';
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
    if (!pseudo) return;
    const QString dialogClass = QString::fromUtf8(dialog.metaObject()->className()) + u' ';
    for (const QString& control : NO_ROOM_FOR_LONGER_CAPTION) {
      if (control.startsWith(dialogClass)) {
        EXPECT_TRUE(overflowing.contains(control))
            << control.toStdString() << " has room now: take it off the list";
      }
    }
  }
};

TEST_P(CaptionFitTest, EveryCaptionOfThePanelFitsItsControl) {
  CreatePanel();
  panel_->ShowNoDevice();
  panel_->ShowNote(CTactoraDlg::tr("Demo mode: the controller is simulated"));
  // A caption left English would pass unseen.
  ASSERT_NE(Button(IDC_CALIBRATION)->text(), "Calibration");
  ExpectCaptionsFit(*panel_);
}

TEST_P(CaptionFitTest, EveryCaptionOfTheAboutBoxFitsItsControl) {
  CAboutDlg about;
  about.OnInitDialog();
  ExpectCaptionsFit(about);
}

std::vector<std::string> Languages() {
  std::vector<std::string> languages;
  for (const QString& language : LanguagesToFit()) languages.push_back(language.toStdString());
  return languages;
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest, testing::ValuesIn(Languages()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
