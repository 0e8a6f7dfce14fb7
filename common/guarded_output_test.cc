#include "guarded_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "file_system.h"
#include "interrupt.h"

namespace common {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An interrupt while the output is being written removes its temporary
// file, keeps the earlier file and ends the process with 128 + signal.
TEST(GuardedOutputTest, AnInterruptLeavesTheEarlierFileAndNoTemporaryOne) {
  for (int sig : {SIGINT, SIGTERM}) {
    fs::path dir = fs::temp_directory_path() /
                   ("vx_guarded_" + std::to_string(::getpid()) + "_" + std::to_string(sig));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string target = (dir / "long.csv").string();
    std::ofstream(target) << "earlier\n";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      install_interrupt_handlers();
      RealFileSystem real;
      GuardedOutput file(&real, target);
      if (file.open() != GuardedOutput::OpenResult::kOpen) _exit(3);
      file.write("half of it\n");
      raise(sig);
      _exit(4);  // not reached: the handler ends the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    EXPECT_EQ(slurp(target), "earlier\n") << sig;
    size_t files = static_cast<size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    EXPECT_EQ(files, 1u) << "a temporary file was left, signal " << sig;
    fs::remove_all(dir);
  }
}
#endif

// Committed, discarded or kept, the file is no longer the interrupt's: a
// later output takes its place.
TEST(GuardedOutputTest, ReplacesOnlyWhenComplete) {
  fs::path dir = fs::temp_directory_path() / "vx_guarded_output_commit";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string target = (dir / "table.csv").string();
  RealFileSystem real;
  {
    GuardedOutput file(&real, target);
    ASSERT_EQ(file.open(), GuardedOutput::OpenResult::kOpen);
    file.write("never committed\n");
  }
  EXPECT_FALSE(fs::exists(target));
  GuardedOutput file(&real, target);
  ASSERT_EQ(file.open(), GuardedOutput::OpenResult::kOpen);
  file.write("whole\n");
  EXPECT_EQ(file.commit(), GuardedOutput::CommitResult::kDone);
  EXPECT_EQ(file.temp_path(), "");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace common
