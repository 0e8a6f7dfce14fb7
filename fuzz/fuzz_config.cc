// Fuzz target for the configuration reader. Any text must be read without a
// crash, a hang or undefined behavior; the only way out other than returning
// is the ErrorExit of an input file that cannot be opened.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config.h"
#include "config_warnings.h"
#include "console.h"
#include "error_exit.h"
#include "file_system.h"

using namespace vantelorix;

namespace {

// Every path can be read except those holding "missing", so that fuzzed
// text reaches both the echo after a good check and the error exit.
class NamesOnlyFileSystem : public common::FileSystem {
 public:
  bool read_file(const std::string&, std::string*) override { return false; }
  bool can_read(const std::string& path) override {
    return path.find("missing") == std::string::npos;
  }
  bool is_special(const std::string&) override { return false; }
  void remove_file(const std::string&) override {}
  std::unique_ptr<common::WritableFile> create_temp_beside(const std::string&, std::string*) override {
    return nullptr;
  }
  bool rename_file(const std::string&, const std::string&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Settings settings;
  StringConsole console;
  NamesOnlyFileSystem fs;
  // The warnings look at every line too, so they are fuzzed along.
  ConfigWarnings warnings(configuration_keys());
  try {
    read_configuration(text, "fuzz.vxc", &settings, &console, &fs, &warnings);
  } catch (const ErrorExit&) {
    return 0;
  }
  finish_configuration(&settings, &console);
  // What the run driver relies on once the file is read.
  if (settings.interval == 0) abort();
  if (settings.smart_mode != 0 && settings.smart_mode != 1) abort();
  return 0;
}
