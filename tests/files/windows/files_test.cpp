// The Windows bodies of the file helpers: a file replaced whole, and inputs read within a bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/bounded_read.h"
#include "files/replace_file.h"

namespace {

namespace fs = std::filesystem;

// Each test gets an empty scratch folder of its own, writes through ReplaceFile and reads back
// through ReadRegularFile. ReplaceFile's result is true when it failed, hence ASSERT_FALSE around
// writes that must work. ReadRegularFile answers either the text or a ReadProblem. Counting the
// folder's entries shows whether a write left anything beside the file.
class WindowsFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) /
              ("tactora-files-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "state.json";
  }
  void TearDown() override { fs::remove_all(folder_); }
  long FilesInFolder() const { return std::distance(fs::directory_iterator(folder_), {}); }

  fs::path folder_, file_;
};

TEST_F(WindowsFilesTest, ReplacingAnExistingFileLeavesOnlyTheNewContents) {
  ASSERT_FALSE(ReplaceFile(file_, "old"));
  ASSERT_FALSE(ReplaceFile(file_, "new and longer"));
  const auto text = ReadRegularFile(file_);
  ASSERT_TRUE(std::holds_alternative<std::string>(text));
  EXPECT_EQ(std::get<std::string>(text), "new and longer");
  EXPECT_EQ(FilesInFolder(), 1) << "nothing is left beside it";
}

TEST_F(WindowsFilesTest, AFileInAFolderThatIsNotThereIsNotWrittenAndLeavesNothing) {
  EXPECT_TRUE(ReplaceFile(folder_ / "missing" / "state.json", "x"));
  // The count is of the scratch folder itself, so it would also show a "missing" folder made on
  // the way.
  EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(WindowsFilesTest, AMissingFileCannotBeOpenedWithENOENT) {
  const auto text = ReadRegularFile(file_);
  ASSERT_TRUE(std::holds_alternative<ReadProblem>(text));
  EXPECT_EQ(std::get<ReadProblem>(text).kind, ReadProblem::Kind::CannotOpen);
  EXPECT_EQ(std::get<ReadProblem>(text).error, ENOENT);
}

TEST_F(WindowsFilesTest, AFolderIsRefusedAsNotAFile) {
  const auto text = ReadRegularFile(folder_);
  ASSERT_TRUE(std::holds_alternative<ReadProblem>(text));
  EXPECT_EQ(Described(std::get<ReadProblem>(text)), "is a directory, not a regular file");
}

TEST_F(WindowsFilesTest, AFileOneByteOverTheLimitIsTooLargeAndOneAtItIsRead) {
  ASSERT_FALSE(ReplaceFile(file_, std::string(17, 'x')));
  // The limit is inclusive: 17 bytes are refused against 16 and read whole against 17. If the
  // variant holds the other alternative, std::get throws and the test fails.
  EXPECT_EQ(std::get<ReadProblem>(ReadRegularFile(file_, 16)).kind, ReadProblem::Kind::TooLarge);
  EXPECT_EQ(std::get<std::string>(ReadRegularFile(file_, 17)).size(), 17u);
}

}  // namespace
