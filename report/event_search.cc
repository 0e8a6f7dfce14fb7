/*
 * Startup folder: own_folder for the built-in engine, otherwise the program path's folder, and "."
 * for a bare name.
 */
#include "event_search.h"

#include <filesystem>

#include "builtin_program.h"

namespace report {

std::string startup_folder(const std::string& program, const std::string& own_folder) {
  if (program == common::kBuiltinProgram) return own_folder;
  std::string folder = std::filesystem::u8path(program).parent_path().u8string();
  return folder.empty() ? "." : folder;
}

}  // namespace report
