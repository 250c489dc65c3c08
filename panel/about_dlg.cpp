#include "panel/about_dlg.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

#include "panel/control_ids.h"
#include "panel/dialog_template.h"
#include "panel/main_icon.h"
#include "ui/build_time.h"

namespace {

// IDD_ABOUTBOX, in template order.
const ControlTemplate ABOUT_TEMPLATE[] = {
    {0, "", ControlKind::Icon, "", {14, 14, 20, 20}, false},
    {IDC_VERSION_TEXT, "IDC_VERSION_TEXT", ControlKind::Text, "", {42, 14, 114, 8}, false},
    // Its descenders reach below the top of the OK button: the line ends short of the button.
    //: The copyright line; keep the sign before it.
    {0,
     "",
     ControlKind::Text,
     QT_TRANSLATE_NOOP("CAboutDlg", "\u00A9 The Tactora authors"),
     {42, 34, 68, 8},
     false},
    {IDOK,
     "IDOK",
     ControlKind::DefaultPushButton,
     QT_TRANSLATE_NOOP("CAboutDlg", "OK"),
     {113, 41, 50, 14},
     true},
    // As wide as the version line: at 104 units the build time would be cut off.
    {IDC_BUILD_TEXT, "IDC_BUILD_TEXT", ControlKind::Text, "Static", {42, 24, 114, 8}, false},
};
constexpr QSize ABOUT_SIZE{170, 62};

// The version the build gives the executable; the box states it as fixed text.
constexpr char VERSION_TEXT[] = TACTORA_VERSION;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(tr("About Tactora"));
  setFont(DialogFont());
  const std::vector<QWidget*> controls = CreateControls(*this, ABOUT_TEMPLATE);
  SetTemplateSize(*this, ABOUT_SIZE);
  auto* icon = qobject_cast<QLabel*>(controls.front());
  const int side = std::min(icon->width(), icon->height());
  icon->setPixmap(LoadMainIcon().pixmap(QSize(side, side), devicePixelRatioF()));
  setWindowIcon(LoadMainIcon());
  connect(qobject_cast<QAbstractButton*>(FindControl(*this, IDOK)), &QAbstractButton::clicked, this,
          &QDialog::accept);
}

int CAboutDlg::DoModal() {
  OnInitDialog();
  return exec();
}

bool CAboutDlg::OnInitDialog() {
  qobject_cast<QLabel*>(FindControl(*this, IDC_VERSION_TEXT))
      //: %1 is the version number, such as 1.1.0.1.
      ->setText(tr("Tactora, Version %1").arg(QString::fromLatin1(VERSION_TEXT)));
  qobject_cast<QLabel*>(FindControl(*this, IDC_BUILD_TEXT))
      //: %1 is the date and time the program was built.
      ->setText(tr("Build on %1").arg(QString::fromStdString(g_strBuildTime)));
  return true;
}

void AppendAboutEntry(QMenu& windowMenu, const QString& text) {
  if (text.isEmpty()) return;
  windowMenu.addSeparator();
  windowMenu.addAction(text)->setData(IDM_ABOUTBOX);
}
