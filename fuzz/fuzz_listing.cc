// Fuzz target for the listing reader: a whole listing, and the first line of
// it on its own. Any bytes must be read without a crash or undefined
// behavior, and a line that is taken must hold a finite power and words
// that lie inside the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "listing_reader.h"

namespace {

bool inside(std::string_view part, std::string_view whole) {
  std::less_equal<const char*> le;
  return le(whole.data(), part.data()) &&
         le(part.data() + part.size(), whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DayTransits day;
  read_listing(text, &day);
  for (int i = 0; i < kCombinationSlots; ++i) {
    const TransitReading& r = day.at(i);
    if (!r.present) continue;
    if (!std::isfinite(r.first_power) || r.max_power < r.first_power) abort();
  }

  std::string_view line = text.substr(0, text.find('\n'));
  ListingLine captured;
  if (scan_listing_line(line, &captured)) {
    if (!std::isfinite(captured.power)) abort();
    if (!inside(captured.transiting, line) || !inside(captured.aspect, line) ||
        !inside(captured.natal, line)) {
      abort();
    }
  }
  return 0;
}
