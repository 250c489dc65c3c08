#include "panel/dialog_template.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>

#include "panel/dialog_units.h"
#include "ui/translation.h"

namespace {

// A trackbar pages by a fifth of its range.
constexpr int TRACKBAR_DEFAULT_PAGE = TRACKBAR_DEFAULT_MAX / 5;

// A template's group box frame runs through the middle of its title, so the frame's top lies half
// a line below the box's top. The application's style (Fusion) draws the title above the frame
// instead, a whole line down; Qt's Windows style draws it on the line. One instance serves every
// group box for as long as the application runs. A Qt built without that style has none to give,
// and the boxes keep the application's style.
QStyle* TitleOnFrameStyle() {
  static QStyle* const style = [] {
    QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"));
    if (windows) windows->setParent(QCoreApplication::instance());
    return windows;
  }();
  return style;
}

QLabel* MakeLabel(const QString& caption, Qt::Alignment alignment) {
  auto* label = new QLabel(caption);
  label->setAlignment(alignment);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget* MakeControl(const ControlTemplate& control, const QString& caption) {
  switch (control.kind) {
    case ControlKind::Text:
      return MakeLabel(caption, Qt::AlignLeft | Qt::AlignTop);
    case ControlKind::CenteredText:
      return MakeLabel(caption, Qt::AlignHCenter | Qt::AlignTop);
    case ControlKind::Icon:
      return MakeLabel(caption, Qt::AlignLeft | Qt::AlignTop);
    case ControlKind::RadioButton:
      return new QRadioButton(caption);
    case ControlKind::CheckBox:
      return new QCheckBox(caption);
    case ControlKind::Trackbar: {
      auto* slider = new QSlider(Qt::Horizontal);
      slider->setRange(0, TRACKBAR_DEFAULT_MAX);
      slider->setPageStep(TRACKBAR_DEFAULT_PAGE);
      slider->setTickPosition(QSlider::NoTicks);
      return slider;
    }
    case ControlKind::PushButton: {
      // In a dialog Qt makes every auto-default push button the default while it has the focus,
      // and leaves the last one drawn as the default once the focus has moved on. A template's
      // plain push button never is one, and its dialog presses it on Enter while it has the focus.
      auto* button = new QPushButton(caption);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::DefaultPushButton: {
      auto* button = new QPushButton(caption);
      button->setDefault(true);
      return button;
    }
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(caption);
      box->setStyle(TitleOnFrameStyle());
      return box;
    }
  }
  return nullptr;
}

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::Text && kind != ControlKind::CenteredText && kind != ControlKind::Icon &&
         kind != ControlKind::GroupBox;
}

}  // namespace

QString TranslatedCaption(const QWidget& dialog, const ControlTemplate& control) {
  if (!*control.caption) return {};
  return QCoreApplication::translate(dialog.metaObject()->className(), control.caption);
}

QFont DialogFont() {
  return QFont(WithLanguageFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                     QStringLiteral("Arial")}),
               9);
}

std::vector<QWidget*> CreateControls(QWidget& dialog, std::span<const ControlTemplate> controls) {
  const DialogUnits units = DialogUnits::ForFont(dialog.font());
  std::vector<QWidget*> created;
  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& control : controls) {
    QWidget* widget = MakeControl(control, TranslatedCaption(dialog, control));
    widget->setParent(&dialog);
    widget->setObjectName(QString::fromUtf8(control.name));
    if (control.id != 0) widget->setProperty("controlId", control.id);
    widget->setGeometry(units.ToPixels(control.dlu));
    if (!TakesFocus(control.kind)) {
      widget->setFocusPolicy(Qt::NoFocus);
    } else {
      widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (control.tabStop) {
      widget->setProperty("tabStop", true);
      if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
      previousTabStop = widget;
    }
    created.push_back(widget);
  }
  for (auto it = created.rbegin(); it != created.rend(); ++it) (*it)->raise();
  return created;
}

void RestoreTabStops(const QWidget& dialog) {
  for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->property("tabStop").toBool()) child->setFocusPolicy(Qt::StrongFocus);
  }
}

void SetTemplateSize(QWidget& dialog, const QSize& dlu) {
  dialog.setFixedSize(DialogUnits::ForFont(dialog.font()).ToPixels(dlu));
}

QWidget* FindControl(const QWidget& dialog, int id) {
  for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->property("controlId").toInt() == id) return child;
  }
  return nullptr;
}
