/*
 * Checks SpaceMap against common::TextCursor as the reference reader. For each test line, start
 * position and word count, words must give the same words as the cursor. At every position up to
 * the line's length, next_word must stop where skip_space leaves the cursor.
 */
#include "space_map.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_scan.h"

namespace vantelorix {

namespace {

// The words as "%s" reads them one after the other, from `from` on.
std::vector<std::string> words_by_cursor(const std::string& line, size_t from, size_t count) {
  common::TextCursor cursor{line, from};
  std::vector<std::string> out;
  std::string_view word;
  while (out.size() < count && cursor.word(&word)) out.emplace_back(word);
  return out;
}

std::vector<std::string> words_by_map(const std::string& line, size_t from, size_t count) {
  SpaceMap map(line);
  std::vector<size_t> starts(count), ends(count);
  size_t n = map.words(from, count, starts.data(), ends.data());
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) out.push_back(line.substr(starts[i], ends[i] - starts[i]));
  return out;
}

TEST(SpaceMapTest, WordsAsTheCursorReadsThem) {
  std::vector<std::string> lines = {
      "",
      "   ",
      "a",
      "1: x Sun y Con z z Mer a b c d power: 7.50",
      "\t\v\f\r\n a\x01" "b\x7f" "c \xff" "d",
  };
  // Words and gaps of every length around the 64-character blocks.
  for (size_t gap = 1; gap <= 70; gap += 3) {
    std::string line;
    // Gaps alternate between tab runs and blank runs, and words grow by one each time, so word and
    // gap edges cross the 64-character block borders at many offsets.
    for (int w = 0; w < 6; ++w) line += std::string(gap, w % 2 ? ' ' : '\t') + std::string(gap + w, 'x');
    lines.push_back(line);
  }
  // A 64-character word ends exactly at a block border, the case words closes after its loop; the
  // 303-character line exceeds the 256 characters held inline and uses heap storage.
  lines.push_back(std::string(64, 'w'));
  lines.push_back(std::string(128, 'w') + " z");
  lines.push_back(std::string(300, ' ') + "far");
  for (const std::string& line : lines) {
    for (size_t from : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}}) {
      // from may equal the line's length but must not exceed it.
      if (from > line.size()) continue;
      for (size_t count : {size_t{1}, size_t{3}, size_t{12}}) {
        EXPECT_EQ(words_by_map(line, from, count), words_by_cursor(line, from, count))
            << "line of " << line.size() << " from " << from << " count " << count;
      }
    }
    SpaceMap map(line);
    // i runs up to the line's length inclusive, where both readers must return the length.
    for (size_t i = 0; i <= line.size(); ++i) {
      common::TextCursor cursor{line, i};
      cursor.skip_space();
      ASSERT_EQ(map.next_word(i), cursor.pos) << "line of " << line.size() << " at " << i;
    }
  }
}

}  // namespace

}  // namespace vantelorix
