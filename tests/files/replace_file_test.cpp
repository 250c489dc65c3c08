// A file replaced whole: the mode it ends with, links, and what a failed write leaves.
#include "files/replace_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as written. A file that cannot be opened reads as an empty string,
// so a missing file and an empty one look alike here.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReplaceFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a slash, as in
    // AreKeptOrAsANewFileGetsThem/ExistingPrivateFile, which would split the folder name into two
    // levels.
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = fs::path(testing::TempDir()) / ("replace-file-" + name);
    // Files left by an interrupted run would upset the FilesInFolder counts.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "setting.json";
  }
  void TearDown() override { fs::remove_all(folder_); }
  long FilesInFolder() const { return std::distance(fs::directory_iterator(folder_), {}); }

  fs::path folder_, file_;
};

struct ModeCase {
  const char* name;
  std::optional<fs::perms> existing;  // none: no file yet
  mode_t umask;
  fs::perms expected;
};

class Modes : public ReplaceFileTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, AreKeptOrAsANewFileGetsThem) {
  if (GetParam().existing) {
    std::ofstream(file_) << "old";
    // The mode is set explicitly because the one the stream creates depends on the umask of the
    // test run.
    fs::permissions(file_, *GetParam().existing);
  }
  // The umask belongs to the whole process, so it is put back before the first assertion can leave
  // the test.
  const mode_t before = ::umask(GetParam().umask);
  const std::error_code error = ReplaceFile(file_, "new");
  ::umask(before);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(Contents(file_), "new");
  EXPECT_EQ(fs::status(file_).permissions(), GetParam().expected);
  EXPECT_EQ(FilesInFolder(), 1);
}

// A new file gets 0666 less the umask: 022 gives 0644, 077 gives 0600. An existing 0664 must
// survive umask 077, which would cut a newly created file to 0600.
INSTANTIATE_TEST_SUITE_P(
    Files, Modes,
    testing::Values(ModeCase{"NewFileUnderTheUsualUmask", std::nullopt, 022, fs::perms(0644)},
                    ModeCase{"NewFileUnderAStrictUmask", std::nullopt, 077, fs::perms(0600)},
                    ModeCase{"ExistingPrivateFile", fs::perms(0600), 022, fs::perms(0600)},
                    ModeCase{"ExistingGroupWritableFile", fs::perms(0664), 077, fs::perms(0664)}),
    CaseName());

TEST_F(ReplaceFileTest, ThroughALinkReplacesTheFileItPointsTo) {
  const fs::path target = folder_ / "kept-elsewhere.json";
  std::ofstream(target) << "old";
  // The link holds a bare file name, which resolves against the link's own folder.
  fs::create_symlink(target.filename(), file_);
  ASSERT_FALSE(ReplaceFile(file_, "new"));
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(Contents(target), "new");
}

TEST_F(ReplaceFileTest, AWriteBeyondTheFileSizeLimitLeavesTheOldFileAndNothingElse) {
  std::ofstream(file_) << "old";
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // Lowering just the soft limit lets the old value be restored without privileges. The 20 bytes
  // written below exceed 4, while "old" fits.
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::error_code error = ReplaceFile(file_, "more than four bytes");
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(Contents(file_), "old");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(ReplaceFileTest, AMissingFolderIsTheError) {
  EXPECT_EQ(ReplaceFile(folder_ / "missing" / "setting.json", "new"), std::errc::no_such_file_or_directory);
}

}  // namespace
