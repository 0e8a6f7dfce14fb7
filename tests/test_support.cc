/*
 * Gives tests a private temporary folder and runs programs inside one. TempDir makes a unique
 * folder under the system temporary directory, resolves names relative to it, and deletes it with
 * all its contents when it goes out of scope. run_process feeds standard input from a file and
 * sends standard output and error into files of a second TempDir. It then starts the program with
 * posix_spawn in the given folder, waits for it and reads the captured files back. run_vantelorix
 * only puts the built binary in front of the arguments.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the string's own buffer is passed and the
  // filled-in result is kept as the folder's path.
  std::string pattern = (fs::temp_directory_path() / "vantelorix-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Every filesystem call here takes an error_code, so a failure while cleaning up is ignored and
  // the destructor never throws.
  std::error_code ignored;
  // Folders a test made read-only must become writable again to go.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Removing an entry needs write and search rights on the folder that holds it, so only
    // directories are changed here.
    if (it->is_directory(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  // The iterator visits only what lies below path_, so the top folder is opened up separately.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& contents) const {
  fs::path p = file(name);
  // Writing "listings/2.2.2000.txt" creates "listings" on the first call; later calls find it
  // already there and create nothing.
  fs::create_directories(p.parent_path());
  write_whole_file(p.string(), contents);
}

std::string TempDir::read(const std::string& name) const { return read_whole_file(file(name)); }

bool TempDir::exists(const std::string& name) const { return fs::exists(file(name)); }

std::vector<std::string> TempDir::list(const std::string& name) const {
  std::vector<std::string> names;
  // directory_iterator skips "." and "..", gives entries in no set order and throws if the folder
  // is missing; sorting makes the list stable.
  for (const auto& entry : fs::directory_iterator(file(name))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void install_fake_engine(const TempDir& dir) {
  // copy_file with default options throws if "engine" already exists, so the engine is installed
  // once per folder.
  fs::copy_file(FAKE_ENGINE_BINARY, dir.file("engine"));
  fs::permissions(dir.file("engine"), fs::perms::owner_all | fs::perms::group_exec |
                                          fs::perms::others_exec | fs::perms::group_read |
                                          fs::perms::others_read);
}

void write_fake_chart(const TempDir& dir) {
  dir.write("chart.dat", "-qb 1 1 1970 12:00 ST 0 0E0 0N0\n");
  dir.write("astrolog.dat", "-A 5\n");
}

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  // The file is opened in binary mode, so streaming its buffer keeps every byte, line ends
  // included.
  out << in.rdbuf();
  return out.str();
}

void write_whole_file(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
  // The stream is checked only after writing, so both a failed open and a failed write end in the
  // exception.
  if (!out) throw std::runtime_error("cannot write " + path);
}

ProcessResult run_process(const std::string& dir, const std::vector<std::string>& argv,
                          const std::string& input) {
  // The three redirect files live in a TempDir of their own, which is removed when the function
  // returns, after its files have been read.
  TempDir io;
  io.write("stdin", input);
  std::vector<char*> args;
  // posix_spawn wants a null-terminated array of char*; these pointers point into argv, which
  // outlives the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 0, 1 and 2 of the child are opened on these files before the program starts, so
  // its output never mixes with the test's own.
  posix_spawn_file_actions_addopen(&actions, 0, io.file("stdin").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, io.file("stdout").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, io.file("stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child changes to `dir` before exec, so relative names such as "run.vxc" resolve there
  // while the test keeps its own working directory.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    // Every LC_ variable and LANG is dropped and LC_ALL=C is added, so the program runs in the C
    // locale whatever the caller's environment holds.
    if (entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0) continue;
    env_strings.push_back(entry);
  }
  env_strings.push_back("LC_ALL=C");
  std::vector<char*> env;
  for (std::string& e : env_strings) env.push_back(e.data());
  env.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn, not posix_spawnp, is called, so args[0] is taken as a path and is not searched
  // for in PATH.
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  waitpid(pid, &status, 0);

  ProcessResult result;
  result.output = io.read("stdout");
  result.errors = io.read("stderr");
  // exit_code stays -1 when the child was killed by a signal, and signal stays 0 when it exited
  // normally.
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

ProcessResult run_vantelorix(const TempDir& dir, const std::vector<std::string>& args,
                             const std::string& input) {
  std::vector<std::string> argv = {VANTELORIX_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(dir.path(), argv, input);
}
