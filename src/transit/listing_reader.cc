/*
 * Reads the outside program's listing lines by position and files them by combination.
 * scan_listing_line cuts a line into three words and a power, and read_listing_entry turns those
 * words into rows. add_entry drops entries with a negative row or a moving row beyond the clock's
 * range, and files the rest in DayTransits under the index of that clock's combination.
 * read_listing clears the day and reads the transit clock, while add_listing and add_entries add
 * to whatever the day holds already.
 */
#include "listing_reader.h"

#include "space_map.h"
#include "text_scan.h"
#include "text_lines.h"

namespace vantelorix {

namespace {

// The characters of the "power:" label, which may stand in any number.
bool is_label_char(char c) {
  return c == 'p' || c == 'o' || c == 'w' || c == 'e' || c == 'r' || c == ':';
}

}  // namespace

bool scan_listing_line(std::string_view line, ListingLine* out) {
  // A line is read as a C string: it ends at a NUL character.
  line = line.substr(0, line.find('\0'));
  common::TextCursor cursor{line};
  int32_t rank = 0;
  // In "  1: trans Pluto ..." the integer is 1, and the cursor is left on the colon, which becomes
  // the first of the twelve words.
  if (!cursor.integer(&rank)) return false;
  // Words 2 to 13; the integer was the first.
  SpaceMap spaces(line);
  size_t starts[12];
  size_t ends[12];
  if (spaces.words(cursor.pos, 12, starts, ends) < 12) return false;
  // In the full layout the twelfth word is the "-" before "power:". The label is then skipped
  // character by character, so "power:7.5" also reads. In a line with one word fewer, the label is
  // itself the twelfth word and the next word is already the number.
  size_t pos = ends[11];
  pos = spaces.next_word(pos);
  while (pos < line.size() && is_label_char(line[pos])) ++pos;
  cursor.pos = pos;
  float power = 0.0f;
  // Only kOk counts. As the tests show, a value beyond float range such as 1e39 fails, while "7,5"
  // reads as 7.
  if (common::scan_float(&cursor, &power) != common::NumberScan::kOk) return false;
  // starts[k] is word k + 2: the 4th, 6th and 9th words.
  out->transiting = line.substr(starts[2], ends[2] - starts[2]);
  out->aspect = line.substr(starts[4], ends[4] - starts[4]);
  out->natal = line.substr(starts[7], ends[7] - starts[7]);
  out->power = power;
  return true;
}

// The first line naming a combination sets both powers, and later lines can only raise the
// maximum: 7.5 and then 8.25 give first 7.5 and max 8.25.
void DayTransits::add(int combination_index, float power) {
  TransitReading& reading = readings_[combination_index];
  if (!reading.present) {
    reading.present = true;
    reading.first_power = power;
    reading.max_power = power;
  } else if (power > reading.max_power) {
    reading.max_power = power;
  }
}

void read_listing(std::string_view text, DayTransits* day) {
  day->clear();
  add_listing(text, common::kTransitClock, day);
}

bool read_listing_entry(std::string_view line, ListingEntry* entry) {
  ListingLine captured;
  if (!scan_listing_line(line, &captured)) return false;
  entry->moving_row = common::body_row(captured.transiting);
  entry->aspect_row = common::aspect_row(captured.aspect);
  entry->natal_row = common::body_row(captured.natal);
  entry->power = captured.power;
  return true;
}

namespace {

void add_entry(const ListingEntry& entry, common::Clock clock, DayTransits* day) {
  // moving_rows is the clock's own bound, so a transit entry for the Ascendant (row 10) is dropped
  // while the progressed and directed clocks keep it.
  if (entry.moving_row < 0 || entry.moving_row >= common::kClocks[clock].moving_rows ||
      entry.aspect_row < 0 || entry.natal_row < 0)
    return;
  day->add(common::Combination{entry.moving_row, entry.aspect_row, entry.natal_row, clock}.index(),
           entry.power);
}

}  // namespace

void add_listing(std::string_view text, common::Clock clock, DayTransits* day) {
  ListingEntry entry;
  common::TextLines lines(text);
  common::TextLine line;
  while (lines.next(&line)) {
    // Lines that do not scan (headings, blank lines) are skipped; lines that scan but name no row
    // are dropped by add_entry.
    if (read_listing_entry(line.text, &entry)) add_entry(entry, clock, day);
  }
}

void add_entries(const std::vector<ListingEntry>& entries, common::Clock clock,
                 DayTransits* day) {
  for (const ListingEntry& entry : entries) add_entry(entry, clock, day);
}

}  // namespace vantelorix
