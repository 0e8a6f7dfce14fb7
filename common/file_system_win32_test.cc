/*
 * Tests RealFileSystem on Windows. Each test works in a fresh folder under the temp directory,
 * cleared before and after the test, and passes paths to the file system as UTF-8 strings built
 * with narrow and read back through widen. The tests check three things: device names, pipes and
 * folders are refused; a temporary file written beside the target leaves the target alone until
 * rename_file, and its bytes are kept exactly as written; and a temporary file can be deleted
 * while it is still open.
 */
#include "file_system.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <windows.h>

#include <gtest/gtest.h>

#include "utf16.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class WindowsFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running at once, and separate tests,
    // out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("vx_fs_" + std::to_string(GetCurrentProcessId()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clearing first removes anything an earlier, aborted run left under the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // UTF-8, as the programs keep paths.
  std::string path_of(const std::string& name) const {
    return narrow(dir_.wstring()) + "\\" + name;
  }
  std::string bytes_of(const std::string& path) const {
    // Opening through the wide path keeps non-ASCII names intact.
    std::ifstream in(fs::path(widen(path)), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  RealFileSystem real_;
};

TEST_F(WindowsFileSystemTest, RefusesDevicesPipesAndFolders) {
  // Device names count whatever their case, with an extension, and inside a folder, just as a pipe
  // path and the test folder itself do.
  const std::string targets[] = {"NUL", "con", "nul.csv", path_of("NUL"), path_of("Com1.txt"),
                                 "\\\\.\\pipe\\vantelorix", narrow(dir_.wstring())};
  for (const std::string& target : targets) {
    EXPECT_TRUE(real_.is_special(target)) << target;
    std::string temp;
    // A special target gets no temporary file: create_temp_beside returns null.
    EXPECT_EQ(real_.create_temp_beside(target, &temp), nullptr) << target;
  }
  std::ofstream(fs::path(widen(path_of("table.csv")))) << "old";
  // Ordinary files, missing files and names that only begin like a device name are not special.
  for (const std::string& target : {path_of("table.csv"), path_of("missing.csv"),
                                    path_of("console.csv"), path_of("nully.csv")}) {
    EXPECT_FALSE(real_.is_special(target)) << target;
  }
}

TEST_F(WindowsFileSystemTest, WritesAsGivenAndReplacesTheTarget) {
  EXPECT_EQ(real_.text_line_end(), "\r\n");
  std::string target = path_of("Transite M\xC3\xA4rz 2027.csv");
  std::ofstream(fs::path(widen(target))) << "old";
  std::string temp;
  auto file = real_.create_temp_beside(target, &temp);
  ASSERT_NE(file, nullptr);
  // Although the line end is "\r\n", write() here passes the text through unchanged, as the byte
  // check below shows.
  file->write("Date;\r\n1.1.2027;");
  file->write("\r\n");
  ASSERT_TRUE(file->close());
  EXPECT_EQ(bytes_of(target), "old") << "replaced only by the rename";
  ASSERT_TRUE(real_.rename_file(temp, target));
  EXPECT_EQ(bytes_of(target), "Date;\r\n1.1.2027;\r\n");
  std::string back;
  ASSERT_TRUE(real_.read_file(target, &back));
  EXPECT_EQ(back, "Date;\r\n1.1.2027;\r\n") << "read as it is; lines are split later";
  EXPECT_TRUE(real_.can_read(target));
  EXPECT_FALSE(real_.can_read(path_of("missing.csv")));
}

// An interruption removes the temporary table while the run still has it
// open.
TEST_F(WindowsFileSystemTest, TemporaryFileCanBeRemovedWhileOpen) {
  std::string temp;
  auto file = real_.create_temp_beside(path_of("table.csv"), &temp);
  ASSERT_NE(file, nullptr);
  file->write("half a table");
  // DeleteFileW succeeds only because the temporary file was opened so that deletion is allowed
  // while it is open.
  EXPECT_TRUE(DeleteFileW(widen(temp).c_str()));
  file.reset();
  EXPECT_FALSE(fs::exists(fs::path(widen(temp))));
}

}  // namespace
}  // namespace common
