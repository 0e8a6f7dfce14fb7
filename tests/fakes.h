// In-memory stand-ins for the seams: a file system held in a map, and a
// command runner that records the command lines it is given and lets the
// test play the outside program.
#ifndef VANTELORIX_TESTS_FAKES_H_
#define VANTELORIX_TESTS_FAKES_H_

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "command_runner.h"
#include "file_system.h"

namespace vantelorix {

class FakeFileSystem : public common::FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> special;  // paths of FIFOs, devices and folders
  std::set<std::string> read_only;  // files this user may not write
  bool fail_close = false;    // the table's close reports an error
  std::string close_failure;  // and this reason for it
  bool fail_rename = false;
  int temp_files_made = 0;

  bool read_file(const std::string& path, std::string* contents) override {
    auto it = files.find(path);
    if (it == files.end()) return false;
    *contents = it->second;
    return true;
  }
  bool can_read(const std::string& path) override { return files.count(path) > 0; }
  bool is_special(const std::string& path) override { return special.count(path) > 0; }
  bool may_write(const std::string& path) override { return read_only.count(path) == 0; }
  void remove_file(const std::string& path) override { files.erase(path); }
  std::unique_ptr<common::WritableFile> create_temp_beside(const std::string& target,
                                                   std::string* temp_path) override {
    if (target.empty()) return nullptr;
    *temp_path = target + ".tmp" + std::to_string(++temp_files_made);
    files[*temp_path] = "";
    return std::make_unique<File>(this, *temp_path);
  }
  bool rename_file(const std::string& from, const std::string& to) override {
    if (fail_rename || !files.count(from)) return false;
    files[to] = files[from];
    files.erase(from);
    return true;
  }

 private:
  class File : public common::WritableFile {
   public:
    File(FakeFileSystem* fs, std::string path) : fs_(fs), path_(std::move(path)) {}
    void write(std::string_view text) override { fs_->files[path_].append(text); }
    bool close() override { return !fs_->fail_close; }
    std::string failure() const override { return fs_->close_failure; }

   private:
    FakeFileSystem* fs_;
    std::string path_;
  };
};

class FakeCommandRunner : public CommandRunner {
 public:
  /// Plays the program: called with the words of each command line when it
  /// is started.
  std::function<void(const std::vector<std::string>&)> program;
  std::vector<std::string> command_lines;
  bool fail_start = false;
  int fail_start_from = 0;  // this start and every later one fail (0: none)
  /// How the run of each job (1, 2, ... in start order) ends; exit code 0
  /// when not given.
  std::map<int, ProcessEnd> endings;
  int waits = 0;
  int starts = 0;
  /// For each call of next_day(), how many runs had been started before it.
  std::vector<int> day_starts;

  bool start(const std::vector<std::string>& argv, int* job, std::string* error) override {
    ++starts;
    if (fail_start || (fail_start_from > 0 && starts >= fail_start_from)) {
      *error = "No such file or directory";
      return false;
    }
    std::string line;
    for (const std::string& word : argv) line += (line.empty() ? "" : " ") + word;
    command_lines.push_back(line);
    if (program) program(argv);
    *job = static_cast<int>(command_lines.size());
    return true;
  }
  void next_day() override { day_starts.push_back(starts); }
  ProcessEnd wait(int job) override {
    ++waits;
    auto it = endings.find(job);
    return it == endings.end() ? ProcessEnd::exited(0) : it->second;
  }
};

}  // namespace vantelorix

#endif  // VANTELORIX_TESTS_FAKES_H_
