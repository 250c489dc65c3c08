// Which monitor a calibration runs on, how its targets are turned, and what the user is asked
// first, over monitor layouts and the desktop's mappings.
#include "calibration/dialog/monitor_choice.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "ui/translation.h"

namespace {

// The monitors and mappings are namespace-scope constants that the case tables below copy while
// they are initialised. That runs from top to bottom within a source file, so they have to stay
// above the tables. LEFT is 1920 wide from x 0, so RIGHT at x 1920 adjoins it without gap or
// overlap.
const Monitor LEFT{"LEFT", 0, 0, 1920, 1080, 0, true};
const Monitor RIGHT{"RIGHT", 1920, 0, 1280, 1024, 0, false};
// The turned variants keep the name "RIGHT", so a mapping onto that name matches whichever one a
// layout holds. Their sizes are as turned: a quarter turn makes 1280 x 1024 into 1024 x 1280, a
// half turn leaves it.
const Monitor PORTRAIT{"RIGHT", 1920, 0, 1024, 1280, 90, false};
const Monitor UPSIDE_DOWN{"RIGHT", 1920, 0, 1280, 1024, 180, false};
const Monitor TURNED_RIGHT{"RIGHT", 1920, 0, 1024, 1280, 270, false};
const Monitor BELOW{"BELOW", 0, 1080, 1920, 1080, 0, false};

// `rotation` is the desktop's turn of the touches, given apart from the monitor's own, so a case
// can make the two agree or differ.
TouchScreenMapping Onto(const std::string& name, int rotation = 0) {
  return {MappedTo::OneMonitor, name, rotation, false, "X11"};
}
const TouchScreenMapping WHOLE_DESKTOP{MappedTo::WholeDesktop, {}, 0, false, "X11"};
const TouchScreenMapping UNKNOWN{};

// Leaves the list of calibrations at its default, which the on-top test relies on for its first,
// question-free step.
DesktopView View(std::vector<Monitor> monitors, TouchScreenMapping mapping) {
  DesktopView view;
  view.displayReached = true;
  view.monitors = std::move(monitors);
  view.mapping = std::move(mapping);
  return view;
}

struct ChoiceCase {
  std::string name;
  DesktopView desktop;
  // Empty when no monitor was asked for.
  std::string chosen;                  // --screen
  std::optional<std::string> monitor;  // none: shown by touch
};

// A chosen name wins only if a monitor in the layout has it: "HDMI-9" matches neither LEFT nor
// RIGHT, so the mapping's "RIGHT" is the answer. A mapped name is held to the same test, and
// "DP-3" leaves no answer.
const ChoiceCase CHOICES[] = {
    {"one_monitor_whatever_the_desktop_says", View({LEFT}, UNKNOWN), "", "LEFT"},
    {"the_desktops_monitor", View({LEFT, RIGHT}, Onto("RIGHT")), "", "RIGHT"},
    {"the_chosen_monitor_over_the_desktops", View({LEFT, RIGHT}, Onto("LEFT")), "RIGHT", "RIGHT"},
    {"whole_desktop_is_shown_by_touch", View({LEFT, RIGHT}, WHOLE_DESKTOP), "", std::nullopt},
    {"unknown_mapping_is_shown_by_touch", View({LEFT, RIGHT}, UNKNOWN), "", std::nullopt},
    {"a_chosen_name_no_monitor_has_counts_as_none", View({LEFT, RIGHT}, Onto("RIGHT")), "HDMI-9", "RIGHT"},
    {"a_mapped_monitor_that_is_gone_is_shown_by_touch", View({LEFT, RIGHT}, Onto("DP-3")), "", std::nullopt},
};

class TouchMonitor : public testing::TestWithParam<ChoiceCase> {};

TEST_P(TouchMonitor, IsTheChosenTheMappedOrTheOnlyOne) {
  EXPECT_EQ(TouchMonitorOf(GetParam().desktop, GetParam().chosen), GetParam().monitor);
}

// GoogleTest needs these names unique and made of letters, digits and underscores, so a new row's
// name must keep to that.
INSTANTIATE_TEST_SUITE_P(Layouts, TouchMonitor, testing::ValuesIn(CHOICES), CaseName());

struct TurnCase {
  std::string name;
  DesktopView desktop;
  Monitor touch;
  // The desktop's rotation where it is mapped onto this monitor, otherwise 0.
  int panelTurn;
  // True when the turn left over is a quarter turn. Monitor 90 less panel turn 0 leaves 90 and
  // swaps; 180 less 0, or 270 less 90, leaves 180 and does not.
  bool swapsAxes;
  const char* logSays;
};

const TurnCase TURNS[] = {
    {"upright", View({LEFT, RIGHT}, Onto("RIGHT")), RIGHT, 0, false, "no turn"},
    {"the_desktop_turns_with_the_monitor", View({LEFT, PORTRAIT}, Onto("RIGHT", 90)), PORTRAIT, 90, false,
     "turned back into the panel's own orientation"},
    {"the_desktop_leaves_the_turn_to_the_solve", View({LEFT, PORTRAIT}, Onto("RIGHT")), PORTRAIT, 0, true,
     "the solve takes up the monitor's turn, with the axes swapped"},
    {"a_half_turn_left_to_the_solve_keeps_the_axes", View({LEFT, UPSIDE_DOWN}, Onto("RIGHT")), UPSIDE_DOWN, 0,
     false, "the solve takes up the monitor's turn"},
    // The desktop turns the touches otherwise than the monitor: the solve takes up the half turn left.
    {"the_desktop_turns_the_other_way", View({LEFT, TURNED_RIGHT}, Onto("RIGHT", 90)), TURNED_RIGHT, 90,
     false, "turned back"},
    // Turned onto another monitor, the desktop's turn is not this panel's.
    {"a_turn_onto_another_monitor_is_not_taken", View({LEFT, PORTRAIT}, Onto("LEFT", 90)), PORTRAIT, 0, true,
     "the solve takes up"},
};

class TargetTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(TargetTurn, IsTheDesktopsWhenItPutsTheTouchesOnThePanel) {
  const TurnCase& c = GetParam();
  EXPECT_EQ(PanelTurnOf(c.desktop, c.touch), c.panelTurn);
  EXPECT_EQ(SolveSwapsAxes(c.desktop, c.touch), c.swapsAxes);
  const std::string line = TurnLogLine(c.desktop, c.touch);
  EXPECT_NE(line.find(c.logSays), std::string::npos) << line;
  // Holds for every row because each touch monitor in TURNS is named "RIGHT"; a row with another
  // name would fail here.
  EXPECT_NE(line.find("\"RIGHT\""), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Turns, TargetTurn, testing::ValuesIn(TURNS), CaseName());

struct QuestionCase {
  std::string name;
  DesktopView desktop;
  const char* asks;  // null: nothing to ask
};

// Each layout includes RIGHT, since the test always asks on behalf of that monitor.
const QuestionCase QUESTIONS[] = {
    {"whole_desktop_over_two", View({LEFT, RIGHT}, WHOLE_DESKTOP), "over both monitors"},
    {"whole_desktop_over_three", View({LEFT, RIGHT, BELOW}, WHOLE_DESKTOP), "over all 3 monitors"},
    {"another_monitor", View({LEFT, RIGHT}, Onto("LEFT")), "on \"LEFT\", not on \"RIGHT\""},
    {"the_touch_monitor", View({LEFT, RIGHT}, Onto("RIGHT")), nullptr},
    {"not_known", View({LEFT, RIGHT}, UNKNOWN), nullptr},
    // With one monitor the whole desktop is that monitor.
    {"whole_desktop_of_one", View({RIGHT}, WHOLE_DESKTOP), nullptr},
};

class MappingAsked : public testing::TestWithParam<QuestionCase> {};

TEST_P(MappingAsked, OnlyWhenTheTouchesLandElsewhere) {
  const std::optional<std::string> question = MappingQuestion(GetParam().desktop, RIGHT);
  // The rows with nothing to ask must leave here, as the checks below dereference the question.
  // Should one come anyway, value_or puts its text in the failure message.
  if (!GetParam().asks) {
    EXPECT_EQ(question, std::nullopt) << question.value_or("");
    return;
  }
  ASSERT_TRUE(question);
  EXPECT_NE(question->find(GetParam().asks), std::string::npos) << *question;
  // The offer names the touch monitor, whatever the touches are mapped to now.
  EXPECT_NE(question->find("Map the touch screen to \"RIGHT\""), std::string::npos) << *question;
}

INSTANTIATE_TEST_SUITE_P(Mappings, MappingAsked, testing::ValuesIn(QUESTIONS), CaseName());

TEST(UnknownMonitor, SaysWhereTheCalibrationRunsInstead) {
  EXPECT_EQ(
      UnknownMonitorMessage("HDMI-9", "RIGHT"),
      "There is no monitor named \"HDMI-9\". The calibration runs on \"RIGHT\", where the desktop puts the "
      "touches.");
  EXPECT_EQ(UnknownMonitorMessage("HDMI-9", std::nullopt),
            "There is no monitor named \"HDMI-9\". Touch the screen you want to calibrate.");
}

TEST(CalibrationOnTop, IsNamedWithWhereItWasReadOnlyWhenThereIsOne) {
  DesktopView desktop = View({LEFT, RIGHT}, Onto("RIGHT"));
  EXPECT_EQ(CalibrationOnTopQuestion(desktop), std::nullopt);

  // The flag is enough by itself, with no matrix listed; the "X11" in the question is the source
  // that Onto filled in.
  desktop.mapping.calibratesWithin = true;
  std::optional<std::string> question = CalibrationOnTopQuestion(desktop);
  ASSERT_TRUE(question);
  EXPECT_NE(question->find("calibration of its own (X11)"), std::string::npos) << *question;
  EXPECT_NE(question->find("Reset"), std::string::npos) << *question;

  // Each matrix that calibrates is named by what holds it.
  desktop.mapping.calibratesWithin = false;
  // With the flag cleared, the matrices alone must raise the question. Both hold the same 1.1
  // scale and -0.05 offset, one as six values and one with the third row 0 0 1 written out.
  desktop.calibrations = {{"/dev/input/event7", "LIBINPUT_CALIBRATION_MATRIX", "1.1 0 -0.05 0 1 0", {}},
                          {"Tactora Touch", "libinput Calibration Matrix", "1.1 0 -0.05 0 1 0 0 0 1", {}}};
  question = CalibrationOnTopQuestion(desktop);
  ASSERT_TRUE(question);
  EXPECT_NE(question->find("(LIBINPUT_CALIBRATION_MATRIX, libinput Calibration Matrix)"), std::string::npos)
      << *question;
}

// The questions speak the windows' language, with the monitors' names where the format puts them,
// a name said twice included.
class MonitorQuestionsInFrench : public testing::Test {
 protected:
  // Comparing the returned language stops the test here if French was not what got installed.
  // TearDown still runs after such a failure.
  void SetUp() override { ASSERT_EQ(InstallTranslation(QLocale(QStringLiteral("fr"))), "fr"); }
  void TearDown() override { RemoveTranslations(); }
};

TEST_F(MonitorQuestionsInFrench, NameTheMonitorsWhereTheTranslationPutsThem) {
  const std::optional<std::string> question = MappingQuestion(View({LEFT, RIGHT}, Onto("LEFT")), RIGHT);
  ASSERT_TRUE(question);
  // The question is composed in English first, and only that text and the formats are passed on,
  // so both names have to be recovered from the sentence. "RIGHT" must land in two places, "LEFT"
  // in one.
  EXPECT_EQ(TranslatedMessage(*question, MONITOR_MESSAGE_FORMATS).toStdString(),
            "Le bureau place les touchers de l'écran tactile sur \"LEFT\", pas sur \"RIGHT\" où se fait la "
            "calibration.\n\nAssocier l'écran tactile à \"RIGHT\" avant la calibration ?");
  EXPECT_EQ(
      TranslatedMessage(UnknownMonitorMessage("HDMI-9", std::nullopt), MONITOR_MESSAGE_FORMATS).toStdString(),
      "Il n'y a aucun moniteur nommé \"HDMI-9\". Touchez l'écran à calibrer.");
}

}  // namespace
