/*
 * Connects the engine to the disk and the process's streams. program_context builds a context that
 * reads whole switch files from disk and searches the program folder, the current folder and
 * $ASTROLOG, in that order. result_messages turns an EngineResult into standard-error lines, and
 * deliver_result writes them first, then the listing to standard output or its -os file, and
 * returns the exit code. A failed run writes no listing at all.
 */
#include "engine_program.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "file_system.h"

namespace transit_engine {

// The listing is a scratch file that vantelorix reads at once and that the
// next day replaces: plain writing, without the safe replace of the table.
bool write_listing_file(const std::string& path, const std::string& text) {
  // Text mode: on Windows the listing's lines end with CR LF, as Astrolog's.
  std::FILE* file = std::fopen(path.c_str(), "w");
  // A file that cannot be opened leaves nothing to remove.
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose is checked as well, since buffered data may fail only when it is flushed there. The
  // write's result is kept even when fclose succeeds.
  ok = std::fclose(file) == 0 && ok;
  // Any failure removes the partial file, so a listing file exists only when it is whole.
  if (!ok) std::remove(path.c_str());
  return ok;
}

std::unique_ptr<EngineContext> program_context(const std::string& program_folder) {
  // Each read builds its own RealFileSystem, so the returned function keeps no file-system object
  // between calls.
  auto read_whole_file = [](const std::string& path) -> std::optional<std::string> {
    common::RealFileSystem file_system;
    std::string text;
    if (!file_system.read_file(path, &text)) return std::nullopt;
    return text;
  };
  const char* astrolog_folder = std::getenv("ASTROLOG");
  // An unset $ASTROLOG becomes an empty folder, which read_startup_file skips.
  std::vector<std::string> startup_folders = {program_folder, ".",
                                              astrolog_folder ? astrolog_folder : ""};
  return std::make_unique<EngineContext>(SwitchFiles{read_whole_file, program_folder},
                                         std::move(startup_folders));
}

// Lines in a fixed order: each warning, then the ephemeris message without the program prefix,
// then a failed run's error.
std::string result_messages(const EngineResult& result) {
  std::string messages;
  for (const std::string& warning : result.warnings)
    messages += "transit-engine: " + warning + "\n";
  if (!result.ephemeris_message.empty()) messages += result.ephemeris_message + "\n";
  if (result.exit_code != 0) messages += "transit-engine: " + result.error + "\n";
  return messages;
}

int deliver_result(const EngineResult& result, std::FILE* messages, const ListingWriter& write) {
  std::string text = result_messages(result);
  std::fwrite(text.data(), 1, text.size(), messages);
  // Messages are written before this return, so a failed run still reports its warnings and error
  // but writes no listing.
  if (result.exit_code != 0) return result.exit_code;
  if (result.output_path.empty()) {
    std::fwrite(result.listing.data(), 1, result.listing.size(), stdout);
  } else if (!write(result.output_path, result.listing)) {
    std::fprintf(messages, "transit-engine: -os: cannot write file %s\n",
                 result.output_path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace transit_engine
