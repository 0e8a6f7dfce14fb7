#include "decimal_comma.h"

#include <clocale>
#include <gtest/gtest.h>

namespace common {
namespace {

TEST(DecimalCommaTest, ParsesTableCells) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"7,50", 7.5},       {"0,00", 0.0},        {"-0,50", -0.5},
      {"1234567,50", 1234567.5}, {"12", 12.0},   {"0,5", 0.5},
      {"-3,125", -3.125},  {"007,10", 7.1},
  };
  for (const Case& c : cases) {
    std::optional<double> value = parse_decimal_comma(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(*value, c.expected) << c.text;
  }
}

TEST(DecimalCommaTest, RejectsOtherNumberForms) {
  for (const char* text : {"", "-", ",5", "7,", "7.50", "7,5,0", " 7,50",
                           "7,50 ", "+7,50", "1e3", "inf", "nan", "--1",
                           "1234567890123456789"}) {
    EXPECT_FALSE(parse_decimal_comma(text).has_value()) << '"' << text << '"';
  }
}

TEST(DecimalCommaTest, FormatsTwoDecimalsWithCommaAsPrintfRounds) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {7.5, "7,50"},       {0.0, "0,00"},          {-0.5, "-0,50"},
      {1234567.5, "1234567,50"}, {-0.001, "0,00"}, {99.999, "100,00"},
      {-12.3, "-12,30"},   {-0.0, "0,00"},
      // Exact binary ties go to the even digit, as "%.2f" does.
      {0.125, "0,12"},     {2.125, "2,12"},        {0.375, "0,38"},
      {-0.004, "0,00"},    {-0.006, "-0,01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_decimal_comma(c.value), c.expected) << c.value;
  }
  std::string out = "x";
  append_decimal_comma(7.5, &out);
  EXPECT_EQ(out, "x7,50");
}

TEST(DecimalCommaTest, IgnoresTheProcessLocale) {
  // A German locale, where present, makes strtod expect a comma; the result
  // must stay the same whether or not it could be set.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(parse_decimal_comma("7,50").value_or(-1), 7.5);
  EXPECT_EQ(format_decimal_comma(7.5), "7,50");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace common
