// transit-engine: writes the transit listing of one natal chart for one day,
// in Astrolog 7.80's -T layout. Everything that can fail is done before the
// listing file is opened, so a failed run leaves no listing behind.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine.h"
#include "file_system.h"

namespace {

bool write_whole_file(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

// The folder of the running program, where Astrolog looks first for its
// settings file and for relative -i files.
std::string program_folder() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  std::string full(path, static_cast<size_t>(length));
  size_t slash = full.rfind('/');
  return slash == std::string::npos ? "" : full.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace transit_engine;
  std::string folder = program_folder();
  const char* astrolog_folder = std::getenv("ASTROLOG");
  common::RealFileSystem file_system;
  auto read_whole_file = [&file_system](const std::string& path) -> std::optional<std::string> {
    std::string text;
    if (!file_system.read_file(path, &text)) return std::nullopt;
    return text;
  };
  EngineContext context(SwitchFiles{read_whole_file, folder},
                        {folder, ".", astrolog_folder ? astrolog_folder : ""});
  EngineResult result = run_engine(std::vector<std::string>(argv + 1, argv + argc), context);
  for (const std::string& warning : result.warnings)
    std::fprintf(stderr, "transit-engine: %s\n", warning.c_str());
  if (result.exit_code != 0) {
    std::fprintf(stderr, "transit-engine: %s\n", result.error.c_str());
    return result.exit_code;
  }
  if (result.output_path.empty()) {
    std::fwrite(result.listing.data(), 1, result.listing.size(), stdout);
  } else if (!write_whole_file(result.output_path, result.listing)) {
    std::fprintf(stderr, "transit-engine: -os: cannot write file %s\n",
                 result.output_path.c_str());
    return 1;
  }
  return 0;
}
