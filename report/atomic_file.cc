/*
 * Writes the contents to a temporary file beside the target, named after it with a random hex
 * suffix, then renames it over the target. Stage writes the file and Commit moves it into place.
 * Each of them discards the temporary file itself when a write or rename fails.
 * WriteFileAtomically runs the two steps in order and passes back the message of whichever step
 * failed.
 */
#include "atomic_file.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace report {

namespace fs = std::filesystem;

namespace {

std::string TempPathFor(const std::string& path) {
  std::random_device random;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string suffix = ".tmp-";
  // Eight hex digits from std::random_device allow 16^8 names, so two stagings of the same target
  // rarely pick the same temporary file.
  for (int i = 0; i < 8; ++i) suffix += "0123456789abcdef"[digit(random)];
  return path + suffix;
}

}  // namespace

std::optional<StagedFile> Stage(const std::string& path, std::string_view contents,
                                std::string* error) {
  StagedFile staged{path, TempPathFor(path)};
  {
    std::ofstream out(staged.temp_path, std::ios::binary | std::ios::trunc);
    if (!out) {
      *error = "cannot create " + staged.temp_path + " to write " + path;
      return std::nullopt;
    }
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Closing before the check flushes the buffered bytes, so a write that fails only on flush,
    // such as on a full disk, is still reported.
    out.close();
    if (!out) {
      *error = "cannot write " + path + " (disk full?)";
      Discard(staged);
      return std::nullopt;
    }
  }
  return staged;
}

bool Commit(const StagedFile& staged, std::string* error) {
  std::error_code ec;
  fs::rename(staged.temp_path, staged.path, ec);
  if (ec) {
    *error = "cannot replace " + staged.path + ": " + ec.message();
    Discard(staged);
    return false;
  }
  return true;
}

void Discard(const StagedFile& staged) {
  std::error_code ignored;
  fs::remove(staged.temp_path, ignored);
}

bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         std::string* error) {
  std::optional<StagedFile> staged = Stage(path, contents, error);
  // Commit runs only when staging succeeded.
  return staged && Commit(*staged, error);
}

}  // namespace report
