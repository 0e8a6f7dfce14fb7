/*
 * Checks spreadsheet_day against known serials, and against days before serial 61 or absent from
 * the Gregorian calendar.
 */
#include "spreadsheet_day.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(SpreadsheetDayTest, SerialsAsSpreadsheetsCountThem) {
  struct Case {
    common::Date date;
    double serial;
  };
  // Known serials: 1.3.1900 follows serial 60; 2000 is a Gregorian leap
  // year, 2100 is not.
  for (const Case& c : {Case{{1, 3, 1900}, 61}, Case{{1, 1, 1970}, 25569},
                        Case{{1, 1, 2027}, 46388}, Case{{31, 12, 2036}, 50040},
                        Case{{29, 2, 2000}, 36585}, Case{{28, 2, 2100}, 73109},
                        Case{{1, 3, 2100}, 73110}, Case{{31, 12, 9999}, 2958465}}) {
    EXPECT_EQ(spreadsheet_day(c.date), c.serial) << common::format_date(c.date);
  }
}

// 28.2.1900 counts as serial 60 from 30.12.1899 (2 for 1.1.1900, plus 58), which is below the
// first safe serial. 29.2.1900 and 29.2.2100 fail the Gregorian leap rule.
TEST(SpreadsheetDayTest, NoSerialForDaysSpreadsheetsDisagreeOnOrLack) {
  for (const common::Date& date :
       {common::Date{29, 2, 1900}, common::Date{28, 2, 1900}, common::Date{1, 1, 1900},
        common::Date{31, 12, 1899}, common::Date{1, 1, 1}, common::Date{29, 2, 2100}}) {
    EXPECT_EQ(spreadsheet_day(date), std::nullopt) << common::format_date(date);
  }
}

}  // namespace
}  // namespace report
