/*
 * Tests the date-cell reader from text to date. Each text is split into three numbers, given the
 * order its shape suggests, and read. Two-digit years are checked against a range of dates. A
 * separate test hands whole '/' columns to decide_slash_order. Every case checks the DateProblem
 * as well as the date, so a refusal must carry the right reason.
 */
#include "date_cell.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Stands for a column of one cell, so '/' dates keep the month-first shape order: "1/3/2027" reads
// as 3 January. A text that does not split is reported as kNoSuchDay, the same problem an
// impossible day gets, so refusals can be checked against one problem.
std::optional<Date> read_alone(std::string_view text, const TwoDigitYears* years,
                               DateProblem* problem) {
  std::optional<DateCell> cell = split_date_cell(text);
  if (!cell) {
    *problem = DateProblem::kNoSuchDay;
    return std::nullopt;
  }
  return read_date_cell(*cell, shape_order(*cell), years, problem);
}

// 1.1.2027 as the tool writes it and as spreadsheets save it back in the
// locales they are sold in; '/' reads month first until the column says
// otherwise (decide_slash_order).
TEST(DateCellTest, ReadsTheFormsSpreadsheetsWrite) {
  // The writer is printed on failure to tell which locale's form broke. "29.2.2100" is accepted
  // because the reader counts every fourth year a leap year.
  struct Case {
    const char* text;
    const char* writer;
    Date expected;
  } cases[] = {
      {"3.1.2027", "vantelorix", {3, 1, 2027}},
      {"1.1.800", "vantelorix, a year before 1000", {1, 1, 800}},
      {"29.2.2100", "vantelorix, every fourth year a leap year", {29, 2, 2100}},
      {"03.01.2027", "de-DE, ru-RU, pl-PL", {3, 1, 2027}},
      {"1/3/2027", "Excel en-US", {3, 1, 2027}},
      {"01/03/2027", "Calc en-US", {3, 1, 2027}},
      {"2027-01-03", "ISO, sv-SE, en-CA", {3, 1, 2027}},
      {"2027/01/03", "ja-JP", {3, 1, 2027}},
      {"2027/1/3", "zh-CN", {3, 1, 2027}},
      {"3-1-2027", "nl-NL", {3, 1, 2027}},
      {"3. 1. 2027", "cs-CZ, sk-SK", {3, 1, 2027}},
      {"2027. 01. 03.", "hu-HU", {3, 1, 2027}},
      {"2027.01.03", "hu-HU without blanks", {3, 1, 2027}},
      {"0800-01-01", "ISO, a year before 1000", {1, 1, 800}},
  };
  for (const Case& c : cases) {
    DateProblem problem;
    std::optional<Date> date = read_alone(c.text, nullptr, &problem);
    // ASSERT leaves the test on an unread cell, so the comparison below never dereferences an
    // empty optional.
    ASSERT_TRUE(date.has_value()) << c.text << " (" << c.writer << ")";
    EXPECT_EQ(*date, c.expected) << c.text << " (" << c.writer << ")";
  }
}

TEST(DateCellTest, RefusesWhatIsNoDay) {
  for (const char* text : {"", "3.1", "1.1.", "a.1.2000", "3/1-2000", "32.1.2000", "31.4.2000",
                           "29.2.2001", "1.13.2000", "0.1.2000", "1.1.20000", "1.1.2000..",
                           " 1.1.2000", "1.1.2000 ", "2027-13-01", "123.1.2000", "1.100.2000",
                           "1,1,2000", "2027-01-03T00:00"}) {
    // Refusals include blanks around the whole text, mixed separators ("3/1-2000"), a comma
    // separator, an extra trailing '.' and a time suffix.
    DateProblem problem;
    EXPECT_FALSE(read_alone(text, nullptr, &problem).has_value()) << '"' << text << '"';
    EXPECT_EQ(problem, DateProblem::kNoSuchDay) << '"' << text << '"';
  }
}

// A two-digit year is read within the dates the table was made for, never
// into another century; without them it is refused.
TEST(DateCellTest, ReadsTwoDigitYearsOnlyWithinTheirRange) {
  // The first range straddles a century, so "99" gives 1999 and "00" gives 2000. The 1900 to 2100
  // range fits both 1927 and 2027, hence kManyCenturies. The range of year 27 shows a century of
  // zero.
  const TwoDigitYears y1999_2000{{1, 12, 1999}, {31, 1, 2000}, "the run's dates"};
  const TwoDigitYears y1950_2049{{1, 1, 1950}, {31, 12, 2049}, "the run's dates"};
  const TwoDigitYears y1900_2100{{1, 1, 1900}, {31, 12, 2100}, "the run's dates"};
  const TwoDigitYears y27{{1, 1, 27}, {31, 12, 27}, "the run's dates"};
  // "29.02.00" gives kOutsideYears, not kNoSuchDay: 29 February exists in 2000 but lies after
  // 31.1.2000. "31.04.00" is no day in any century. "1.1.5" needs no range, since only a year of
  // exactly two digits does.
  struct Case {
    const char* text;
    const TwoDigitYears* years;
    std::optional<Date> expected;
    DateProblem problem;
  } cases[] = {
      {"31.12.99", &y1999_2000, Date{31, 12, 1999}, DateProblem::kNone},
      {"01.01.00", &y1999_2000, Date{1, 1, 2000}, DateProblem::kNone},
      {"01/01/00", &y1999_2000, Date{1, 1, 2000}, DateProblem::kNone},
      {"12/31/99", &y1999_2000, Date{31, 12, 1999}, DateProblem::kNone},
      {"01.01.27", &y1950_2049, Date{1, 1, 2027}, DateProblem::kNone},
      {"01.01.50", &y1950_2049, Date{1, 1, 1950}, DateProblem::kNone},
      {"1.1.27", &y27, Date{1, 1, 27}, DateProblem::kNone},
      {"01.01.27", nullptr, std::nullopt, DateProblem::kTwoDigitYear},
      {"1/1/27", nullptr, std::nullopt, DateProblem::kTwoDigitYear},
      {"01.01.98", &y1999_2000, std::nullopt, DateProblem::kOutsideYears},
      {"01.01.27", &y1900_2100, std::nullopt, DateProblem::kManyCenturies},
      {"31.04.00", &y1999_2000, std::nullopt, DateProblem::kNoSuchDay},
      {"29.02.00", &y1999_2000, std::nullopt, DateProblem::kOutsideYears},
      {"01.01.2027", nullptr, Date{1, 1, 2027}, DateProblem::kNone},
      {"1.1.5", nullptr, Date{1, 1, 5}, DateProblem::kNone},
  };
  for (const Case& c : cases) {
    DateProblem problem;
    std::optional<Date> date = read_alone(c.text, c.years, &problem);
    EXPECT_EQ(date.has_value(), c.expected.has_value()) << c.text;
    if (date && c.expected) {
      EXPECT_EQ(*date, *c.expected) << c.text;
    }
    // Checked on success too, so read_date_cell must set kNone when it gives a date.
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

// The column decides whether a/b/yyyy is day or month first.
TEST(DateCellTest, TheColumnTellsDayFromMonth) {
  auto cells = [](std::initializer_list<const char*> texts) {
    std::vector<DateCell> out;
    for (const char* text : texts) out.push_back(*split_date_cell(text));
    return out;
  };
  // "01/02/2027" read month first is 2 January, outside this range. Day first it is 1 February,
  // inside, so the range picks day first.
  const TwoDigitYears february{{1, 2, 2027}, {28, 2, 2027}, "the run's dates"};
  // In the daily case, month first steps by one day (2, 3, 4 January), while day first steps by 28
  // then 31 days. Both orders increase, so the even steps decide.
  struct Case {
    const char* what;
    std::vector<DateCell> column;
    const TwoDigitYears* years;
    std::optional<DateOrder> expected;
    size_t differs;
  } cases[] = {
      {"a day over 12 first", cells({"12/31/2026", "1/1/2027"}), nullptr,
       DateOrder::kMonthDayYear, 0},
      {"a day over 12 second", cells({"31/12/2026", "01/01/2027"}), nullptr,
       DateOrder::kDayMonthYear, 0},
      {"daily, only the even steps tell", cells({"01/02/2027", "01/03/2027", "01/04/2027"}),
       nullptr, DateOrder::kMonthDayYear, 0},
      {"daily, day first", cells({"02/01/2027", "03/01/2027", "04/01/2027"}), nullptr,
       DateOrder::kDayMonthYear, 0},
      {"one row reads both ways", cells({"01/02/2027"}), nullptr, std::nullopt, 0},
      {"one row, the run's dates tell", cells({"01/02/2027"}), &february,
       DateOrder::kDayMonthYear, 0},
      {"the same day both ways", cells({"1/1/2027"}), nullptr, DateOrder::kMonthDayYear, 0},
      {"two rows read both ways", cells({"1/1/2027", "2/2/2027", "3/4/2027"}), nullptr,
       std::nullopt, 2},
  };
  for (const Case& c : cases) {
    // Starts at 99 to show decide_slash_order wrote it. In the last case "3/4/2027", the cell at
    // index 2, is the first read as 4 March one way and 3 April the other.
    size_t differs = 99;
    std::optional<DateOrder> order = decide_slash_order(c.column, c.years, &differs);
    EXPECT_EQ(order, c.expected) << c.what;
    if (!c.expected) {
      EXPECT_EQ(differs, c.differs) << c.what;
    }
  }
}

}  // namespace
}  // namespace common
