#include "case_runner.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "text_diff.h"
#include "version.h"

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kExpectedEntries = {"stdout", "stderr",    "exit_code", "tree",
                                                "files",  "unchecked", "mask"};
const char* const kRequiredEntries[] = {"stdout", "exit_code", "tree"};
// Stands for the version in the expected console texts, so that a new
// version number does not touch every case.
const char kVersionPlaceholder[] = "@VERSION@";
// Put into every run folder by the runner, so no case needs to bring it.
const char kEngine[] = "engine";

// The programs a case may run, by the name in its file "program".
const std::map<std::string, std::string> kPrograms = {
    {"vantelorix", VANTELORIX_BINARY},
    {"vantelorix-report", VANTELORIX_REPORT_BINARY},
    {"vantelorix-batch", VANTELORIX_BATCH_BINARY},
};

// Entries of a case folder that steer the run instead of being part of it.
bool steers_the_run(const std::string& relative) {
  std::string top = relative.substr(0, relative.find('/'));
  return top == "expected" || top == "args" || top == "stdin" || top == "program";
}

// The paths below `root` of everything but folders, relative and sorted.
std::vector<std::string> files_under(const fs::path& root) {
  std::vector<std::string> paths;
  if (!fs::is_directory(root)) return paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) paths.push_back(fs::relative(entry.path(), root).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The faults of the case's expected/ folder itself: a required file missing,
// or a name the runner does not know (most likely a typo that would
// otherwise check nothing).
std::vector<std::string> layout_problems(const fs::path& expected) {
  std::vector<std::string> problems;
  if (!fs::is_directory(expected)) return {"missing folder expected/"};
  for (const auto& entry : fs::directory_iterator(expected)) {
    std::string name = entry.path().filename().string();
    if (!kExpectedEntries.count(name)) {
      problems.push_back("unknown entry expected/" + name +
                         " (known: stdout, stderr, exit_code, tree, files/, unchecked, mask)");
    } else if (entry.is_directory() != (name == "files")) {
      problems.push_back("expected/" + name + (name == "files" ? " must be a folder" : " must be a file"));
    }
  }
  for (const char* name : kRequiredEntries) {
    if (!fs::exists(expected / name)) problems.push_back(std::string("missing expected/") + name);
  }
  return problems;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines of the optional file `path`; none when it is missing.
std::vector<std::string> optional_lines(const fs::path& path) {
  return fs::exists(path) ? lines_of(read_whole_file(path.string())) : std::vector<std::string>{};
}

// The arguments, one a line, from the file "args"; without it the usual
// single configuration file.
std::vector<std::string> case_arguments(const fs::path& folder) {
  if (!fs::exists(folder / "args")) return {"run.vxc"};
  return lines_of(read_whole_file((folder / "args").string()));
}

// What a run gives that differs from run to run (the seconds a chart took)
// is masked: each match of a pattern in expected/mask, one a line, becomes
// "*" in what the run gave, and the expected files hold "*" there.
class Mask {
 public:
  explicit Mask(const fs::path& expected) {
    for (const std::string& pattern : optional_lines(expected / "mask")) {
      if (!pattern.empty()) patterns_.emplace_back(pattern);
    }
  }
  std::string apply(std::string text) const {
    for (const std::regex& pattern : patterns_) text = std::regex_replace(text, pattern, "*");
    return text;
  }

 private:
  std::vector<std::regex> patterns_;
};

}  // namespace

std::string expected_console_text(const std::string& path) {
  std::string text = read_whole_file(path);
  const std::string placeholder = kVersionPlaceholder;
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at)) {
    text.replace(at, placeholder.size(), common::kVersion);
    at += std::char_traits<char>::length(common::kVersion);
  }
  return text;
}

namespace {

void compare(const std::string& what, const std::string& expected, const std::string& actual,
             std::vector<std::string>* problems) {
  std::string difference = describe_difference(expected, actual);
  if (!difference.empty()) problems->push_back(what + ": " + difference);
}

void compare_console(const fs::path& expected, const ProcessResult& result, const Mask& mask,
                     std::vector<std::string>* problems) {
  if (result.signal != 0) {
    problems->push_back("the program was ended by signal " + std::to_string(result.signal));
  }
  compare("exit code (expected/exit_code)", read_whole_file((expected / "exit_code").string()),
          std::to_string(result.exit_code) + "\n", problems);
  compare("standard output (expected/stdout)", expected_console_text((expected / "stdout").string()),
          mask.apply(result.output), problems);
  // Only where the case states it: warnings on standard error are still
  // being added.
  if (fs::exists(expected / "stderr")) {
    compare("standard error (expected/stderr)", expected_console_text((expected / "stderr").string()),
            mask.apply(result.errors), problems);
  }
}

// Each file the run leaves is either one the case brought, unchanged, or
// has its contents in expected/files/, or is named in expected/unchecked
// (a file other tests look into, such as the report's page: the tree still
// says that it is there).
void compare_files(const fs::path& folder, const TempDir& run, const Mask& mask,
                   std::vector<std::string>* problems) {
  const fs::path expected_files = folder / "expected" / "files";
  std::vector<std::string> unchecked_list = optional_lines(folder / "expected" / "unchecked");
  const std::set<std::string> unchecked(unchecked_list.begin(), unchecked_list.end());
  for (const std::string& name : files_under(expected_files)) {
    if (!run.exists(name)) {
      problems->push_back("expected/files/" + name + ": the run left no " + name);
      continue;
    }
    compare(name + " (expected/files/" + name + ")",
            read_whole_file((expected_files / name).string()), mask.apply(run.read(name)),
            problems);
  }
  for (const std::string& name : files_under(run.path())) {
    if (name == kEngine || fs::exists(expected_files / name) || unchecked.count(name)) continue;
    bool brought = !steers_the_run(name) && fs::is_regular_file(folder / name);
    if (!brought) {
      problems->push_back("the run made " + name + ", but there is no expected/files/" + name);
    } else if (read_whole_file((folder / name).string()) != run.read(name)) {
      problems->push_back("the run changed " + name + ", but there is no expected/files/" + name);
    }
  }
}

}  // namespace

std::vector<std::string> find_cases(const std::string& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void copy_case_inputs(const std::string& folder, const TempDir& dir) {
  for (const std::string& name : files_under(folder)) {
    if (steers_the_run(name)) continue;
    fs::create_directories(fs::path(dir.file(name)).parent_path());
    fs::copy_file(fs::path(folder) / name, dir.file(name), fs::copy_options::overwrite_existing);
  }
}

std::vector<std::string> check_case(const std::string& folder) {
  const fs::path expected = fs::path(folder) / "expected";
  std::vector<std::string> problems = layout_problems(expected);
  if (!problems.empty()) return problems;

  std::string program = "vantelorix";
  if (fs::exists(fs::path(folder) / "program")) {
    std::vector<std::string> lines = optional_lines(fs::path(folder) / "program");
    program = lines.empty() ? "" : lines.front();
  }
  auto binary = kPrograms.find(program);
  if (binary == kPrograms.end()) return {"unknown program '" + program + "' in the file program"};

  TempDir run;
  copy_case_inputs(folder, run);
  install_fake_engine(run);
  std::string input;
  if (fs::exists(fs::path(folder) / "stdin")) input = read_whole_file(folder + "/stdin");
  std::vector<std::string> argv = {binary->second};
  for (const std::string& arg : case_arguments(folder)) argv.push_back(arg);
  ProcessResult result = run_process(run.path(), argv, input);

  Mask mask(expected);
  compare_console(expected, result, mask, &problems);
  compare("files left in the run folder (expected/tree)",
          read_whole_file((expected / "tree").string()), joined_lines(files_under(run.path())),
          &problems);
  compare_files(folder, run, mask, &problems);
  return problems;
}
