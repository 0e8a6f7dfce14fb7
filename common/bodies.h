// The astrological vocabulary of the table, shared by every program that
// writes or reads one: the bodies and aspects with their three-letter codes
// and selection flags, the three clocks that move a body against the natal
// chart (transits, secondary progressions, solar arc directions), and the
// selected combinations of moving body, aspect and natal point in their
// fixed order.
//
// A combination is known by its clock and the indices of its three codes in
// the tables below; its key is the three codes joined by blanks
// ('Sun Con Mer'), after the clock's letter for the two other clocks
// ('pMoo Con Sun').
#ifndef VANTELORIX_COMMON_BODIES_H_
#define VANTELORIX_COMMON_BODIES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct CodeFlag {
  const char* code;
  uint32_t flag;
};

/// Sun to Pluto, then the Ascendant and the Midheaven. The Moon, Ascendant
/// and Midheaven can only be natal points.
constexpr CodeFlag kBodies[] = {
    {"Sun", 0x1},  {"Moo", 0x2},   {"Mer", 0x4},   {"Ven", 0x8},
    {"Mar", 0x10}, {"Jup", 0x20},  {"Sat", 0x40},  {"Ura", 0x80},
    {"Nep", 0x100}, {"Plu", 0x200}, {"Asc", 0x2000}, {"Mid", 0x8000},
};
constexpr int kBodyCount = 12;
/// Transiting bodies are taken from the first rows only (Sun to Pluto).
constexpr int kTransitingRows = 10;

/// The sextile comes before the trine, although its flag is the higher.
constexpr CodeFlag kAspects[] = {
    {"Con", 0x1}, {"Opp", 0x2}, {"Squ", 0x4}, {"Sex", 0x10}, {"Tri", 0x8},
};
constexpr int kAspectCount = 5;

/// The selection flag of the row whose code is `code`, for the configuration
/// keys that select it. An unknown code is an error at compile time.
constexpr uint32_t code_flag(const CodeFlag* table, int rows, std::string_view code) {
  for (int i = 0; i < rows; ++i) {
    if (code == table[i].code) return table[i].flag;
  }
  throw "unknown code";
}
constexpr uint32_t body_flag(std::string_view code) {
  return code_flag(kBodies, kBodyCount, code);
}
constexpr uint32_t aspect_flag(std::string_view code) {
  return code_flag(kAspects, kAspectCount, code);
}

/// What moves a body against the natal chart. A table's columns come clock
/// by clock in this order.
enum Clock : int { kTransitClock = 0, kProgressedClock = 1, kDirectedClock = 2 };
constexpr int kClockCount = 3;

struct ClockInfo {
  char letter;        // before the moving body's code in a column title
  int moving_rows;    // moving bodies are taken from the first rows of kBodies
};
/// A transit has no Moon, Ascendant or Midheaven; progressions and solar arc
/// move all twelve points (Astrolog 7.80 moves each of them in both modes).
constexpr ClockInfo kClocks[] = {{'t', kTransitingRows}, {'p', kBodyCount}, {'d', kBodyCount}};

/// Every combination has a dense index below this, for lookup tables. The
/// transits' indices come first and are those of a table of transits alone.
constexpr int kClockSlots = kBodyCount * kAspectCount * kBodyCount;
constexpr int kCombinationSlots = kClockCount * kClockSlots;

struct Combination {
  int tp = 0;   // row of the moving body in kBodies
  int asp = 0;  // row of the aspect in kAspects
  int np = 0;   // row of the natal point in kBodies
  Clock clock = kTransitClock;

  int index() const { return clock * kClockSlots + (tp * kAspectCount + asp) * kBodyCount + np; }
  /// 'Sun Con Mer'; 'pSun Con Mer' and 'dSun Con Mer' for the other clocks.
  std::string key() const;
};

/// The moving bodies of each clock (indexed by Clock), the aspects and the
/// natal points a configuration selects.
struct Selection {
  uint32_t moving[kClockCount] = {0, 0, 0};
  uint32_t aspects = 0;
  uint32_t nplanets = 0;
};

/// The selected combinations, ordered by transiting body, then aspect, then
/// natal point, each in table order.
std::vector<Combination> selected_combinations(uint32_t tplanets, uint32_t aspects,
                                               uint32_t nplanets);
/// Every clock's selected combinations, the transits first, then the
/// progressions, then the directions, each clock in the order above.
std::vector<Combination> selected_combinations(const Selection& selection);

/// Whether the masks select all three of `c`'s codes (`c` a transit).
bool is_selected(const Combination& c, uint32_t tplanets, uint32_t aspects, uint32_t nplanets);
/// Whether `selection` selects `c` on its clock.
bool is_selected(const Combination& c, const Selection& selection);

/// The row whose code equals the first three characters of `word`, or -1.
/// Shorter words match nothing.
int body_row(std::string_view word);
int aspect_row(std::string_view word);

}  // namespace common

#endif  // VANTELORIX_COMMON_BODIES_H_
