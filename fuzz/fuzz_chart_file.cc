// Fuzz target for the engine's chart files: any bytes, read as the chart
// file of a run with the demo's settings after it, then the listing's
// heading written for the chart they give. The values of -qa/-qb/-q, -zi,
// -z, -z0 and -zl go through the parsers of dates, times, zones and places;
// no crash, hang, exception other than EngineError or undefined behavior.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine_fuzz_support.h"

using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  read_and_use({"-i", "chart.dat", "-i", "settings.dat", "-T", "3", "7", "2027", "-os", "out.txt"},
               {{"chart.dat", text}, {"settings.dat", kSettingsFile}});
  // Without settings after it, the chart's own zone and place stand.
  read_and_use({"-i", "chart.dat", "-T", "3", "7", "2027"}, {{"chart.dat", text}});
  return 0;
}
