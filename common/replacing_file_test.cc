/*
 * Tests ReplacingFile against the real file system, each test in a fresh folder. slurp() checks
 * the target's contents, and files_in_dir() checks that no temporary file is left behind. The test
 * file systems derived from RealFileSystem each change one answer: the line end used for text, or
 * whether a given path may be written. The Unix-only cases use a FIFO, /dev/null and a file size
 * limit to reach the refusal and write-failure paths.
 */
#include "replacing_file.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace common {
namespace {

namespace fs = std::filesystem;

// Opened in binary mode so the bytes compared are those on the disk, CR LF included, with no
// line-end translation.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReplacingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name, so concurrent test processes and the
    // tests of one run never share a folder; remove_all first clears whatever an aborted earlier
    // run left there.
    dir_ = fs::temp_directory_path() /
           ("vx_replacing_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Counts every entry of the test folder; a count above the number of targets means a temporary
  // file was left behind.
  size_t files_in_dir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  // One complete open, write and commit on the real file system; true only if every step
  // succeeded.
  bool write_whole(const std::string& path, std::string_view text) {
    ReplacingFile file(&real_, path);
    if (file.open() != ReplacingFile::OpenResult::kOpen) return false;
    file.write(text);
    return file.commit() == ReplacingFile::CommitResult::kDone;
  }
  fs::path dir_;
  RealFileSystem real_;
};

TEST_F(ReplacingFileTest, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  std::string path = (dir_ / "report.html").string();
  ASSERT_TRUE(write_whole(path, "old"));
  // The second write replaces an existing file, so a single entry afterwards shows the temporary
  // file was renamed rather than left beside the target.
  ASSERT_TRUE(write_whole(path, "new"));
  EXPECT_EQ(slurp(path), "new");
  EXPECT_EQ(files_in_dir(), 1u);
}

// The file system of a platform whose text lines end with CR LF.
struct CrLfFileSystem : RealFileSystem {
  std::string_view text_line_end() const override { return "\r\n"; }
};

TEST_F(ReplacingFileTest, TextGetsThePlatformsLineEndsAndBinaryStaysAsItIs) {
  // Under CR LF every LF of text becomes CR LF, so "\n\n" gives four bytes, and text without LF is
  // unchanged; binary content keeps even its lone LF and its CR LF exactly as written.
  struct Case {
    ReplacingFile::Content content;
    const char* written;
    const char* file;
  } cases[] = {
      {ReplacingFile::Content::kText, "Date;\n1.1.2027;7,50;\n", "Date;\r\n1.1.2027;7,50;\r\n"},
      {ReplacingFile::Content::kText, "no line end", "no line end"},
      {ReplacingFile::Content::kText, "\n\n", "\r\n\r\n"},
      {ReplacingFile::Content::kBinary, "PK\n\r\n\x1A", "PK\n\r\n\x1A"},
  };
  CrLfFileSystem crlf;
  std::string path = (dir_ / "out").string();
  // Every case writes to the same path, so each commit replaces the file of the case before it.
  for (const Case& c : cases) {
    ReplacingFile file(&crlf, path, c.content);
    ASSERT_EQ(file.open(), ReplacingFile::OpenResult::kOpen);
    file.write(c.written);
    ASSERT_EQ(file.commit(), ReplacingFile::CommitResult::kDone);
    EXPECT_EQ(slurp(path), c.file) << c.written;
  }
}

TEST_F(ReplacingFileTest, OpenFileDoesNotTouchTheTargetUntilCommitted) {
  std::string path = (dir_ / "summary.csv").string();
  ASSERT_TRUE(write_whole(path, "old"));
  {
    ReplacingFile file(&real_, path);
    ASSERT_EQ(file.open(), ReplacingFile::OpenResult::kOpen);
    file.write("new");
    // Before commit the written text lives only in the temporary file beside the target, hence the
    // second entry.
    EXPECT_EQ(slurp(path), "old");
    EXPECT_EQ(files_in_dir(), 2u);
  }
  // The object was destroyed without a commit, so the target keeps its earlier contents.
  EXPECT_EQ(slurp(path), "old");
  EXPECT_EQ(files_in_dir(), 1u) << "the temporary file goes with the object";
}

TEST_F(ReplacingFileTest, FailsWhenTheFolderIsMissing) {
  ReplacingFile file(&real_, (dir_ / "no such folder" / "report.html").string());
  // No temporary file can be created in a folder that does not exist, and no temporary path is
  // recorded.
  EXPECT_EQ(file.open(), ReplacingFile::OpenResult::kCannotCreate);
  EXPECT_EQ(file.temp_path(), "");
}

#ifndef _WIN32
// Windows has its own case in file_system_win32_test.cc.
TEST_F(ReplacingFileTest, RefusesATargetThatIsNoRegularFile) {
  std::string fifo = (dir_ / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO, a device and a folder: three kinds of node that a rename would replace with a plain
  // file.
  struct Case {
    std::string target;
  } cases[] = {{fifo}, {"/dev/null"}, {dir_.string()}};
  for (const Case& c : cases) {
    ReplacingFile file(&real_, c.target);
    EXPECT_EQ(file.open(), ReplacingFile::OpenResult::kNotRegular) << c.target;
  }
  // After the refusals the FIFO keeps its type and is the only entry, so no temporary file was
  // made or left for any of the three targets.
  struct stat st;
  ASSERT_EQ(stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still a FIFO";
  EXPECT_EQ(files_in_dir(), 1u);
}
#endif

// The real file system, but the user may not write the targets named.
class ProtectedFiles : public RealFileSystem {
 public:
  explicit ProtectedFiles(std::string path) : path_(std::move(path)) {}
  // Refuses only the exact path string given; every other path, the temporary file's included,
  // stays writable.
  bool may_write(const std::string& path) override { return path != path_; }

 private:
  std::string path_;
};

TEST_F(ReplacingFileTest, RefusesATargetTheUserMayNotWrite) {
  std::string path = (dir_ / "table.csv").string();
  ASSERT_TRUE(write_whole(path, "protected\n"));
  const std::string before = slurp(path);
  // The file exists and is regular, so may_write alone stands between open() and the temporary
  // file.
  ProtectedFiles protected_files(path);
  ReplacingFile file(&protected_files, path);
  EXPECT_EQ(file.open(), ReplacingFile::OpenResult::kNotWritable);
  EXPECT_EQ(file.temp_path(), "");
  EXPECT_EQ(slurp(path), before);
  EXPECT_EQ(files_in_dir(), 1u);
}

#ifndef _WIN32
// A file that cannot be written (here beyond the size this process may
// write, as a full disk would refuse it) gives the system's reason.
TEST_F(ReplacingFileTest, AWriteErrorGivesTheSystemsReason) {
  std::string path = (dir_ / "table.csv").string();
  ASSERT_TRUE(write_whole(path, "earlier\n"));
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with the signal
  // ignored, the write fails with EFBIG instead.
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  // 1000 bytes is far below the 131072 bytes (1 << 17) written below, so the writes must cross the
  // limit.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ReplacingFile file(&real_, path);
  ASSERT_EQ(file.open(), ReplacingFile::OpenResult::kOpen);
  file.write(std::string(1 << 17, 'x'));
  ReplacingFile::CommitResult result = file.commit();
  // The limit and the handler are restored before the checks, once commit() has flushed and
  // failed.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(result, ReplacingFile::CommitResult::kWriteFailed);
  // strerror(EFBIG) is the system's text for a file that is too large, so failure() carries the
  // system's own reason.
  EXPECT_EQ(file.failure(), std::strerror(EFBIG));
  EXPECT_EQ(slurp(path), "earlier\n");
  // After kWriteFailed the temporary file is gone, and only the earlier target remains.
  EXPECT_EQ(files_in_dir(), 1u);
}
#endif

TEST_F(ReplacingFileTest, KeepsTheCompleteFileWhenAskedAfterAFailedRename) {
  // A folder of the target's name that is not empty cannot be replaced by a
  // rename; it appears only after the temporary file is made.
  std::string path = (dir_ / "table.csv").string();
  ReplacingFile file(&real_, path);
  ASSERT_EQ(file.open(), ReplacingFile::OpenResult::kOpen);
  file.write("complete");
  fs::create_directories(dir_ / "table.csv" / "inside");
  ASSERT_EQ(file.commit(), ReplacingFile::CommitResult::kRenameFailed);
  // kRenameFailed leaves the complete temporary file in place. Its path must be read before
  // keep(), which clears the path so that the destructor's discard() leaves the file alone.
  std::string kept = file.temp_path();
  file.keep();
  EXPECT_EQ(slurp(kept), "complete");
}

}  // namespace
}  // namespace common
