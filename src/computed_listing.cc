#include "computed_listing.h"

#include <array>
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

// A name as the line holds it, cut to its field (an aspect's is not cut),
// when it stands there as a single word; empty otherwise.
std::string_view single_word(std::string_view name, size_t field) {
  name = name.substr(0, field);
  for (char c : name) {
    if (c <= ' ' || c == '\x7f') return {};
  }
  return name;
}

// What the reader makes of each name in its field, looked up once: the row
// it names, or kFromText where the line must be read as text.
constexpr int kFromText = -2;

struct NameRows {
  std::array<int, transit_engine::object::kLastCusp + 1> moving{};
  std::array<int, transit_engine::object::kLastCusp + 1> natal{};
  std::array<int, transit_engine::kAspectKinds + 1> aspect{};
};

int row_of(std::string_view word, int (*row)(std::string_view)) {
  return word.empty() ? kFromText : row(word);
}

const NameRows& name_rows() {
  static const NameRows rows = [] {
    NameRows made;
    for (int i = 0; i <= transit_engine::object::kLastCusp; ++i) {
      made.moving[i] = row_of(single_word(transit_engine::object_name(i), 7), common::body_row);
      made.natal[i] = row_of(single_word(transit_engine::object_name(i), 10), common::body_row);
    }
    made.aspect[0] = kFromText;
    for (int a = 1; a <= transit_engine::kAspectKinds; ++a)
      made.aspect[a] = row_of(single_word(transit_engine::aspect_code(a), std::string_view::npos),
                              common::aspect_row);
    return made;
  }();
  return rows;
}

// A line that names no row of the table counts for nothing.
bool counts(const ListingEntry& entry) {
  return entry.moving_row != -1 && entry.aspect_row != -1 && entry.natal_row != -1;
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
  const NameRows& rows = name_rows();
  const char* side = run.request.progressed ? "progr" : "trans";
  int rank = 0;
  for (const transit_engine::Transit& transit : run.transits) {
    ++rank;
    ListingEntry entry;
    entry.moving_row = rows.moving[transit.transiting];
    entry.aspect_row = rows.aspect[transit.aspect];
    entry.natal_row = rows.natal[transit.natal];
    if (!counts(entry)) continue;
    if (entry.moving_row == kFromText || entry.aspect_row == kFromText ||
        entry.natal_row == kFromText || !printed_power(transit.power, &entry.power)) {
      // Read from the line itself, as the reader reads it.
      std::string line =
          transit_engine::format_transit_line(rank, transit, run.moving, run.natal, side);
      if (read_listing_entry(line, &entry) && counts(entry)) entries->push_back(entry);
      continue;
    }
    entries->push_back(entry);
  }
}

}  // namespace vantelorix
