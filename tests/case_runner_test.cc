/*
 * Tests the case runner against itself: each test copies a real case folder from tests/cases into
 * a temporary folder, alters it, and checks what check_case reports. A passing copy must give no
 * problems. Each spoilt copy must give at least one problem that starts with the expected message.
 * Further tests cover filling in the version placeholder, masks and unchecked files, and reading
 * the arguments from the args file.
 */
#include "case_runner.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"
#include "version.h"

namespace fs = std::filesystem;

namespace {

// A copy of a real case, to be spoilt in one way per test case.
class CaseRunner : public ::testing::Test {
 protected:
  std::string copy_of(const std::string& name) {
    // Copies the whole case tree, so spoiling the copy never changes the real case under
    // VANTELORIX_CASES_DIR.
    fs::copy(std::string(VANTELORIX_CASES_DIR) + "/" + name, dir.file(name), fs::copy_options::recursive);
    return dir.file(name);
  }

  TempDir dir;
};

TEST_F(CaseRunner, RealCasePasses) {
  EXPECT_TRUE(check_case(copy_of("smart_mode_run")).empty());
}

// Each spoilt case fails with a message that says what is wrong where.
TEST_F(CaseRunner, SpoiltCaseFailsClearly) {
  const std::string other_console_text = "\nVANTELORIX " + std::string(common::kVersion) + "\nX\n";
  const std::string real_console_text = expected_console_text(
      std::string(VANTELORIX_CASES_DIR) + "/smart_mode_run/expected/stdout");
  struct Case {
    const char* label;
    std::function<void(const std::string&)> spoil;
    std::string message;  // the start of one of the problems
  } cases[] = {
      {"expected standard output missing",
       [](const std::string& f) { fs::remove(f + "/expected/stdout"); }, "missing expected/stdout"},
      {"misspelt expected file",
       [](const std::string& f) { fs::rename(f + "/expected/exit_code", f + "/expected/exitcode"); },
       "unknown entry expected/exitcode (known: stdout, stderr, exit_code, tree, files/, unchecked, mask)"},
      {"no expected folder", [](const std::string& f) { fs::remove_all(f + "/expected"); },
       "missing folder expected/"},
      {"other console text",
       [](const std::string& f) { write_whole_file(f + "/expected/stdout", "\nVANTELORIX @VERSION@\nX\n"); },
       "standard output (expected/stdout): first difference at line 3 (expected " +
           std::to_string(other_console_text.size()) + " bytes, got " +
           std::to_string(real_console_text.size()) + " bytes):\n"},
      {"version spelt out, other than the programs'",
       [](const std::string& f) {
         std::string text = read_whole_file(f + "/expected/stdout");
         text.replace(text.find("@VERSION@"), 9, "0.0.0-other");
         write_whole_file(f + "/expected/stdout", text);
       },
       "standard output (expected/stdout): first difference at line 2"},
      {"other exit code", [](const std::string& f) { write_whole_file(f + "/expected/exit_code", "1\n"); },
       "exit code (expected/exit_code): first difference at line 1"},
      {"standard error stated",
       [](const std::string& f) { write_whole_file(f + "/expected/stderr", "a warning\n"); },
       "standard error (expected/stderr): first difference at line 1"},
      {"table expected but not made",
       [](const std::string& f) {
         // Changes the run through an appended setting so that, by the expected message, it leaves
         // no table.csv while expected/files/table.csv still exists.
         write_whole_file(f + "/run.vxc", read_whole_file(f + "/run.vxc") + "date_end= 30 1 2000\n");
       },
       "expected/files/table.csv: the run left no table.csv"},
      {"table made but its contents not given",
       [](const std::string& f) { fs::remove(f + "/expected/files/table.csv"); },
       "the run made table.csv, but there is no expected/files/table.csv"},
      {"input changed but its contents not given",
       [](const std::string& f) {
         // Because table.csv is now an input the case starts with, the run changes it rather than
         // making it, and the message says "changed" instead of "made".
         write_whole_file(f + "/table.csv", "earlier work\n");
         fs::remove(f + "/expected/files/table.csv");
       },
       "the run changed table.csv, but there is no expected/files/table.csv"},
      {"expected file the run does not leave",
       [](const std::string& f) { write_whole_file(f + "/expected/files/extra.txt", "x\n"); },
       "expected/files/extra.txt: the run left no extra.txt"},
      {"unknown program",
       [](const std::string& f) { write_whole_file(f + "/program", "astrolog\n"); },
       "unknown program 'astrolog' in the file program"},
      {"file missing from the tree",
       [](const std::string& f) {
         write_whole_file(f + "/expected/tree", "astrolog.dat\nchart.dat\nengine\n");
       },
       "files left in the run folder (expected/tree): first difference at line 4"},
  };
  for (const Case& c : cases) {
    // Each spoil gets its own fresh copy, so the spoils never add up across cases.
    TempDir own;
    fs::copy(std::string(VANTELORIX_CASES_DIR) + "/smart_mode_run", own.file("case"),
             fs::copy_options::recursive);
    c.spoil(own.file("case"));
    std::vector<std::string> problems = check_case(own.file("case"));
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    // rfind at position 0 tests for a prefix. On failure, every problem found is printed after the
    // label.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.rfind(c.message, 0) == 0; }))
        << c.label << ":\n" << all;
  }
}

// The console texts name the version by a placeholder, filled in with the
// version the programs report, wherever and however often it stands.
TEST_F(CaseRunner, ConsoleTextsGetTheVersionFilledIn) {
  // Covers the placeholder at a line start, twice on one line, and an unterminated "@VERSION" at
  // the end, which must stay unchanged.
  write_whole_file(dir.file("stdout"), "@VERSION@\nVANTELORIX @VERSION@ @VERSION@\n@VERSION");
  const std::string v = common::kVersion;
  EXPECT_EQ(expected_console_text(dir.file("stdout")),
            v + "\nVANTELORIX " + v + " " + v + "\n@VERSION");
}

// What changes from run to run is masked in what the run gave, or a file
// is only required to be there.
TEST_F(CaseRunner, MaskedAndUncheckedPartsPass) {
  std::string folder = copy_of("smart_mode_run");
  write_whole_file(folder + "/expected/files/out.txt",
                   "  1: trans    Mars (Aqu) Con natal (Cap) Moon      - app *' - *\n");
  write_whole_file(folder + "/expected/mask", "power: +[0-9.]+\n[0-9]+:[0-9]+\n");
  fs::remove(folder + "/expected/files/table.csv");
  // Listed here, table.csv only has to exist, so removing its expected file above causes no
  // problem.
  write_whole_file(folder + "/expected/unchecked", "table.csv\n");
  for (const std::string& problem : check_case(folder)) ADD_FAILURE() << problem;
  // The mask is applied to what the run gave, not to what is expected.
  write_whole_file(folder + "/expected/files/out.txt",
                   "  1: trans    Mars (Aqu) Con natal (Cap) Moon      - app 0:32' - *\n");
  // The expected file now holds the unmasked "0:32", which can no longer match the masked "*" in
  // what the run gave.
  EXPECT_FALSE(check_case(folder).empty());
}

TEST_F(CaseRunner, ArgumentsAndInputComeFromTheirFiles) {
  std::string folder = copy_of("help");
  EXPECT_TRUE(check_case(folder).empty());
  // Emptying args leaves the program without its arguments, which shows that the command line is
  // taken from this file.
  write_whole_file(folder + "/args", "");
  std::vector<std::string> problems = check_case(folder);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("wrong number of arguments"), std::string::npos) << problems[0];
}

}  // namespace
