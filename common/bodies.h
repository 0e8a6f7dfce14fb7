// The astrological vocabulary of the table, shared by every program that
// writes or reads one: the bodies and aspects with their three-letter codes
// and selection flags, and the selected combinations of transiting body,
// aspect and natal point in their fixed order.
//
// A combination is known by the indices of its three codes in the tables
// below; its key is the three codes joined by blanks ('Sun Con Mer').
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

/// Every combination has a dense index below this, for lookup tables.
constexpr int kCombinationSlots = kTransitingRows * kAspectCount * kBodyCount;

struct Combination {
  int tp = 0;   // row of the transiting body in kBodies
  int asp = 0;  // row of the aspect in kAspects
  int np = 0;   // row of the natal point in kBodies

  int index() const { return (tp * kAspectCount + asp) * kBodyCount + np; }
  /// 'Sun Con Mer'.
  std::string key() const;
};

/// The selected combinations, ordered by transiting body, then aspect, then
/// natal point, each in table order.
std::vector<Combination> selected_combinations(uint32_t tplanets, uint32_t aspects,
                                               uint32_t nplanets);

/// Whether the masks select all three of `c`'s codes.
bool is_selected(const Combination& c, uint32_t tplanets, uint32_t aspects, uint32_t nplanets);

/// The row whose code equals the first three characters of `word`, or -1.
/// Shorter words match nothing.
int body_row(std::string_view word);
int aspect_row(std::string_view word);

}  // namespace common

#endif  // VANTELORIX_COMMON_BODIES_H_
