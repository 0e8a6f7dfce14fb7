// Fuzz target for the engine's settings files: any bytes, read as the
// startup file astrolog.as and as a settings file given with -i after the
// demo's chart. Reading must end with the request taken or refused with a
// EngineError: no crash, hang, other exception or undefined behavior; a
// request the engine accepts must hold real dates and finite numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine_fuzz_support.h"

using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  // As astrolog.as: an error there only ends the reading of that file.
  SwitchFileCache startup_cache(files_in_memory({{"chart.dat", kChartFile}}));
  RunRequest request;
  request.settings = installed_settings();
  SwitchFile startup{text, split_switch_text(text)};
  std::string warning;
  apply_startup_file(startup, "astrolog.as", startup_cache, &request, &warning);
  try {
    apply_switch_line({"-i", "chart.dat", "-T", "3", "7", "2027"}, "", startup_cache, &request);
    use_request(request);
  } catch (const EngineError&) {
  }

  // As the settings file of a run, the way vantelorix starts the engine.
  read_and_use({"-i", "chart.dat", "-i", "settings.dat", "-T", "3", "7", "2027", "-os", "out.txt"},
               {{"chart.dat", kChartFile}, {"settings.dat", text}});
  return 0;
}
