#include "bodies.h"

namespace common {

namespace {

int find_code(const CodeFlag* table, int rows, std::string_view word) {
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
  key.reserve(11);
  key.append(kBodies[tp].code).append(" ");
  key.append(kAspects[asp].code).append(" ");
  key.append(kBodies[np].code);
  return key;
}

std::vector<Combination> selected_combinations(uint32_t tplanets, uint32_t aspects,
                                               uint32_t nplanets) {
  std::vector<Combination> out;
  for (int tp = 0; tp < kTransitingRows; ++tp) {
    if (!(tplanets & kBodies[tp].flag)) continue;
    for (int asp = 0; asp < kAspectCount; ++asp) {
      if (!(aspects & kAspects[asp].flag)) continue;
      for (int np = 0; np < kBodyCount; ++np) {
        if (nplanets & kBodies[np].flag) out.push_back(Combination{tp, asp, np});
      }
    }
  }
  return out;
}

bool is_selected(const Combination& c, uint32_t tplanets, uint32_t aspects, uint32_t nplanets) {
  return (tplanets & kBodies[c.tp].flag) && (aspects & kAspects[c.asp].flag) &&
         (nplanets & kBodies[c.np].flag);
}

int body_row(std::string_view word) { return find_code(kBodies, kBodyCount, word); }

int aspect_row(std::string_view word) { return find_code(kAspects, kAspectCount, word); }

}  // namespace common
