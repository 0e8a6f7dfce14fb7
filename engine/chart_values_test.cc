/*
 * Table tests for the chart word parsers and the calendar: check runs one parser over pairs of
 * text and expected value, where an empty expectation means the word must be refused; month and
 * integer parsing share one table, and the date tests probe leap years on both sides of the 1582
 * change and at far years.
 */
#include "chart_values.h"

#include <gtest/gtest.h>

#include "settings.h"

namespace transit_engine {
namespace {

struct Case {
  const char* text;
  // Empty means the parser must return nothing for this text.
  std::optional<double> expected;
};

void check(const char* parser, std::optional<double> (*parse)(const std::string&),
           std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    std::optional<double> got = parse(c.text);
    if (!c.expected) {
      // value_or(0) prints the value a parser returned where it should have refused.
      EXPECT_FALSE(got) << parser << "(\"" << c.text << "\") gave " << got.value_or(0);
    } else {
      // ASSERT_TRUE returns from check, so the remaining cases of that list are skipped after one
      // missing value.
      ASSERT_TRUE(got) << parser << "(\"" << c.text << "\")";
      EXPECT_NEAR(*got, *c.expected, 1e-9) << parser << "(\"" << c.text << "\")";
    }
  }
}

TEST(ChartValues, Time) {
  // Covers the am/pm mapping of 12 and the refusals of "24:00", a 60-minute field, a minus sign
  // and four colon parts.
  check("parse_time", parse_time,
        {{"18:23", 18 + 23 / 60.0}, {"6:23pm", 18 + 23 / 60.0}, {"6:23AM", 6 + 23 / 60.0},
         {"12:00am", 0}, {"12:30pm", 12.5}, {"6pm", 18}, {"18.5", 18.5},
         {"0:00", 0}, {"7:05:30", 7 + 5 / 60.0 + 30 / 3600.0},
         {"24:00", std::nullopt}, {"13:00pm", std::nullopt}, {"18:60", std::nullopt},
         {"", std::nullopt}, {"noon", std::nullopt}, {"-1:00", std::nullopt},
         {"18:23:10:5", std::nullopt}});
}

TEST(ChartValues, Zone) {
  // "-0:30" loses its sign while "-1:30" keeps it; "+" alone and "PST" fail; the compass forms end
  // the list, with "25W" over the 24-hour limit.
  check("parse_zone", parse_zone,
        {{"+8:00", 8}, {"8", 8}, {"-10", -10}, {"5:30", 5.5}, {"-5.5", -5.5},
         // As Astrolog 7.80 reads it: the sign goes with the zero hour.
         {"-0:30", 0.5}, {"-0:30:15", 0.5 + 15 / 3600.0}, {"-1:30", -1.5},
         {"25", std::nullopt}, {"8:75", std::nullopt},
         {"PST", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt},
         {"8:00W", 8}, {"5E", -5}, {"5:30E", -5.5}, {"5E30", -5.5}, {"25W", std::nullopt}});
}

TEST(ChartValues, Dst) {
  // Any two-letter-or-longer start of "Autodetect" is accepted, and plain hours above 1 such as
  // "2" pass through.
  check("parse_dst", parse_dst,
        {{"ST", 0}, {"DT", 1}, {"dt", 1}, {"0", 0}, {"1", 1}, {"0:30", 0.5}, {"Autodetect", kDstAutodetect}, {"auto", kDstAutodetect},
         {"2", 2}, {"XT", std::nullopt}});
}

TEST(ChartValues, Longitude) {
  // "0W07:40" shows a zero degree field still taking the west sign; "12.5W20" fails on the
  // fractional degrees before the letter, and "-190" on the 180 limit of the plain form.
  check("parse_longitude", parse_longitude,
        {{"122W20", 122 + 20 / 60.0}, {"122:20W", 122 + 20 / 60.0},
         {"2E21", -(2 + 21 / 60.0)}, {"151:12E", -(151 + 12 / 60.0)},
         {"0W07:40", 7 / 60.0 + 40 / 3600.0}, {"122w20", 122 + 20 / 60.0},
         {"73W59'30", 73 + 59 / 60.0 + 30 / 3600.0}, {"-2.35", -2.35}, {"122.5", 122.5},
         {"122N20", std::nullopt}, {"181W00", std::nullopt}, {"122W60", std::nullopt},
         {"W20", std::nullopt}, {"12.5W20", std::nullopt}, {"-190", std::nullopt},
         {"", std::nullopt}});
}

TEST(ChartValues, Latitude) {
  // "47N36" is 47 + 36/60 = 47.6, and "47N" shows the letter may end the word with no minutes.
  check("parse_latitude", parse_latitude,
        {{"47N36", 47.6}, {"33S52", -(33 + 52 / 60.0)}, {"33:52S", -(33 + 52 / 60.0)},
         {"51N30:26", 51.5 + 26 / 3600.0}, {"-33.87", -33.87}, {"91N00", std::nullopt},
         {"47E36", std::nullopt}, {"47N", 47}, {"N47", std::nullopt}});
}

TEST(ChartValues, NumberMonthInteger) {
  check("parse_number", parse_number,
        {{"7", 7}, {"-1", -1}, {"+2.5", 2.5}, {".5", 0.5}, {"1e3", std::nullopt},
         {"1.2.3", std::nullopt}, {"nan", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}});
  struct IntCase {
    const char* text;
    std::optional<int> month;
    std::optional<int> integer;
  } cases[] = {
      {"7", 7, 7},          {"12", 12, 12},       {"13", std::nullopt, 13},
      {"0", std::nullopt, 0}, {"Jul", 7, std::nullopt}, {"sep", 9, std::nullopt},
      {"December", 12, std::nullopt}, {"Ju", std::nullopt, std::nullopt},
      {"-3", std::nullopt, -3}, {"1977", std::nullopt, 1977}, {"7.5", std::nullopt, std::nullopt},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(parse_month(c.text), c.month) << "parse_month(\"" << c.text << "\")";
    EXPECT_EQ(parse_integer(c.text), c.integer) << "parse_integer(\"" << c.text << "\")";
  }
}

TEST(ChartValues, ValidDate) {
  EXPECT_TRUE(is_valid_date(2024, 2, 29)) << "2024-02-29";
  EXPECT_FALSE(is_valid_date(2100, 2, 29)) << "2100-02-29";
  EXPECT_TRUE(is_valid_date(1500, 2, 29)) << "1500-02-29, Julian calendar";
  EXPECT_FALSE(is_valid_date(1700, 2, 29)) << "1700-02-29, Gregorian calendar";
  EXPECT_TRUE(is_valid_date(2000, 2, 29)) << "2000-02-29";
  EXPECT_FALSE(is_valid_date(2027, 4, 31)) << "2027-04-31";
  EXPECT_FALSE(is_valid_date(2027, 1, 0)) << "2027-01-00";
  EXPECT_FALSE(is_valid_date(2027, 13, 1)) << "2027-13-01";
  // 9999996 is divisible by 4 and not by 100, so it is a leap year; 9999900 is a Gregorian century
  // not divisible by 400.
  EXPECT_TRUE(is_valid_date(9999996, 2, 29)) << "9999996-02-29, far years do not overflow";
  EXPECT_FALSE(is_valid_date(9999900, 2, 29)) << "9999900-02-29, Gregorian calendar";
  EXPECT_TRUE(is_valid_date(-9999996, 2, 29)) << "-9999996-02-29, Julian calendar";
  // Month 13 is refused before the year is used at all.
  EXPECT_FALSE(is_valid_date(2147483647, 13, 1)) << "the largest int as year";
}

TEST(ChartValues, JulianCalendarEndsOnFifteenthOctober1582) {
  struct Case {
    int year, month, day;
    bool julian;
  } cases[] = {
      {1582, 10, 4, true},   {1582, 10, 15, false}, {1582, 9, 30, true},
      {1582, 11, 1, false},  {1581, 12, 31, true},  {1583, 1, 1, false},
      {9999999, 1, 1, false}, {-9999999, 12, 31, true}, {2147483647, 12, 31, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_julian_date(c.year, c.month, c.day), c.julian)
        << c.year << "-" << c.month << "-" << c.day;
}

}  // namespace
}  // namespace transit_engine
