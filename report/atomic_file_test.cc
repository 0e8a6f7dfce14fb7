/*
 * Tests the atomic writer on a real folder under the system temp directory. The folder is made
 * fresh for each test and removed afterwards. The checks read files back and count the folder's
 * entries, so a temporary file left beside the target shows up as an extra entry.
 */
#include "atomic_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace report {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed with the test's name, so distinct tests get
    // distinct folders. remove_all first clears anything left there by an earlier run with the
    // same seed.
    dir_ = fs::temp_directory_path() /
           ("vx_atomic_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  size_t FilesInDir() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  std::string path = (dir_ / "report.html").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "old", &error)) << error;
  ASSERT_TRUE(WriteFileAtomically(path, "new", &error)) << error;
  EXPECT_EQ(Slurp(path), "new");
  // A single entry means the second write's temporary file was renamed onto the target and not
  // left beside it.
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(AtomicFileTest, StagedFileDoesNotTouchTheTargetUntilCommitted) {
  std::string path = (dir_ / "summary.csv").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "old", &error)) << error;
  std::optional<StagedFile> staged = Stage(path, "new", &error);
  ASSERT_TRUE(staged) << error;
  EXPECT_EQ(Slurp(path), "old");
  // Discarding must remove only the staged file, which is why the folder is back to one entry.
  Discard(*staged);
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(AtomicFileTest, FailsWithAMessageWhenTheFolderIsMissing) {
  std::string path = (dir_ / "no such folder" / "report.html").string();
  std::string error;
  // Stage cannot create its temporary file in a folder that does not exist. The message must still
  // name the target so the user knows which output failed.
  EXPECT_FALSE(WriteFileAtomically(path, "x", &error));
  EXPECT_NE(error.find("report.html"), std::string::npos) << error;
}

}  // namespace
}  // namespace report
