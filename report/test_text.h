// Text helpers shared by the report's tests.
#ifndef VANTELORIX_REPORT_TEST_TEXT_H_
#define VANTELORIX_REPORT_TEST_TEXT_H_

#include <cstddef>
#include <string>

namespace report {

/// How often `part` occurs in `text`, overlaps included.
inline size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace report

#endif  // VANTELORIX_REPORT_TEST_TEXT_H_
