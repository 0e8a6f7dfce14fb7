// Fuzz target for the listing reader: a whole listing, and the first line of
// it on its own. Any bytes must be read without a crash or undefined
// behavior, a line that is taken must hold a finite power and words that
// lie inside the line, and the line must be read exactly as a plain
// word-by-word reading of the same layout reads it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "listing_reader.h"
#include "text_scan.h"

using namespace vantelorix;

namespace {

bool inside(std::string_view part, std::string_view whole) {
  std::less_equal<const char*> le;
  return le(whole.data(), part.data()) &&
         le(part.data() + part.size(), whole.data() + whole.size());
}

// The layout read one character at a time, as the reader once did.
bool reference_scan(std::string_view line, ListingLine* out) {
  line = line.substr(0, line.find('\0'));
  common::TextCursor cursor{line};
  int32_t rank = 0;
  if (!cursor.integer(&rank)) return false;
  std::string_view words[13];
  for (int i = 1; i < 13; ++i) {
    if (!cursor.word(&words[i])) return false;
  }
  cursor.skip_space();
  while (!cursor.at_end() && std::string_view("power:").find(line[cursor.pos]) !=
                                 std::string_view::npos) {
    ++cursor.pos;
  }
  if (common::scan_float(&cursor, &out->power) != common::NumberScan::kOk) return false;
  out->transiting = words[3];
  out->aspect = words[5];
  out->natal = words[8];
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DayTransits day;
  read_listing(text, &day);
  for (int i = 0; i < common::kCombinationSlots; ++i) {
    const TransitReading& r = day.at(i);
    if (!r.present) continue;
    if (!std::isfinite(r.first_power) || r.max_power < r.first_power) abort();
  }

  std::string_view line = text.substr(0, text.find('\n'));
  ListingLine captured;
  ListingLine expected;
  bool taken = scan_listing_line(line, &captured);
  if (taken != reference_scan(line, &expected)) abort();
  if (taken && (captured.transiting != expected.transiting || captured.aspect != expected.aspect ||
                captured.natal != expected.natal || !(captured.power == expected.power))) {
    abort();
  }
  if (taken) {
    if (!std::isfinite(captured.power)) abort();
    if (!inside(captured.transiting, line) || !inside(captured.aspect, line) ||
        !inside(captured.natal, line)) {
      abort();
    }
  }
  return 0;
}
