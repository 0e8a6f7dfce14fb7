// End to end: one test per folder under tests/cases/, found when the tests
// run, so a new case is a new folder and nothing else. Each folder is run
// and compared by the case runner; a failure names the folder and shows
// where the output first differs.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "case_runner.h"

namespace {

class EndToEndCase : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEndCase, MatchesItsExpectedFiles) {
  const std::string folder = std::string(VANTELORIX_CASES_DIR) + "/" + GetParam();
  for (const std::string& problem : check_case(folder)) {
    ADD_FAILURE() << "case " << GetParam() << " (" << folder << "):\n" << problem;
  }
}

// Test names allow only letters, digits and underscores.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEndCase,
                         ::testing::ValuesIn(find_cases(VANTELORIX_CASES_DIR)), test_name);

TEST(EndToEndCases, AreFound) { EXPECT_FALSE(find_cases(VANTELORIX_CASES_DIR).empty()); }

}  // namespace
