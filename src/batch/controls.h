// Control charts by re-pairing: for each subject of a list, K controls that
// keep the subjects' own data but combine it across people, so that the
// controls have the same distribution of dates, times and places as the
// subjects. In an event study a control is the subject's birth data with
// another subject's event; otherwise the subject's birth date with another
// subject's birth time, zone, daylight saving and place (and the subject's
// own range, when the list gives ranges).
//
// The other subjects are drawn with std::mt19937_64 seeded with the seed,
// whose output the C++ standard fixes, and a range mapping of this file
// (rejection of the few values above the last whole multiple), so that a
// seed gives the same controls with every compiler and library. A subject
// is never paired with itself, nor with a line of the same person (the same
// birth data under another identifier, as for several events), and never
// twice with one other subject. The controls follow their subject in the
// list, so that the list, and the shards dealt from it, are the same in
// every run.
#ifndef VANTELORIX_BATCH_CONTROLS_H_
#define VANTELORIX_BATCH_CONTROLS_H_

#include <cstdint>
#include <random>

#include "chart_list.h"

namespace vantelorix {

/// A number from 0 to n - 1 (n > 0), each equally likely.
uint64_t draw_below(std::mt19937_64* generator, uint64_t n);

/// The list with `per_subject` controls after each readable subject; a
/// control's identifier is "SUBJECT~OTHER", its name "SUBJECT'S NAME ~
/// OTHER'S NAME". Throws BatchError when a subject has fewer other
/// people to be paired with than `per_subject`.
ChartList with_controls(const ChartList& subjects, unsigned per_subject, uint64_t seed);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_CONTROLS_H_
