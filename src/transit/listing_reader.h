// Reading the transit listing that the outside program writes for one day.
//
// A transit line looks like
//   "  1: trans   Pluto (Cap) Con natal (Cap) Sun       - app 0:32' - power: 350.00"
// and is read by position: a leading integer, then words of which the 4th is
// the transiting body, the 6th the aspect and the 9th the natal point, four
// more words, an optional "power:" label and the power. Only the first three
// characters of the three named words count. Any line that does not fit is
// passed over, so headings and blank lines do no harm.
//
// A day's listing is read once; its transits are kept by combination, so
// every combination is answered without reading the listing again.
//
// The progressed listing ("-Tp", also for solar arc) has the same layout,
// with "progr" in place of "trans" in the word passed over, so one reader
// takes each clock's listing; only the clock it is read for tells which
// columns its lines fill, and which moving bodies it may name (a transit has
// no Moon, Ascendant or Midheaven).
#ifndef VANTELORIX_TRANSIT_LISTING_READER_H_
#define VANTELORIX_TRANSIT_LISTING_READER_H_

#include <array>
#include <string_view>
#include <vector>

#include "bodies.h"

namespace vantelorix {

/// The captures of one transit line.
struct ListingLine {
  std::string_view transiting;  // the 4th word
  std::string_view aspect;      // the 6th word
  std::string_view natal;       // the 9th word
  float power = 0.0f;
};

/// Reads one line (without or with its line end). False when the line does
/// not fit the layout up to and including a finite power.
bool scan_listing_line(std::string_view line, ListingLine* out);

/// A transit line as the table takes it: the rows of its three named words
/// (negative for a word that names none) and its power.
struct ListingEntry {
  int moving_row = -1;
  int aspect_row = -1;
  int natal_row = -1;
  float power = 0.0f;
};

/// Reads one line into an entry; false where scan_listing_line is.
bool read_listing_entry(std::string_view line, ListingEntry* entry);

/// What a day's listing says of one combination.
struct TransitReading {
  bool present = false;
  float first_power = 0.0f;  // the power of the first line naming it
  float max_power = 0.0f;    // the highest power of the lines naming it
};

/// The transits of one day's listing, by combination.
class DayTransits {
 public:
  void clear() { readings_.fill(TransitReading{}); }
  void add(int combination_index, float power);
  const TransitReading& at(int combination_index) const {
    return readings_[combination_index];
  }

 private:
  std::array<TransitReading, common::kCombinationSlots> readings_{};
};

/// Reads a whole listing into `day`, which is cleared first. Lines end with
/// LF or CR LF.
void read_listing(std::string_view text, DayTransits* day);

/// Adds the lines of `clock`'s listing of the day to `day`, which keeps what
/// the day's other clocks gave.
void add_listing(std::string_view text, common::Clock clock, DayTransits* day);

/// Adds `clock`'s transit lines of the day, read already, as add_listing
/// adds them from the text.
void add_entries(const std::vector<ListingEntry>& entries, common::Clock clock,
                 DayTransits* day);

}  // namespace vantelorix

#endif  // VANTELORIX_TRANSIT_LISTING_READER_H_
