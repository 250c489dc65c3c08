// The settings kept before each change: ten per controller, a file per controller, a block equal
// to the newest not kept twice, a file that is not a history refused and left alone, and a folder
// that cannot be written said in words.
#include "history/setting_history.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/case_name.h"

namespace {

using namespace std::chrono_literals;

// Runs SettingHistory against real files in a scratch folder that is emptied before each test and
// removed after it. BlockWithScale gives blocks that differ in one value alone, so a number such
// as 3 identifies one kept setting. The fixture hands the history a stepping clock, which makes
// the stored times predictable. Keep and DropNewest answer nullopt on success and a sentence on
// failure, while Read answers either the list, oldest first, or the sentence. The last tests check
// how UserHistoryFolder picks a folder from environment variables.
ParameterBlock BlockWithScale(std::uint16_t scale) {
  return {scale, 0, 0, 0, DEFAULT_AXIS_SCALE, 0, 0, TOUCH_MODE_TOUCH_SCREEN, 110};
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingHistoryTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The name of a parameterised test holds a slash, as in IsRefusedByNameAndLeftAsItWas/NotJson.
    // Left in, it would put a folder inside a folder, and TearDown would remove only the inner
    // one.
    std::replace(name.begin(), name.end(), '/', '-');
    scratch_ = std::filesystem::path(testing::TempDir()) / ("setting-history-" + name);
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
  }
  void TearDown() override { std::filesystem::remove_all(scratch_); }

  // A second passes between two changes.
  SettingHistory History(const std::filesystem::path& folder) {
    // ticks_ is read before it is raised, so the first call gives start_ itself and the third
    // gives two seconds later. The lambda holds this, so a history must not be used after its
    // fixture is gone.
    return SettingHistory(folder, [this] { return start_ + 1s * ticks_++; });
  }
  std::vector<KeptSetting> Kept(const SettingHistory& history, const std::string& serial) {
    auto read = history.Read(serial);
    // The streamed std::get runs only if the expectation fails, so a good read does not throw
    // here. A bad read marks the test failed and yields an empty list.
    EXPECT_TRUE(std::holds_alternative<std::vector<KeptSetting>>(read)) << std::get<std::string>(read);
    return std::holds_alternative<std::vector<KeptSetting>>(read) ? std::get<std::vector<KeptSetting>>(read)
                                                                  : std::vector<KeptSetting>{};
  }

  std::filesystem::path scratch_;
  // 2026-12-16 17:20:00 UTC
  std::chrono::system_clock::time_point start_ = std::chrono::system_clock::from_time_t(1797441600);
  int ticks_ = 0;
};

TEST_F(SettingHistoryTest, KeepsTheLastTenOfAController) {
  const SettingHistory history = History(scratch_ / "tactora");
  // Twelve settings go in, stamped :00 to :11. With room for ten, scales 1 and 2 fall off the
  // front, which leaves 3 (stamped :02) to 12 (stamped :11). The stamps also show that Keep reads
  // the clock once per call.
  for (std::uint16_t scale = 1; scale <= 12; ++scale)
    ASSERT_EQ(history.Keep("TC-1", BlockWithScale(scale)), std::nullopt);
  const std::vector<KeptSetting> kept = Kept(history, "TC-1");
  ASSERT_EQ(kept.size(), KEPT_PER_CONTROLLER);
  EXPECT_EQ(kept.front().block, BlockWithScale(3)) << "the two oldest went";
  EXPECT_EQ(kept.back().block, BlockWithScale(12));
  EXPECT_EQ(kept.front().time, "2026-12-16T17:20:02Z");
  EXPECT_EQ(kept.back().time, "2026-12-16T17:20:11Z");
  EXPECT_EQ(kept.back().serial, "TC-1");
}

TEST_F(SettingHistoryTest, EachControllerHasItsOwn) {
  const SettingHistory history = History(scratch_ / "tactora");
  ASSERT_EQ(history.Keep("TC-1", BlockWithScale(1)), std::nullopt);
  ASSERT_EQ(history.Keep("TC-2", BlockWithScale(2)), std::nullopt);
  ASSERT_EQ(history.Keep("", BlockWithScale(3)), std::nullopt) << "no serial number is a controller too";
  EXPECT_EQ(Kept(history, "TC-1").back().block, BlockWithScale(1));
  EXPECT_EQ(Kept(history, "TC-2").back().block, BlockWithScale(2));
  EXPECT_EQ(Kept(history, "").back().block, BlockWithScale(3));
  // A controller with nothing kept is answered with an empty list, not with a problem.
  EXPECT_TRUE(Kept(history, "TC-3").empty());
  EXPECT_NE(history.FileOf("TC-1"), history.FileOf("TC-2"));
}

TEST_F(SettingHistoryTest, NoSerialNumberNamesAFileOutsideTheFolder) {
  const SettingHistory history = History(scratch_ / "tactora");
  for (const std::string serial : {"../../etc/passwd", "/", ".", "..", "a b", "TC_2F"}) {
    const std::filesystem::path file = *history.FileOf(serial);
    // The parent must be exactly the history folder, which rules out both climbing out with ".."
    // and going deeper with a slash.
    EXPECT_EQ(file.parent_path(), scratch_ / "tactora") << serial;
    EXPECT_EQ(file.filename().string().find('/'), std::string::npos) << serial;
  }
  // If a serial that already spells an escape came out unchanged, it could share a file with the
  // serial whose slash was escaped, and two controllers would mix their histories.
  EXPECT_NE(history.FileOf("/"), history.FileOf("_2F")) << "the escape cannot be typed in";
}

TEST_F(SettingHistoryTest, ASettingEqualToTheNewestIsNotKeptTwice) {
  const SettingHistory history = History(scratch_ / "tactora");
  ASSERT_EQ(history.Keep("TC-1", BlockWithScale(1)), std::nullopt);
  ASSERT_EQ(history.Keep("TC-1", BlockWithScale(2)), std::nullopt);
  // The repeat is skipped without a problem: Keep still answers nullopt. The block alone decides,
  // since the stepping clock would give the repeat a different time.
  ASSERT_EQ(history.Keep("TC-1", BlockWithScale(2)), std::nullopt);
  EXPECT_EQ(Kept(history, "TC-1").size(), 2u);
}

TEST_F(SettingHistoryTest, TheNewestLeaveIt) {
  const SettingHistory history = History(scratch_ / "tactora");
  for (std::uint16_t scale = 1; scale <= 3; ++scale)
    ASSERT_EQ(history.Keep("TC-1", BlockWithScale(scale)), std::nullopt);
  // Dropping counts from the newest end: of 1, 2 and 3, two go and 1 stays. Asking below for 5
  // when one is left is no error either; it empties the list.
  ASSERT_EQ(history.DropNewest("TC-1", 2), std::nullopt);
  ASSERT_EQ(Kept(history, "TC-1").size(), 1u);
  EXPECT_EQ(Kept(history, "TC-1").back().block, BlockWithScale(1));
  ASSERT_EQ(history.DropNewest("TC-1", 5), std::nullopt);
  EXPECT_TRUE(Kept(history, "TC-1").empty());
}

// POSIX modes; on Windows the folder inherits the profile's access.
#ifndef _WIN32
TEST_F(SettingHistoryTest, TheFolderIsMadeForTheUserAlone) {
  const SettingHistory history = History(scratch_ / "state" / "tactora");
  ASSERT_EQ(history.Keep("TC-1", BlockWithScale(1)), std::nullopt);
  const auto permissions = std::filesystem::status(scratch_ / "state" / "tactora").permissions();
  // Masking keeps the group and others bits, so one of them being set fails the test; the owner's
  // bits are not looked at.
  EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

#endif

struct BadFileCase {
  const char* name;
  std::string contents;
  std::string says;  // part of the reason given
};

class FileThatIsNoHistory : public SettingHistoryTest, public testing::WithParamInterface<BadFileCase> {};

// A complete entry. Placed ahead of a broken one, it shows that the refusal counts entries from 1
// and names the bad one as "kept setting 2".
const std::string ENTRY =
    R"({"time": "2026-12-16T17:20:00Z", "serial": "TC-1", "touch_mode": 1, "right_click_code": 0,
        "swap_xy": 0, "x": {"scale": 2048, "offset": 0, "mirror": 0},
        "y": {"scale": 2048, "offset": 0, "mirror": 0}})";

TEST_P(FileThatIsNoHistory, IsRefusedByNameAndLeftAsItWas) {
  const SettingHistory history = History(scratch_);
  const std::filesystem::path file = *history.FileOf("TC-1");
  // The temporary stream closes at the end of this statement, so the contents are written out
  // before Read opens the file. The history sits in scratch_ itself, which SetUp has made, because
  // a stream does not create folders.
  std::ofstream(file) << GetParam().contents;

  const auto read = history.Read("TC-1");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  const std::string& why = std::get<std::string>(read);
  EXPECT_NE(why.find(file.string()), std::string::npos) << why;
  EXPECT_NE(why.find(GetParam().says), std::string::npos) << why;
  EXPECT_NE(why.find("move it away"), std::string::npos) << why;

  const std::optional<std::string> kept = history.Keep("TC-1", BlockWithScale(1));
  ASSERT_TRUE(kept.has_value()) << "a change must not write over it";
  // Keep meets the same problem as Read and passes on the same sentence, so the person is told the
  // same thing whichever call came first.
  EXPECT_EQ(*kept, why);
  EXPECT_EQ(Contents(file), GetParam().contents);
}

// The two number cases sit just outside their ranges: 256 is one above 255, and -1 is one below 0.
// Cut down to 8 and 16 bits they would become 0 and 65535, both acceptable values, so the range
// has to be checked before the number is narrowed.
INSTANTIATE_TEST_SUITE_P(
    History, FileThatIsNoHistory,
    testing::Values(
        BadFileCase{"NotJson", "{\"format\": \"tactora-history/1\", ", "it is not JSON"},
        BadFileCase{"Empty", "", "it is not JSON"},
        BadFileCase{"ABackup", R"({"format": "tactora-settings/1", "serial": "TC-1"})", "its format is not"},
        BadFileCase{"AnotherControllers", R"({"format": "tactora-history/1", "serial": "TC-2", "kept": []})",
                    "controller with serial number \"TC-2\""},
        BadFileCase{"KeptIsNoList", R"({"format": "tactora-history/1", "serial": "TC-1", "kept": {}})",
                    "\"kept\" is not a list"},
        BadFileCase{"AnEntryWithoutItsY",
                    R"({"format": "tactora-history/1", "serial": "TC-1", "kept": [)" + ENTRY + "," +
                        R"({"time": "x", "serial": "TC-1", "touch_mode": 1, "right_click_code": 0,
                            "swap_xy": 0, "x": {"scale": 1, "offset": 0, "mirror": 0}}]})",
                    "kept setting 2 has no \"y\""},
        BadFileCase{
            "AWordTooLarge",
            R"({"format": "tactora-history/1", "serial": "TC-1", "kept": [{"time": "x", "serial": "TC-1",
                        "touch_mode": 1, "right_click_code": 256, "swap_xy": 0,
                        "x": {"scale": 1, "offset": 0, "mirror": 0},
                        "y": {"scale": 1, "offset": 0, "mirror": 0}}]})",
            "\"right_click_code\" is not a whole number from 0 to 255"},
        BadFileCase{
            "ANegativeWord",
            R"({"format": "tactora-history/1", "serial": "TC-1", "kept": [{"time": "x", "serial": "TC-1",
                        "touch_mode": 1, "right_click_code": 0, "swap_xy": 0,
                        "x": {"scale": -1, "offset": 0, "mirror": 0},
                        "y": {"scale": 1, "offset": 0, "mirror": 0}}]})",
            "x's \"scale\" is not a whole number from 0 to 65535"}),
    CaseName());

TEST_F(SettingHistoryTest, AHistoryFileThatIsADirectoryIsRefused) {
  const SettingHistory history = History(scratch_);
  // A directory stands where the file belongs. Read must tell this from a missing file, which
  // counts as an empty history.
  std::filesystem::create_directories(*history.FileOf("TC-1"));
  const auto read = history.Read("TC-1");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_NE(std::get<std::string>(read).find("is a directory"), std::string::npos);
}

// Root may write into a read-only folder, but nobody makes a folder below a regular file.
TEST_F(SettingHistoryTest, AFolderThatCannotBeMadeIsSaid) {
  std::ofstream(scratch_ / "file") << "x";
  const SettingHistory history = History(scratch_ / "file" / "tactora");
  const std::optional<std::string> problem = history.Keep("TC-1", BlockWithScale(1));
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("cannot make the folder " + (scratch_ / "file" / "tactora").string()),
            std::string::npos)
      << *problem;
}

#ifndef _WIN32
// A full disk, as a file-size limit makes it: the keeping fails, says why, and the history that
// was there stays whole.
TEST_F(SettingHistoryTest, AHistoryThatCannotGrowStaysAsItWas) {
  const SettingHistory history = History(scratch_ / "tactora");
  ASSERT_EQ(history.Keep("TC-1", BlockWithScale(1)), std::nullopt);
  const std::string before = Contents(*history.FileOf("TC-1"));
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  rlimit small = limit;
  // The limit is the size of the history with one entry, so the longer text with two cannot be
  // written whole. Only the soft limit is lowered, which lets the process raise it again without
  // privilege.
  small.rlim_cur = before.size();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::optional<std::string> problem = history.Keep("TC-1", BlockWithScale(2));
  // The limit holds for the whole process, so it goes back before the result is looked at. A
  // failed assertion returns at once and would otherwise leave later tests under the small limit.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem, "cannot write the history " + history.FileOf("TC-1")->string() + ": File too large");
  EXPECT_EQ(Contents(*history.FileOf("TC-1")), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_ / "tactora"), {}), 1)
      << "nothing left beside it";
}

#endif

TEST_F(SettingHistoryTest, WithoutAFolderNothingIsKeptAndThatIsSaid) {
  const SettingHistory history(std::nullopt);
  const std::optional<std::string> problem = history.Keep("TC-1", BlockWithScale(1));
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("XDG_STATE_HOME"), std::string::npos);
  // Reading without a folder is no problem, unlike keeping: it gives an empty list.
  EXPECT_TRUE(Kept(history, "TC-1").empty());
}

// The base directory rules, with POSIX paths: tactoractl.exe keeps its history in LOCALAPPDATA.
#ifndef _WIN32
struct FolderCase {
  const char* name;
  std::map<std::string, std::string> variables;
  std::optional<std::filesystem::path> folder;
};

class UserFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(UserFolder, FollowsTheBaseDirectoryRules) {
  // Takes the place of the environment: a name absent from the map gives nullopt, one set to
  // nothing gives an empty string. EmptyStateHomeIsIgnored needs that difference, or it would
  // merely repeat the Home case.
  const auto variable = [](const std::string& name) -> std::optional<std::string> {
    const auto found = GetParam().variables.find(name);
    if (found == GetParam().variables.end()) return std::nullopt;
    return found->second;
  };
  EXPECT_EQ(UserHistoryFolder(variable), GetParam().folder);
}

// An absolute XDG_STATE_HOME wins over HOME. An empty or relative one, such as "s", is passed over
// for HOME, and a relative HOME leaves no folder at all.
INSTANTIATE_TEST_SUITE_P(
    History, UserFolder,
    testing::Values(FolderCase{"StateHome", {{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/s/tactora"},
                    FolderCase{"Home", {{"HOME", "/h"}}, "/h/.local/state/tactora"},
                    FolderCase{"RelativeStateHomeIsIgnored",
                               {{"XDG_STATE_HOME", "s"}, {"HOME", "/h"}},
                               "/h/.local/state/tactora"},
                    FolderCase{"EmptyStateHomeIsIgnored",
                               {{"XDG_STATE_HOME", ""}, {"HOME", "/h"}},
                               "/h/.local/state/tactora"},
                    FolderCase{"Neither", {}, std::nullopt},
                    FolderCase{"RelativeHome", {{"HOME", "h"}}, std::nullopt}),
    CaseName());

#endif

}  // namespace
