// A short, readable account of how two texts differ, for test failures
// where the texts are whole console outputs or tables: the first line that
// differs with a little context, both sides marked as in a unified diff and
// with control characters (the console's bell, CR) spelled out.
#ifndef VANTELORIX_TESTS_TEXT_DIFF_H_
#define VANTELORIX_TESTS_TEXT_DIFF_H_

#include <string>

/// Empty when `expected` and `actual` are equal byte for byte.
std::string describe_difference(const std::string& expected, const std::string& actual);

#endif  // VANTELORIX_TESTS_TEXT_DIFF_H_
