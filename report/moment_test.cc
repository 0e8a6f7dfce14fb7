/*
 * Checks moment.cc's conversions against fixed moments. Each case of the first test gives a UT
 * count, an offset and the three expected texts. The cases cover a second before 1970, a local
 * date a day behind UT, 29 February 2000, 1 March 2100 after a February without a leap day, and a
 * half-hour offset. The second test checks day starts, including one before 1970, and that
 * ut_from_local undoes local_seconds.
 */
#include "moment.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(MomentTest, WritesMomentsInEachForm) {
  struct Case {
    std::int64_t ut;
    double offset;
    const char *local, *utc, *ical;
  } cases[] = {
      {0, 0, "1.1.1970 00:00:00", "1970-01-01T00:00:00Z", "19700101T000000Z"},
      {-1, 0, "31.12.1969 23:59:59", "1969-12-31T23:59:59Z", "19691231T235959Z"},
      // 2027-03-14 08:12:45 UT on a clock one hour ahead.
      {1805011965, 1, "14.3.2027 09:12:45", "2027-03-14T08:12:45Z", "20270314T081245Z"},
      // The local clock's date is the day before.
      {1798761600, -5, "31.12.2026 19:00:00", "2027-01-01T00:00:00Z", "20270101T000000Z"},
      {951782400, 0, "29.2.2000 00:00:00", "2000-02-29T00:00:00Z", "20000229T000000Z"},
      {4107542400, 0, "1.3.2100 00:00:00", "2100-03-01T00:00:00Z", "21000301T000000Z"},
      // Half-hour zones.
      {0, 5.5, "1.1.1970 05:30:00", "1970-01-01T00:00:00Z", "19700101T000000Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(local_moment_text(c.ut, c.offset), c.local) << c.ut;
    EXPECT_EQ(utc_moment_text(c.ut), c.utc) << c.ut;
    EXPECT_EQ(ical_utc_text(c.ut), c.ical) << c.ut;
  }
}

TEST(MomentTest, DayStartsAndClocksGoBothWays) {
  EXPECT_EQ(day_start_seconds(1970, 1, 1), 0);
  EXPECT_EQ(day_start_seconds(2027, 1, 1), 1798761600);
  EXPECT_EQ(day_start_seconds(1900, 3, 1), -2203891200);
  EXPECT_EQ(ut_from_local(local_seconds(1798761600, -3.5), -3.5), 1798761600);
  EXPECT_EQ(local_seconds(1798761600, 1), 1798761600 + 3600);
}

}  // namespace
}  // namespace report
