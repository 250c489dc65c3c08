// The About box: the program's name, version and build time, opened from the panel's window menu.
#pragma once

#include <QDialog>

class QMenu;

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  // Initialises the box, then runs it modally; returns how it ended.
  int DoModal();
  bool OnInitDialog();
};

// Appends a separator and the About entry (system command IDM_ABOUTBOX) to the window menu; adds
// nothing when `text` is empty.
void AppendAboutEntry(QMenu& windowMenu, const QString& text);
