#include "progress_bar.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vantelorix {

namespace {

const std::string kHeading =
    "\n          0%.........25%.........50%.........75%........100%\nProgress: ";

// The marks standing after each day of a pass over `days` days.
std::vector<uint32_t> marks_after_each_day(uint32_t days) {
  ProgressBar bar(days);
  std::vector<uint32_t> marks;
  uint32_t total = 0;
  for (uint32_t day = 0; day < days; ++day) {
    total += bar.advance().marks;
    marks.push_back(total);
  }
  return marks;
}

TEST(ProgressBarTest, MarksAfterEachDay) {
  struct Case {
    uint32_t days;
    std::vector<uint32_t> first_marks;  // after day 1, 2, ...
  } cases[] = {
      {3, {16, 33, 50}},
      {200, {0, 0, 0, 1, 1, 1, 1, 2}},  // no mark until the fourth day
      {1, {50}},
      {50, {1, 2, 3}},
      {7, {7, 14, 21, 28, 35, 42, 50}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> marks = marks_after_each_day(c.days);
    ASSERT_EQ(marks.size(), c.days) << c.days;
    std::vector<uint32_t> first(marks.begin(),
                                marks.begin() + static_cast<long>(c.first_marks.size()));
    EXPECT_EQ(first, c.first_marks) << c.days;
    EXPECT_EQ(marks.back(), 50u) << c.days;  // a pass always ends with a full bar
  }
}

TEST(ProgressBarTest, HeadingOnlyOnTheFirstDay) {
  ProgressBar bar(3);
  EXPECT_EQ(bar.advance().text(), kHeading + std::string(16, '#'));
  EXPECT_EQ(bar.advance().text(), std::string(17, '#'));
  EXPECT_EQ(bar.advance().text(), std::string(17, '#'));
  ProgressBar slow(200);
  ProgressStep first = slow.advance();
  EXPECT_EQ(first.text(), kHeading);  // the heading even when no mark is due yet
  EXPECT_EQ(slow.advance().text(), "");
}

}  // namespace

}  // namespace vantelorix
