// Where the white space of a line is, as a bit map, so that a line is split
// into words with a few bit operations per word instead of a branch per
// character. Reading a day's listing is mostly splitting its lines into
// words, and the branch at each word's end is the one a processor cannot
// predict.
#ifndef VANTELORIX_SPACE_MAP_H_
#define VANTELORIX_SPACE_MAP_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantelorix {

class SpaceMap {
 public:
  explicit SpaceMap(std::string_view line);
  SpaceMap(const SpaceMap&) = delete;
  SpaceMap& operator=(const SpaceMap&) = delete;

  /// The first position at or after `i` that is not white space, or the
  /// line's length.
  size_t next_word(size_t i) const;
  /// The first position at or after `i` that is white space, or the line's
  /// length.
  size_t next_space(size_t i) const;
  /// Finds up to `count` words from position `from` on, as "%s" would read
  /// them one after the other: word k runs from starts[k] to ends[k]. A word
  /// may begin right at `from`. Returns the number of words found.
  size_t words(size_t from, size_t count, size_t* starts, size_t* ends) const;

 private:
  static constexpr size_t kInlineWords = 4;  // lines up to 256 characters
  size_t size_;
  uint64_t inline_[kInlineWords];
  std::vector<uint64_t> heap_;
  const uint64_t* bits_;
};

}  // namespace vantelorix

#endif  // VANTELORIX_SPACE_MAP_H_
