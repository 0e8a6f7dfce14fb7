// transit-engine: writes the transit listing of one natal chart for one day.
// Everything that can fail is done before the listing file is opened, so a
// failed run leaves no listing behind.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "chart_moment.h"
#include "ephemeris.h"
#include "listing.h"
#include "options.h"

namespace {

std::optional<std::string> read_whole_file(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return text;
}

bool write_whole_file(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc),
                                    read_whole_file);
    Ephemeris ephemeris;
    std::string listing = format_listing(options, transits_for(options, ephemeris));
    if (options.output_path.empty()) {
      std::fwrite(listing.data(), 1, listing.size(), stdout);
    } else if (!write_whole_file(options.output_path, listing)) {
      std::fprintf(stderr, "transit-engine: -os: cannot write file %s\n",
                   options.output_path.c_str());
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "transit-engine: %s\n", error.what());
    return 1;
  }
}
