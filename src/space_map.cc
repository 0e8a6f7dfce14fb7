#include "space_map.h"

#include "text_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantelorix {

namespace {

// Bit i of the result is set when chunk[i] is white space: a blank, or one of
// the five control characters tab to carriage return (9 to 13).
#if defined(__SSE2__)
uint64_t space_bits_16(const char* chunk) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk));
  __m128i blank = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
  __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
  __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(4)), offset);
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(blank, control)));
}
#endif

int lowest_bit(uint64_t x) { return __builtin_ctzll(x); }

}  // namespace

SpaceMap::SpaceMap(std::string_view line) : size_(line.size()) {
  size_t words = (size_ + 63) / 64;
  uint64_t* bits = inline_;
  if (words > kInlineWords) {
    heap_.assign(words, 0);
    bits = heap_.data();
  } else {
    for (size_t w = 0; w < words; ++w) bits[w] = 0;
  }
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= size_; i += 16) bits[i / 64] |= space_bits_16(line.data() + i) << (i % 64);
#endif
  for (; i < size_; ++i) {
    if (common::is_scan_space(line[i])) bits[i / 64] |= uint64_t{1} << (i % 64);
  }
  bits_ = bits;
}

size_t SpaceMap::next_word(size_t i) const {
  while (i < size_) {
    uint64_t others = ~bits_[i / 64] >> (i % 64);
    if (others != 0) {
      size_t found = i + static_cast<size_t>(lowest_bit(others));
      return found < size_ ? found : size_;
    }
    i = (i / 64 + 1) * 64;
  }
  return size_;
}

size_t SpaceMap::next_space(size_t i) const {
  while (i < size_) {
    uint64_t spaces = bits_[i / 64] >> (i % 64);
    if (spaces != 0) return i + static_cast<size_t>(lowest_bit(spaces));
    i = (i / 64 + 1) * 64;
  }
  return size_;
}

size_t SpaceMap::words(size_t from, size_t count, size_t* starts, size_t* ends) const {
  size_t found_starts = 0;
  size_t found_ends = 0;
  // Whether the character before the block is white space; what lies before
  // `from` counts as white space.
  uint64_t before = 1;
  const size_t blocks = (size_ + 63) / 64;
  for (size_t w = from / 64; w < blocks && found_ends < count; ++w) {
    uint64_t spaces = bits_[w];
    size_t base = w * 64;
    if (base < from) spaces |= (uint64_t{1} << (from - base)) - 1;
    if (size_ - base < 64) spaces |= ~uint64_t{0} << (size_ - base);
    uint64_t shifted = (spaces << 1) | before;
    uint64_t word_starts = ~spaces & shifted;
    uint64_t word_ends = spaces & ~shifted;
    before = spaces >> 63;
    while (word_starts != 0 && found_starts < count) {
      starts[found_starts++] = base + static_cast<size_t>(lowest_bit(word_starts));
      word_starts &= word_starts - 1;
    }
    while (word_ends != 0 && found_ends < found_starts) {
      ends[found_ends++] = base + static_cast<size_t>(lowest_bit(word_ends));
      word_ends &= word_ends - 1;
    }
  }
  // A word that runs to the end of a line whose length is a multiple of 64.
  if (found_ends < found_starts) ends[found_ends++] = size_;
  return found_ends;
}

}  // namespace vantelorix
