/*
 * Folder operations for a batch, written on std::filesystem with UTF-8 strings for paths. Every
 * error is taken into a std::error_code and dropped, so failure shows only in the result: false,
 * an empty list or an empty path. RealBatchFolders only forwards to the free functions, which
 * makes them the BatchFolders seam that a batch calls.
 */
#include "batch_folders.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

namespace vantelorix {

namespace fs = std::filesystem;

namespace {

// u8path reads the bytes as UTF-8 on every platform, also on Windows, where a plain std::string
// path would be read in the local code page.
fs::path utf8_path(const std::string& path) { return fs::u8path(path); }

// u8string returns std::string before C++20 and std::u8string from C++20 on; copying through the
// iterators compiles with either.
std::string utf8_text(const fs::path& path) {
  auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

bool is_folder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(utf8_path(path), error);
}

// create_directories returns false when the folder was already there, so the result is taken from
// is_folder instead: an existing folder counts as made.
bool make_folders(const std::string& path) {
  std::error_code error;
  fs::create_directories(utf8_path(path), error);
  return is_folder(path);
}

std::vector<std::string> chart_file_names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The loop ends at the first error, so a folder that cannot be opened gives an empty list, not
  // an exception.
  for (fs::directory_iterator it(utf8_path(folder), error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::string extension = utf8_text(it->path().extension());
    // The extension is lowercased so that ".DAT" and ".As" match as ".dat" and ".as" do.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".dat" || extension == ".as") names.push_back(utf8_text(it->path().filename()));
  }
  // Sorting makes the order independent of the order the directory returns its entries in.
  std::sort(names.begin(), names.end());
  return names;
}

std::string make_private_folder() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) return "";
  std::random_device random;
  // The seed mixes random_device with the steady clock's tick count.
  std::mt19937_64 numbers(random() ^
                          static_cast<uint64_t>(
                              std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    // A candidate is "vantelorix-batch-" plus a number below 10^12; up to 100 names are tried.
    fs::path folder = base / ("vantelorix-batch-" + std::to_string(numbers() % 1000000000000ULL));
    // create_directory fails when it is there: the folder is this run's own.
    if (fs::create_directory(folder, error)) return utf8_text(folder);
  }
  // Empty when there is no temporary folder or all 100 attempts failed.
  return "";
}

// A path that is not there, or cannot be removed, leaves no trace in the result.
void remove_folder_tree(const std::string& path) {
  std::error_code error;
  fs::remove_all(utf8_path(path), error);
}

bool RealBatchFolders::is_folder(const std::string& path) { return vantelorix::is_folder(path); }

bool RealBatchFolders::make_folders(const std::string& path) {
  return vantelorix::make_folders(path);
}

std::vector<std::string> RealBatchFolders::chart_file_names(const std::string& folder) {
  return vantelorix::chart_file_names(folder);
}

std::string RealBatchFolders::make_private_folder() { return vantelorix::make_private_folder(); }

void RealBatchFolders::remove_folder_tree(const std::string& path) {
  vantelorix::remove_folder_tree(path);
}

// An empty folder gives the name alone, and a folder that already ends in a separator gets none
// added: "out" and "a.csv" give "out/a.csv", and so does "out/". On Windows a trailing '/' or '\'
// both count, and '\' is added otherwise.
std::string join_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
#ifdef _WIN32
  if (last == '/' || last == '\\') return folder + name;
  return folder + "\\" + name;
#else
  if (last == '/') return folder + name;
  return folder + "/" + name;
#endif
}

}  // namespace vantelorix
