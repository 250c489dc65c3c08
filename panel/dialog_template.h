// Dialog templates as data: each control's identifier, name, kind, caption and position in dialog
// units, created in template order, which is also the Tab and stacking order.
#pragma once

#include <QFont>
#include <QRect>
#include <span>
#include <vector>

class QWidget;

enum class ControlKind {
  Text,               // left-aligned static text
  CenteredText,       // static text centred on its line
  Icon,               // static picture
  RadioButton,        // automatic radio button
  CheckBox,           // automatic check box
  Trackbar,           // horizontal slider, range 0..100, no tick marks
  PushButton,         // takes Enter only while it has the focus
  DefaultPushButton,  // pressed by Enter wherever the focus is
  GroupBox,           // titled frame drawn behind the controls it surrounds
};

// A trackbar whose range is never set spans 0..TRACKBAR_DEFAULT_MAX.
constexpr int TRACKBAR_DEFAULT_MAX = 100;

struct ControlTemplate {
  int id;            // 0 for a control without an identifier
  const char* name;  // the identifier's name, e.g. "IDC_MIRROR_X"; empty without one
  ControlKind kind;
  const char* caption;  // English, marked with QT_TRANSLATE_NOOP in the context of its dialog's class
  QRect dlu;            // x, y, width, height in dialog units
  bool tabStop;
};

// The font templates are laid out in: a sans serif with the proportions templates were designed
// for, so every caption fits its control. Falls back to the system's sans serif.
QFont DialogFont();

// `control`'s caption in the language the windows speak, looked up in the context of `dialog`'s
// class ("CTactoraDlg"), where the template's QT_TRANSLATE_NOOP put it.
QString TranslatedCaption(const QWidget& dialog, const ControlTemplate& control);

// Creates the controls as children of `dialog`, captioned in the language the windows speak, placed in the
// dialog units of its font. Each carries its identifier as the `controlId` property and its name as object
// name. Earlier controls stack above later ones, so group boxes stay behind what they frame; Tab visits the
// tab stops in template order. Group boxes are siblings, not parents, so they never disturb that order.
std::vector<QWidget*> CreateControls(QWidget& dialog, std::span<const ControlTemplate> controls);

// Qt lets Tab reach only the checked button of an exclusive radio group, and takes the tab stop
// from the others whenever one of them gains the focus. A template's tab stops all stay tab stops:
// call this before Tab moves the focus.
void RestoreTabStops(const QWidget& dialog);

// Fixes `dialog` at its template size, given in dialog units of its font.
void SetTemplateSize(QWidget& dialog, const QSize& dlu);

// The child of `dialog` that carries identifier `id`, or null.
QWidget* FindControl(const QWidget& dialog, int id);
