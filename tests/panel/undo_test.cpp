// What the panel keeps before Reset replaces the saved setting, and the window menu's "Undo last
// change": what it shows, that it asks once, and what it says when there is nothing to undo, the
// history is not one, or it cannot be written.
#include <QAction>
#include <QMenu>
#include <fstream>

#include "history/setting_history.h"
#include "tests/panel/panel_fixture.h"

namespace {

// A calibration of its own, so that Reset changes it.
constexpr ParameterBlock CALIBRATED = {2457, 0xFB50, 1, 0, 2100, 300, 0, TOUCH_MODE_TOUCH_SCREEN, 0};
// The panel files the history under the controller's serial number, so this has to match what the
// simulated controller reports, or Kept() would look up another controller's entries.
constexpr char SERIAL[] = "TC-4070-000123";

class UndoTest : public PanelTest {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // A slash would split the name into nested folders.
    std::replace(name.begin(), name.end(), '/', '-');
    scratch_ = std::filesystem::path(testing::TempDir()) / ("panel-undo-" + name);
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    // The lambda reads answer_ when the question is asked, so a test can still change it after
    // SetUp. It holds this fixture, which is why TearDown puts the previous function back.
    previous_ = ReplaceQuestionBoxFunction([this](QWidget*, const QString& text) {
      questions_.push_back(text);
      return answer_;
    });
    ControllerDescription description = FullController();
    description.parameters = CALIBRATED;
    StartPanel(description);
    UseHistoryIn(scratch_ / "tactora");
  }
  void TearDown() override {
    ReplaceQuestionBoxFunction(previous_);
    std::filesystem::remove_all(scratch_);
  }

  // The test and the panel share one folder, so Kept() sees what the panel wrote. A test may call
  // this again to move both elsewhere.
  void UseHistoryIn(const std::filesystem::path& folder) {
    history_ = SettingHistory(folder);
    panel_->SetHistory(*history_);
  }
  // A history that cannot be read comes back as an empty list here, just like one without entries.
  std::vector<KeptSetting> Kept() const {
    const auto read = history_->Read(SERIAL);
    return std::holds_alternative<std::vector<KeptSetting>>(read) ? std::get<std::vector<KeptSetting>>(read)
                                                                  : std::vector<KeptSetting>{};
  }
  // Finds the entry by its exact text, ampersand included, and fails the test if the menu has
  // none.
  void ChooseUndo() {
    for (QAction* action : panel_->windowMenu()->actions())
      if (action->text() == "&Undo last change") return action->trigger();
    FAIL() << "no Undo last change in the window menu";
  }
  std::string Said() const { return recorder_.messages().empty() ? "" : recorder_.messages().back().text; }

  std::filesystem::path scratch_;
  std::optional<SettingHistory> history_;
  QuestionBoxFunction previous_;
  std::vector<QString> questions_;
  bool answer_ = true;
};

TEST_F(UndoTest, ResetKeepsTheCalibrationItReplaces) {
  Click(IDC_RESET);
  ASSERT_EQ(Kept().size(), 1u);
  EXPECT_EQ(Kept().back().block, CALIBRATED);
  EXPECT_EQ(Kept().back().serial, SERIAL);
  EXPECT_EQ(controller_->saved().xScale, DEFAULT_AXIS_SCALE);
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(UndoTest, UndoShowsWhatItPutsBackAsksOnceAndPutsItBack) {
  Click(IDC_RESET);
  // Drops the frames Reset sent, so that frames[0] below is the first one Undo sends.
  controller_->ClearFrames();
  ChooseUndo();
  ASSERT_EQ(questions_.size(), 1u);
  const QString& question = questions_.front();
  EXPECT_TRUE(question.startsWith("Undo the last change?\n\nThis puts back the setting kept at "))
      << question.toStdString();
  // Each line runs from what the controller holds now to what was kept: Reset left x.scale at
  // 2048, and CALIBRATED has 2457.
  EXPECT_TRUE(question.contains("\nx.scale: 2048 \u2192 2457")) << question.toStdString();
  EXPECT_TRUE(question.contains("\ny.offset: 0 \u2192 300")) << question.toStdString();
  EXPECT_FALSE(question.contains("touch_mode")) << "only what changes";
  EXPECT_EQ(controller_->saved(), CALIBRATED);
  // Undo uses up the entry and does not keep the reset setting in its place.
  EXPECT_TRUE(Kept().empty());
  EXPECT_TRUE(recorder_.messages().empty());
  const std::vector<std::string> frames = Frames();
  // Two queries, at least one frame that sets something, the save and the closing query make five.
  // Stopping here also keeps the indexes below in range.
  ASSERT_GE(frames.size(), 5u);
  EXPECT_EQ(frames[0], QUERY) << "what it would put back";
  EXPECT_EQ(frames[1], QUERY) << "once more after the question, under the controller's lock";
  EXPECT_EQ(frames[frames.size() - 2], SAVE);
  EXPECT_EQ(frames.back(), QUERY) << "the panel shows what the controller holds now";
}

TEST_F(UndoTest, NoSendsNothing) {
  Click(IDC_RESET);
  controller_->ClearFrames();
  answer_ = false;
  ChooseUndo();
  EXPECT_EQ(questions_.size(), 1u);
  // The one query is for the text of the question; the second query and the writes come only after
  // a Yes.
  EXPECT_EQ(Frames(), std::vector<std::string>{QUERY});
  // The entry stays, so the change can still be undone later.
  EXPECT_EQ(Kept().size(), 1u);
}

TEST_F(UndoTest, NothingToUndoIsSaidWithoutAQuestion) {
  ChooseUndo();
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(Said(), "Nothing to undo: no setting of this controller was kept.");
}

TEST_F(UndoTest, AnotherControllersHistoryIsNotOffered) {
  // Keep returns an error or nothing, so nullopt means the entry was written, under a serial that
  // is not this controller's.
  ASSERT_EQ(history_->Keep("TC-4070-999999", FullController().parameters), std::nullopt);
  ChooseUndo();
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(Said(), "Nothing to undo: no setting of this controller was kept.");
}

TEST_F(UndoTest, AHistoryThatIsNotOneIsNamedAndLeftAlone) {
  std::filesystem::create_directories(scratch_ / "tactora");
  const std::filesystem::path file = *history_->FileOf(SERIAL);
  // Valid JSON, but without a format. The temporary stream closes at the end of the statement, so
  // the text is in the file before Undo reads it.
  std::ofstream(file) << "[]";
  ChooseUndo();
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(Said(), "The history " + file.string() +
                        " is not one Tactora wrote: its format is not \"tactora-history/1\"; move it "
                        "away, and the next change starts a new one.");
}

// Root writes into a read-only folder all the same, but nobody makes a folder below a regular file.
TEST_F(UndoTest, ResetGoesOnWhenTheHistoryCannotBeWrittenAndSaysSo) {
  std::ofstream(scratch_ / "file") << "x";
  UseHistoryIn(scratch_ / "file" / "tactora");
  Click(IDC_RESET);
  // Failing to keep the old setting costs only the undo; the reset itself still reaches the
  // controller.
  EXPECT_EQ(controller_->saved().xScale, DEFAULT_AXIS_SCALE);
  ASSERT_EQ(recorder_.messages().size(), 1u);
  EXPECT_EQ(recorder_.messages().front().icon, MessageIcon::Warning);
  EXPECT_TRUE(
      Said().starts_with("The setting before this change was not kept, so it cannot be undone: cannot make "
                         "the folder "))
      << Said();
}

TEST_F(UndoTest, TheEntryIsInTheWindowMenu) {
  QStringList texts;
  for (const QAction* action : panel_->windowMenu()->actions())
    texts << (action->isSeparator() ? "-" : action->text());
  // Compares the whole list, so an entry added, moved or renamed fails here.
  EXPECT_EQ(texts, QStringList({"&Close", "&Undo last change", "-", "&About Tactora..."}));
}

}  // namespace
