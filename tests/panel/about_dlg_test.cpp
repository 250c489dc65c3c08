/*
 * Checks the About box against its template, its texts and its keyboard behaviour. Constructing
 * the dialog lays out the controls with placeholder text, and OnInitDialog then fills in the build
 * time, so tests that look at the texts call it first. Expected geometry is given in dialog units
 * and converted with the dialog's own font, which keeps the checks independent of the font in use.
 * Controls without an id are found by their content or position.
 */
#include "panel/about_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "panel/control_ids.h"
#include "panel/dialog_template.h"
#include "panel/dialog_units.h"
#include "ui/build_time.h"

namespace {

// Null when the control is missing or is no QLabel.
QLabel* Label(const QWidget& dialog, int id) { return qobject_cast<QLabel*>(FindControl(dialog, id)); }

TEST(AboutBox, ShowsNameVersionAndBuildTime) {
  CAboutDlg about;
  EXPECT_EQ(Label(about, IDC_BUILD_TEXT)->text(), "Static");
  about.OnInitDialog();
  EXPECT_EQ(about.windowTitle(), "About Tactora");
  EXPECT_EQ(Label(about, IDC_VERSION_TEXT)->text(), "Tactora, Version 1.1.0.1");
  EXPECT_EQ(Label(about, IDC_BUILD_TEXT)->text().toStdString(), "Build on " + g_strBuildTime);
}

TEST(AboutBox, FollowsItsTemplate) {
  CAboutDlg about;
  const DialogUnits units = DialogUnits::ForFont(about.font());
  EXPECT_EQ(about.size(), units.ToPixels(QSize(170, 62)));
  EXPECT_EQ(FindControl(about, IDC_VERSION_TEXT)->geometry(), units.ToPixels(QRect(42, 14, 114, 8)));
  // Widened from 104 to the version line's 114 units, so the build time is not cut off.
  EXPECT_EQ(FindControl(about, IDC_BUILD_TEXT)->geometry(), units.ToPixels(QRect(42, 24, 114, 8)));
  EXPECT_EQ(FindControl(about, IDOK)->geometry(), units.ToPixels(QRect(113, 41, 50, 14)));
  const QList<QLabel*> labels = about.findChildren<QLabel*>();
  // The icon's label is recognised by being the one with a pixmap.
  const auto icon =
      std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return !l->pixmap().isNull(); });
  ASSERT_NE(icon, labels.end());
  EXPECT_EQ((*icon)->geometry(), units.ToPixels(QRect(14, 14, 20, 20)));
}

TEST(AboutBox, TextsFitTheirLines) {
  CAboutDlg about;
  about.OnInitDialog();
  for (QLabel* label : about.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    SCOPED_TRACE(label->text().toStdString());
    // right() is the last column used, so 99 still fits a width of 100.
    EXPECT_LT(label->fontMetrics().boundingRect(label->text()).right(), label->width());
  }
}

// The copyright line's text and width are ours: its descenders reach below the top of the OK
// button, so it ends to the button's left. It keeps its place in the template.
TEST(AboutBox, CopyrightLineEndsBeforeTheOkButton) {
  CAboutDlg about;
  about.OnInitDialog();
  const DialogUnits units = DialogUnits::ForFont(about.font());
  const QList<QLabel*> labels = about.findChildren<QLabel*>();
  const auto copyright = std::find_if(labels.begin(), labels.end(), [&](const QLabel* label) {
    return label->pos() == units.ToPixels(QRect(42, 34, 0, 0)).topLeft();
  });
  ASSERT_NE(copyright, labels.end());
  const QRect ok = FindControl(about, IDOK)->geometry();
  // Without shared rows the check on the right edge would prove nothing.
  ASSERT_GT((*copyright)->geometry().bottom(), ok.top()) << "the two share rows";
  EXPECT_LT((*copyright)->geometry().right(), ok.left());
  EXPECT_FALSE((*copyright)->text().isEmpty());
}

TEST(AboutBox, OkIsTheDefaultButtonAndEnterClosesTheBox) {
  CAboutDlg about;
  about.OnInitDialog();
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  auto* ok = qobject_cast<QPushButton*>(FindControl(about, IDOK));
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(ok->text(), "OK");
  // The key goes to the dialog, not the button, so QDialog itself has to find the default button.
  QTest::keyClick(&about, Qt::Key_Return);
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
