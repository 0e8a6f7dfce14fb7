/*
 * Enumerates and tests the combinations of moving body, aspect and natal point that bit masks
 * select, and finds table rows by code. Both selected_combinations overloads go through add_clock,
 * which walks the tables in order, so sextile comes before trine. is_selected checks one
 * combination against the same masks.
 */
#include "bodies.h"

namespace common {

namespace {

int find_code(const CodeFlag* table, int rows, std::string_view word) {
  // Only the first three characters are compared, so "Moon" finds row 1; shorter words match
  // nothing.
  if (word.size() < 3) return -1;
  for (int i = 0; i < rows; ++i) {
    const char* code = table[i].code;
    if (word[0] == code[0] && word[1] == code[1] && word[2] == code[2]) return i;
  }
  return -1;
}

}  // namespace

std::string Combination::key() const {
  std::string key;
  key.reserve(12);
  // Transits carry no letter ('Sun Con Mer'); a progression gives 'pSun Con Mer'.
  if (clock != kTransitClock) key.push_back(kClocks[clock].letter);
  key.append(kBodies[tp].code).append(" ");
  key.append(kAspects[asp].code).append(" ");
  key.append(kBodies[np].code);
  return key;
}

namespace {

void add_clock(Clock clock, uint32_t moving, uint32_t aspects, uint32_t nplanets,
               std::vector<Combination>* out) {
  // The clock's moving_rows keeps a transit to Sun through Pluto: a set Ascendant flag adds
  // nothing.
  for (int tp = 0; tp < kClocks[clock].moving_rows; ++tp) {
    if (!(moving & kBodies[tp].flag)) continue;
    for (int asp = 0; asp < kAspectCount; ++asp) {
      if (!(aspects & kAspects[asp].flag)) continue;
      for (int np = 0; np < kBodyCount; ++np) {
        if (nplanets & kBodies[np].flag) out->push_back(Combination{tp, asp, np, clock});
      }
    }
  }
}

}  // namespace

std::vector<Combination> selected_combinations(uint32_t tplanets, uint32_t aspects,
                                               uint32_t nplanets) {
  std::vector<Combination> out;
  add_clock(kTransitClock, tplanets, aspects, nplanets, &out);
  return out;
}

std::vector<Combination> selected_combinations(const Selection& selection) {
  std::vector<Combination> out;
  for (int clock = 0; clock < kClockCount; ++clock) {
    add_clock(static_cast<Clock>(clock), selection.moving[clock], selection.aspects,
              selection.nplanets, &out);
  }
  return out;
}

bool is_selected(const Combination& c, uint32_t tplanets, uint32_t aspects, uint32_t nplanets) {
  return (tplanets & kBodies[c.tp].flag) && (aspects & kAspects[c.asp].flag) &&
         (nplanets & kBodies[c.np].flag);
}

bool is_selected(const Combination& c, const Selection& selection) {
  // The row bound rejects a transiting Ascendant (row 10) even when its flag is in the mask.
  return c.tp < kClocks[c.clock].moving_rows &&
         is_selected(c, selection.moving[c.clock], selection.aspects, selection.nplanets);
}

int body_row(std::string_view word) { return find_code(kBodies, kBodyCount, word); }

int aspect_row(std::string_view word) { return find_code(kAspects, kAspectCount, word); }

}  // namespace common
