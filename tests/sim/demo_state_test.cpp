// The demo controller's non-volatile memory in a file: loaded at start, replaced whole at every
// save, and a file that cannot serve refused with its name and the reason, leaving the controller
// as it was.
#include "sim/demo_state.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "sim/demo.h"
#include "sim/fake_clock.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::chrono_literals;

// Words no setting sends, so that nothing is lost on the way through the file.
constexpr ParameterBlock UNUSUAL = {0x0800, 0xFFF0, 0x0100, 2, 2457, 300, 1, 0x0102, 51};

class DemoStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per test, named after it: ctest runs them side by side.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    directory_ = std::filesystem::path(testing::TempDir()) / ("demo-state-" + name);
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    file_ = directory_ / "state.json";
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::shared_ptr<SimController> NewController() {
    return std::make_shared<SimController>(DemoControllerDescription(), clock_);
  }
  std::optional<DemoStateError> Keep(SimController& controller) {
    return KeepRetainedSettingIn(controller, file_,
                                 [this](const DemoStateError& e) { saveFailures_.push_back(e); });
  }
  static void Save(SimController& controller) {
    const ReportBuffer save = BuildCommandPacket(CMD_SAVE_PARAMETERS);
    ASSERT_EQ(controller.Open()->Write({save.data(), 8}, 1000ms).status, TransferStatus::Completed);
  }
  void Write(const std::string& text) { std::ofstream(file_) << text; }

  FakeClock clock_;
  std::filesystem::path directory_, file_;
  std::vector<DemoStateError> saveFailures_;
};

TEST_F(DemoStateTest, ASavedSettingIsThereForTheNextController) {
  const std::shared_ptr<SimController> first = NewController();
  ASSERT_EQ(Keep(*first), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(file_)) << "nothing is written before a save";
  first->SetParameters(UNUSUAL);
  Save(*first);

  const std::shared_ptr<SimController> next = NewController();
  ASSERT_EQ(Keep(*next), std::nullopt);
  EXPECT_TRUE(next->saved() == UNUSUAL);
  EXPECT_TRUE(next->current() == UNUSUAL);
  EXPECT_TRUE(saveFailures_.empty());
  // Renamed into place: no temporary file stays beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_), {}), 1);
}

TEST_F(DemoStateTest, OnlyASaveReachesTheFile) {
  const std::shared_ptr<SimController> controller = NewController();
  ASSERT_EQ(Keep(*controller), std::nullopt);
  Save(*controller);
  const ReportBuffer swap = BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1);
  ASSERT_EQ(controller->Open()->Write(swap, 1000ms).status, TransferStatus::Completed);

  const std::shared_ptr<SimController> next = NewController();
  ASSERT_EQ(Keep(*next), std::nullopt);
  EXPECT_EQ(next->saved().swapXY, 0);
}

TEST_F(DemoStateTest, ASaveThatCannotBeWrittenIsReportedWithTheFilesName) {
  file_ = directory_ / "no-such-folder" / "state.json";
  const std::shared_ptr<SimController> controller = NewController();
  ASSERT_EQ(Keep(*controller), std::nullopt);  // missing: the controller starts from the demo setting
  Save(*controller);
  ASSERT_EQ(saveFailures_.size(), 1u);
  EXPECT_EQ(saveFailures_[0].kind, DemoStateError::Kind::IoFailed);
  EXPECT_NE(saveFailures_[0].message.find(file_.string()), std::string::npos) << saveFailures_[0].message;
}

struct NotAFileCase {
  const char* name;
  std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
  std::string said;
};

class NotAFile : public DemoStateTest, public testing::WithParamInterface<NotAFileCase> {};

// Refused before anything is read from it: a FIFO without a writer would block, a device may never
// end.
TEST_P(NotAFile, IsRefusedAsNoInput) {
  file_ = GetParam().make(directory_);
  const std::shared_ptr<SimController> controller = NewController();
  const std::optional<DemoStateError> error = Keep(*controller);
  ASSERT_NE(error, std::nullopt);
  EXPECT_EQ(error->kind, DemoStateError::Kind::NotAFile);
  EXPECT_EQ(error->exitStatus(), 66);
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary string.
  std::string said = file_.string();
  said += "\" " + GetParam().said;
  EXPECT_NE(error->message.find(said), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(Sim, NotAFile,
                         testing::Values(
                             NotAFileCase {
                               "AFolder",
                                   [](const std::filesystem::path& folder) {
                                     std::filesystem::create_directory(folder / "state.json");
                                     return folder / "state.json";
                                   },
                                   "is a directory, not a regular file"
                             }
#ifndef _WIN32
                             // FIFOs and device nodes are POSIX's; Windows has neither in its file system.
                             ,
                             NotAFileCase{"AFifo",
                                          [](const std::filesystem::path& folder) {
                                            EXPECT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
                                            return folder / "fifo";
                                          },
                                          "is a FIFO, not a regular file"},
                             NotAFileCase{"ADevice", [](const std::filesystem::path&) { return "/dev/zero"; },
                                          "is a character device, not a regular file"}
#endif
                             ),
                         CaseName());

struct CorruptCase {
  const char* name;
  std::string text;
};

class CorruptStateFiles : public DemoStateTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStateFiles, AreRefusedAndLeftAlone) {
  Write(GetParam().text);
  const std::shared_ptr<SimController> controller = NewController();
  const std::optional<DemoStateError> error = Keep(*controller);
  ASSERT_NE(error, std::nullopt);
  EXPECT_EQ(error->kind, DemoStateError::Kind::Corrupt);
  EXPECT_EQ(error->exitStatus(), 65);
  EXPECT_NE(error->message.find(file_.string()), std::string::npos) << error->message;
  EXPECT_TRUE(controller->saved() == DemoControllerDescription().parameters);
  // No save listener either: the file stays as it was for the user to look at.
  Save(*controller);
  std::ifstream in(file_);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().text);
}

const std::string BLOCK_START = R"({"format": "tactora-demo-state/1", "parameter_block": [)";

INSTANTIATE_TEST_SUITE_P(
    Sim, CorruptStateFiles,
    testing::Values(
        CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "swap on"}, CorruptCase{"NotAnObject", "[1, 2]"},
        CorruptCase{"OtherFormat", R"({"format": "tactora-settings/1", "parameter_block": []})"},
        CorruptCase{"FormatNotText", R"({"format": 1})"},
        CorruptCase{"TooFewBytes", BLOCK_START + "165, 80]}"},
        CorruptCase{"NotAByte", BLOCK_START + "165, 80, 256, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}"},
        CorruptCase{"NegativeByte", BLOCK_START + "165, 80, -1, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}"},
        CorruptCase{"NotAnAnswerToTheQuery", BLOCK_START + "165, 81, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}"},
        CorruptCase{"ANumberBeyondADouble",
                    BLOCK_START + "165, 80, 1e400, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}"},
        // A good state, padded beyond the 64 KiB that is read of it.
        CorruptCase{"LargerThan64KiB", BLOCK_START + "165, 80, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}" +
                                           std::string(64 * 1024, ' ')}),
    CaseName());

}  // namespace
