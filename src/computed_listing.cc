#include "computed_listing.h"

#include <charconv>
#include <string>
#include <string_view>

#include "aspects.h"
#include "bodies.h"
#include "listing.h"
#include "objects.h"
#include "text_scan.h"

namespace vantelorix {

namespace {

// A name as the line holds it, cut to its field, when it stands there as a
// single word; empty otherwise.
std::string_view single_word(std::string_view name, size_t field) {
  name = name.substr(0, field);
  for (char c : name) {
    if (c <= ' ' || c == '\x7f') return {};
  }
  return name;
}

// The power as the line prints it ("%.2f") and the reader reads it back.
bool printed_power(double power, float* read) {
  char digits[64];
  auto end = std::to_chars(digits, digits + sizeof digits, power, std::chars_format::fixed, 2).ptr;
  common::TextCursor cursor{std::string_view(digits, end - digits)};
  return common::scan_float(&cursor, read) == common::NumberScan::kOk &&
         cursor.pos == cursor.text.size();
}

}  // namespace

void computed_listing_entries(const transit_engine::ComputedRun& run,
                              std::vector<ListingEntry>* entries) {
  entries->clear();
  const char* side = run.request.progressed ? "progr" : "trans";
  int rank = 0;
  for (const transit_engine::Transit& transit : run.transits) {
    ++rank;
    // The fields of format_transit_line: seven characters for the moving
    // body, ten for the natal point.
    std::string_view moving = single_word(transit_engine::object_name(transit.transiting), 7);
    std::string_view aspect = single_word(transit_engine::aspect_code(transit.aspect), 64);
    std::string_view natal = single_word(transit_engine::object_name(transit.natal), 10);
    ListingEntry entry;
    if (moving.empty() || aspect.empty() || natal.empty() ||
        !printed_power(transit.power, &entry.power)) {
      // Read from the line itself, as the reader reads it.
      std::string line =
          transit_engine::format_transit_line(rank, transit, run.moving, run.natal, side);
      if (read_listing_entry(line, &entry)) entries->push_back(entry);
      continue;
    }
    entry.moving_row = common::body_row(moving);
    entry.aspect_row = common::aspect_row(aspect);
    entry.natal_row = common::body_row(natal);
    entries->push_back(entry);
  }
}

}  // namespace vantelorix
