// Helpers for tests that work with real files and the real binary: a
// temporary folder that is removed afterwards, whole-file reading and
// writing, and running a program there under LC_ALL=C.
#ifndef VANTELORIX_TESTS_TEST_SUPPORT_H_
#define VANTELORIX_TESTS_TEST_SUPPORT_H_

#include <string>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// The path of `name` inside the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  /// Writes `contents` to `name`, creating folders on the way.
  void write(const std::string& name, const std::string& contents) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  /// The names of the entries of the folder `name`, sorted.
  std::vector<std::string> list(const std::string& name = ".") const;

 private:
  std::string path_;
};

/// Puts the fake engine into `dir` as "engine".
void install_fake_engine(const TempDir& dir);
/// Writes the chart file "chart.dat" and the settings file "astrolog.dat"
/// that the usual configuration names; the fake engine only passes them on.
void write_fake_chart(const TempDir& dir);

std::string read_whole_file(const std::string& path);
void write_whole_file(const std::string& path, const std::string& contents);

struct ProcessResult {
  std::string output;  // standard output
  std::string errors;  // standard error
  int exit_code = -1;
  int signal = 0;
};

/// Runs `argv` in the folder `dir` with LC_ALL=C, `input` on standard input.
ProcessResult run_process(const std::string& dir, const std::vector<std::string>& argv,
                          const std::string& input = "");
/// Runs the built vantelorix in `dir` with `args`, `input` on standard input.
ProcessResult run_vantelorix(const TempDir& dir, const std::vector<std::string>& args,
                             const std::string& input = "");

#endif  // VANTELORIX_TESTS_TEST_SUPPORT_H_
