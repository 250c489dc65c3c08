// The panel's template, its window menu, and its closing paths.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "panel/about_dlg.h"
#include "panel/dialog_units.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/case_name.h"

namespace {

// One row describes a child widget the panel must have. The rectangle is in dialog units, not
// pixels, so it holds for whatever font the machine gives the panel. Group boxes have no
// identifier and no object name, hence their 0 and empty name.
struct ControlCase {
  int id;  // 0: a group box, found by its caption
  const char* name;
  const char* className;
  const char* caption;
  QRect dlu;
};

// The order of the rows is part of the expectation: row i is compared with the i-th control from
// the top of the stack, so a new control needs its row at its stacking position. The caption
// "Calibration" occurs twice, as a push button and as a group box, so a search by caption has to
// fix the class as well.
const ControlCase PANEL_CONTROLS[] = {
    {1017, "IDC_DEVICE_INFO", "QLabel", "", {39, 27, 78, 13}},
    {1018, "IDC_MODE_MOUSE", "QRadioButton", "Mouse", {41, 58, 37, 10}},
    {1019, "IDC_MODE_TOUCH", "QRadioButton", "Touch Screen", {41, 72, 59, 10}},
    {1020, "IDC_MODE_AUTO", "QRadioButton", "Auto", {41, 86, 31, 10}},
    {1006, "IDC_RIGHT_CLICK", "QCheckBox", " Enable Right Click", {41, 118, 74, 10}},
    {1012, "IDC_DELAY_SLIDER", "QSlider", "", {35, 141, 86, 15}},
    {1001, "IDC_MIRROR_X", "QCheckBox", " Mirror X", {171, 58, 43, 10}},
    {1002, "IDC_MIRROR_Y", "QCheckBox", " Mirror Y", {171, 72, 43, 10}},
    {1003, "IDC_SWAP_XY", "QCheckBox", " Swap X Y", {171, 86, 47, 10}},
    {1004, "IDC_CALIBRATION", "QPushButton", "Calibration", {171, 126, 50, 14}},
    {1005, "IDC_RESET", "QPushButton", "Reset", {171, 148, 50, 14}},
    {0, "", "QGroupBox", "Device Info", {21, 15, 113, 28}},
    {0, "", "QGroupBox", "Coordinate", {152, 46, 88, 55}},
    {0, "", "QGroupBox", "Right Click", {21, 105, 113, 62}},
    {0, "", "QGroupBox", "Calibration", {152, 112, 88, 55}},
    {0, "", "QGroupBox", "Touch Mode", {21, 46, 113, 55}},
    {1013, "IDC_DELAY_LABEL", "QLabel", "Delay Time", {40, 133, 36, 8}},
    {1014, "IDC_FAST_LABEL", "QLabel", "Fast", {40, 156, 15, 8}},
    {1015, "IDC_SLOW_LABEL", "QLabel", "Slow", {96, 156, 16, 8}},
};

// QAbstractButton covers push buttons, radio buttons and check boxes alike. A widget with no text
// of its own, such as the slider, gives a null string, which compares equal to the empty caption
// in the table.
QString Caption(const QWidget* widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return {};
}

// The panel's controls, in stacking order from the top.
std::vector<QWidget*> ControlsTopFirst(const QWidget& panel) {
  std::vector<QWidget*> controls;
  // Qt keeps children from the bottom of the stack to the top, so inserting each one at the front
  // reverses them. The window menu is a child widget too, but it opens in a window of its own and
  // has no row in the table.
  for (QObject* child : panel.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !qobject_cast<QMenu*>(widget)) controls.insert(controls.begin(), widget);
  }
  return controls;
}

using LayoutTest = PanelTest;

TEST_F(LayoutTest, ControlsFollowTheTemplateInDialogUnitsOfThePanelFont) {
  CreatePanel();
  // The units come from the panel's own font, so the expected pixels move with the font and no
  // pixel count is fixed here.
  const DialogUnits units = DialogUnits::ForFont(panel_->font());
  const std::vector<QWidget*> controls = ControlsTopFirst(*panel_);
  // This has to stop the test on failure: the loop runs over the controls found and indexes the
  // table with the same i, so one control too many would read past its end.
  ASSERT_EQ(controls.size(), std::size(PANEL_CONTROLS));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlCase& expected = PANEL_CONTROLS[i];
    const QWidget* control = controls[i];
    SCOPED_TRACE(expected.caption);
    // className() returns a plain character pointer; making one side a string compares the text
    // and not the addresses.
    EXPECT_EQ(control->metaObject()->className(), std::string(expected.className));
    EXPECT_EQ(control->objectName(), expected.name);
    EXPECT_EQ(control->property("controlId").toInt(), expected.id);
    EXPECT_EQ(Caption(control), expected.caption);
    EXPECT_EQ(control->geometry(), units.ToPixels(expected.dlu));
    // The group boxes share the 0, so only a control with an identifier of its own can be looked
    // up by it.
    if (expected.id != 0) {
      EXPECT_EQ(panel_->GetDlgItem(expected.id), control);
    }
  }
  EXPECT_EQ(panel_->size(), units.ToPixels(QSize(260, 185)));
  EXPECT_EQ(panel_->minimumSize(), panel_->maximumSize()) << "the panel has a fixed size";
  EXPECT_EQ(panel_->windowTitle(), "Tactora");
}

TEST_F(LayoutTest, OnlyCalibrationAndResetArePushButtonsAndNoneIsTheDefault) {
  CreatePanel();
  const QList<QPushButton*> buttons = panel_->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 2);
  for (const QPushButton* button : buttons) {
    EXPECT_TRUE(button == Control(IDC_CALIBRATION) || button == Control(IDC_RESET));
    EXPECT_FALSE(button->isDefault());
  }
}

// Qt makes each push button of a dialog its default while it has the focus, and leaves the last
// one drawn as the default after the focus has moved on, while Enter takes the OK path.
TEST_F(LayoutTest, NoPushButtonBecomesTheDefaultAsTabPassesOverThem) {
  ControllerDescription description = FullController();
  description.parameters.rightClickCode = 60;  // every tab stop enabled
  StartPanel(description);
  panel_->activateWindow();
  // Key events go to the focus widget, and focusWidget() is null while no window of the program is
  // active. The loop dereferences it, so the test must end here if activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  Control(IDC_MODE_MOUSE)->setFocus(Qt::TabFocusReason);
  // Once round the ten tab stops and on past both buttons again.
  for (int step = 0; step < 12; ++step) {
    // The check comes before the key press, so step 0 sees the starting radio button. In the tab
    // order of the test below, step 8 finds the focus on Calibration, step 9 on Reset, and steps
    // 10 and 11 on the first two radio buttons again, when the focus has left both buttons.
    const int focused = QApplication::focusWidget()->property("controlId").toInt();
    for (int id : {IDC_CALIBRATION, IDC_RESET})
      EXPECT_FALSE(qobject_cast<QPushButton*>(Control(id))->isDefault())
          << id << " with the focus on " << focused;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(LayoutTest, SliderKeepsTheTrackbarDefaultRange) {
  CreatePanel();
  EXPECT_EQ(Slider()->minimum(), 0);
  EXPECT_EQ(Slider()->maximum(), 100);
  EXPECT_EQ(Slider()->orientation(), Qt::Horizontal);
  EXPECT_EQ(Slider()->tickPosition(), QSlider::NoTicks);
}

TEST_F(LayoutTest, TabVisitsTheTabStopsInTemplateOrder) {
  ControllerDescription description = FullController();
  description.parameters.rightClickCode = 60;  // the slider takes part only while enabled
  StartPanel(description);
  panel_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  Control(IDC_MODE_MOUSE)->setFocus(Qt::TabFocusReason);
  std::vector<int> visited;
  for (int i = 0; i < 10; ++i) {
    // Each stop is noted before Tab leaves it, so the tenth press moves on from the last stop, and
    // the focus after the loop shows whether the order wraps.
    visited.push_back(QApplication::focusWidget()->property("controlId").toInt());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // The order is that of the table's first rows without the device line, a label that takes no
  // focus. It is not the numeric order of the identifiers.
  EXPECT_EQ(visited, (std::vector<int>{1018, 1019, 1020, 1006, 1012, 1001, 1002, 1003, 1004, 1005}));
  EXPECT_EQ(QApplication::focusWidget(), Control(IDC_MODE_MOUSE)) << "and wraps round";
}

// Where the text of a label or an indicator button ends, in the control's coordinates: what shows
// of it, not the advance, which counts the last letter's trailing space.
int InkRight(const QWidget* control) {
  const QString text = Caption(control);
  // A label's text starts at its left edge; that of a radio button or check box starts after the
  // indicator, at a distance only the style knows.
  int left = 0;
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
    QStyleOptionButton option;
    // initFrom() takes over the widget's state, rectangle and font metrics but not its text, which
    // is set separately.
    option.initFrom(button);
    option.text = text;
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    left = control->style()
               ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                                button)
               .left();
  }
  // right() is the last column covered, not the one after it, so the caller compares with "less
  // than". With contents starting at 18 and ink ending at 40 the result is 58, which fits a
  // control 59 pixels wide but not one of 58.
  return left + control->fontMetrics().boundingRect(text).right();
}

TEST_F(LayoutTest, TextsFitTheirControls) {
  StartPanel();
  for (QWidget* control : ControlsTopFirst(*panel_)) {
    // The device line is empty in the template but holds the serial number once the panel has
    // started, so it is measured too; the slider is passed over.
    if (Caption(control).isEmpty()) continue;
    SCOPED_TRACE(Caption(control).toStdString());
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
      EXPECT_LT(control->fontMetrics().horizontalAdvance(group->title()), control->width() / 2);
    } else if (qobject_cast<QPushButton*>(control)) {
      EXPECT_LE(control->sizeHint().width(), control->width());
    } else {
      EXPECT_LT(InkRight(control), control->width());
    }
    EXPECT_LE(control->fontMetrics().height(), control->height());
  }
}

TEST_F(LayoutTest, EnterReadsTheControlsAndClosesOnlyWhenTheyPassValidation) {
  ControllerDescription description = FullController();
  // Mode 3 lies outside the accepted 0 to 2, so reading the controls is bound to fail until
  // another mode is chosen.
  description.parameters.touchMode = 3;
  StartPanel(description);
  Control(IDC_MIRROR_X)->setFocus();

  // The focus is on a check box because Return on a focused push button would press that button
  // instead. Return is the main key and Enter, used further down, the one on the keypad; both must
  // take the same path.
  QTest::keyClick(Control(IDC_MIRROR_X), Qt::Key_Return);
  EXPECT_TRUE(panel_->isVisible());
  EXPECT_EQ(recorder_.messages(),
            (std::vector<RecordedMessage>{{"Enter an integer between 0 and 2.", MessageIcon::Warning}}));

  // Choosing Auto replaces the invalid mode, so the next reading passes and the panel may close.
  Click(IDC_MODE_AUTO);
  QTest::keyClick(Control(IDC_MIRROR_X), Qt::Key_Enter);
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(panel_->result(), QDialog::Accepted);
}

TEST_F(LayoutTest, EnterOnAFocusedPushButtonPressesIt) {
  StartPanel();
  // Drops the frames sent during start-up, so the count below is that of the reset alone.
  controller_->ClearFrames();
  QTest::keyClick(Control(IDC_RESET), Qt::Key_Return);
  EXPECT_TRUE(panel_->isVisible());
  EXPECT_EQ(Frames().size(), 4u) << "query, X, Y and save";
}

TEST_F(LayoutTest, EscapeAndTheCloseBoxCloseWithoutReadingTheControls) {
  ControllerDescription description = FullController();
  // The invalid mode makes a reading visible: had either way of closing read the controls, a
  // warning would have been recorded.
  description.parameters.touchMode = 3;
  StartPanel(description);
  QTest::keyClick(Control(IDC_MIRROR_X), Qt::Key_Escape);
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(panel_->result(), QDialog::Rejected);

  // Escape has hidden the panel, so it is shown again to give close() something to close.
  panel_->show();
  panel_->close();
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_TRUE(recorder_.messages().empty());
  EXPECT_EQ(panel_->m_nTouchMode, 3) << "never read";
}

QStringList ActionTexts(const QMenu& menu) {
  QStringList texts;
  // Separators become "-", so comparing the lists checks their position as well.
  for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? "-" : action->text());
  return texts;
}

TEST_F(LayoutTest, InitialisationAddsTheAboutEntryToTheWindowMenu) {
  CreatePanel();
  // CreatePanel leaves out the initialisation, which lets the menu be compared before and after
  // it.
  EXPECT_EQ(ActionTexts(*panel_->windowMenu()), QStringList({"&Close", "&Undo last change"}));
  panel_->OnInitDialog();
  EXPECT_EQ(ActionTexts(*panel_->windowMenu()),
            QStringList({"&Close", "&Undo last change", "-", "&About Tactora..."}));
  // The entry carries the command number for which OnSysCommand opens the About box.
  EXPECT_EQ(panel_->windowMenu()->actions().last()->data().toUInt(), 0x0010u);

  QMenu menu;
  AppendAboutEntry(menu, QString());
  EXPECT_TRUE(menu.actions().isEmpty()) << "without its text, neither separator nor entry";
}

TEST_F(LayoutTest, RightClickAndTheMenuKeyOpenTheWindowMenu) {
  StartPanel();
  for (auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
    QWidget* shown = nullptr;
    // The check is queued before the event is sent, because an open menu runs its own event loop
    // inside sendEvent. The timer fires in that loop, notes the popup and closes it; without the
    // closing, sendEvent would not return.
    QTimer::singleShot(0, [&] {
      shown = QApplication::activePopupWidget();
      if (shown) shown->close();
    });
    QContextMenuEvent event(reason, QPoint(5, 5), panel_->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panel_.get(), &event);
    EXPECT_EQ(shown, panel_->windowMenu()) << reason;
  }
}

// Disabled controls take no context-menu events, and in the No device state most of the panel is
// disabled: the window menu still opens over every part of it.
TEST_F(LayoutTest, WindowMenuOpensOverEveryPartOfThePanelEnabledOrNot) {
  CreatePanel();
  // The controller goes before the initialisation runs, so the panel starts without a device and
  // disables its device controls itself.
  controller_->Unplug();
  panel_->OnInitDialog();
  ASSERT_EQ(EnabledDeviceControls(), std::vector<int>{});

  // No control reaches this point: the template's leftmost begins 21 units in and its topmost 15
  // units down.
  EXPECT_EQ(RightClickAt(QPoint(3, 3)), panel_->windowMenu()) << "the background";
  for (QWidget* control : ControlsTopFirst(*panel_)) {
    SCOPED_TRACE(control->objectName().isEmpty() ? Caption(control).toStdString()
                                                 : control->objectName().toStdString());
    // The middle of each control, and a corner, where a group box lies clear of what it frames.
    for (QPoint where : {control->geometry().center(), control->geometry().topLeft() + QPoint(1, 1)})
      EXPECT_EQ(RightClickAt(where), panel_->windowMenu()) << where.x() << "," << where.y();
  }
}

TEST_F(LayoutTest, GroupBoxTitlesSitOnTheFrameLine) {
  StartPanel();
  const DialogUnits units = DialogUnits::ForFont(panel_->font());
  const QImage image = panel_->grab().toImage();
  // Rows found in the image are compared with panel coordinates. On a display scaled by two, the
  // image would be twice as large and each row number doubled.
  ASSERT_EQ(image.size(), panel_->size()) << "one image pixel per panel pixel";
  int boxes = 0;
  for (const ControlCase& expected : PANEL_CONTROLS) {
    if (std::string(expected.className) != "QGroupBox") continue;
    SCOPED_TRACE(expected.caption);
    const auto groups = panel_->findChildren<QGroupBox*>();
    // Searching only among group boxes keeps the push button of the same caption out. The result
    // is an iterator to a pointer, so it must be checked against the end before it is dereferenced
    // twice.
    const auto box = std::find_if(groups.begin(), groups.end(),
                                  [&](const QGroupBox* group) { return group->title() == expected.caption; });
    ASSERT_NE(box, groups.end());
    // The template's rectangle begins at the top of the title; the frame runs through its middle.
    EXPECT_EQ(FrameLineY(image, **box),
              units.ToPixelsY(expected.dlu.y()) + (*box)->fontMetrics().height() / 2);
    ++boxes;
  }
  // Guards against a loop that skipped rows and so compared too little, or nothing.
  EXPECT_EQ(boxes, 5);
}

// What a screen reader announces for each control: its caption, and for the slider, which has
// none, the "Delay Time" label that stands beside it.
TEST_F(LayoutTest, ScreenReadersHearEveryCaption) {
  StartPanel();
  for (QWidget* control : ControlsTopFirst(*panel_)) {
    const int id = control->property("controlId").toInt();
    // The whole caption is expected, including the leading space of those such as " Mirror X".
    const QString expected = id == IDC_DELAY_SLIDER ? QStringLiteral("Delay Time") : Caption(control);
    if (expected.isEmpty() || id == IDC_DEVICE_INFO) continue;  // the device line shows data, not a caption
    SCOPED_TRACE(expected.toStdString());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), expected.toStdString());
  }
  QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(Slider());
  // The right name alone could have been set on the slider as plain text; the relation shows that
  // it is tied to the label widget itself.
  const auto labels = slider->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front().first->object(), Control(IDC_DELAY_LABEL)) << "the slider is labelled by it";
}

struct CommandCase {
  const char* name;
  unsigned command;
  bool opensAbout;
};

class SystemCommands : public PanelTest, public testing::WithParamInterface<CommandCase> {
 protected:
  // Sends one command to the panel and tells whether the About box came up, closing it again. The
  // box is modal and holds OnSysCommand until it is closed, so the timer that looks for it has to
  // be queued first.
  bool RunOpensAbout(unsigned command) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
      if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
        opened = true;
        about->reject();
      }
    });
    panel_->OnSysCommand(command, 0);
    // When no box opens, OnSysCommand returns before the timer has fired. Running it here keeps it
    // from firing later, when the local variable it refers to is gone, or from closing the box of
    // a later call.
    QCoreApplication::processEvents();
    return opened;
  }
};

TEST_P(SystemCommands, OnlyCommandsThatMaskToTheAboutCommandOpenTheAboutBox) {
  StartPanel();
  EXPECT_EQ(RunOpensAbout(GetParam().command), GetParam().opensAbout);
  EXPECT_TRUE(panel_->isVisible());
}

// The low four bits do not count: 0x0013 and 0x001F without them are both 0x0010, the About
// command. The higher bits do: 0xF010 stays 0xF010 and opens nothing.
INSTANTIATE_TEST_SUITE_P(Panel, SystemCommands,
                         testing::Values(CommandCase{"About", 0x0010u, true},
                                         CommandCase{"AboutWithLowBits3", 0x0013u, true},
                                         CommandCase{"AboutWithLowBitsF", 0x001Fu, true},
                                         CommandCase{"NextCommand", 0x0020u, false},
                                         CommandCase{"NoCommand", 0x0000u, false},
                                         CommandCase{"AboutWithHighBitsSet", 0xF010u, false}),
                         CaseName());

TEST_F(LayoutTest, CloseFromTheWindowMenuClosesThePanel) {
  StartPanel();
  // Relies on Close being the first entry, as the menu test above expects. It ends the panel with
  // the same result as Escape.
  panel_->windowMenu()->actions().first()->trigger();
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(panel_->result(), QDialog::Rejected);
}

TEST_F(LayoutTest, PanelCarriesTheProgramIconInEverySize) {
  StartPanel();
  const QList<QSize> sizes = panel_->windowIcon().availableSizes();
  // Asks only that these sizes are present, so an icon with further sizes passes too.
  for (int side : {16, 32, 48, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

}  // namespace
