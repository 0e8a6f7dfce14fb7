/*
 * Checks the events file text exactly for a table with two transit columns. Each event kind
 * appears once, on a clock one hour ahead of UT.
 */
#include "events_csv.h"

#include <gtest/gtest.h>

#include "moment.h"

namespace report {
namespace {

using transit_engine::EventKind;

TEST(EventsCsvTest, OneLinePerEventInTheTablesConventions) {
  ParseError error;
  std::optional<Table> table =
      parse_table("Date;\"tSun Con nMoo\";\"tSat Squ nSun\";\n1.1.2027;0,00;0,00;\n", &error);
  ASSERT_TRUE(table);
  const std::int64_t day = day_start_seconds(2027, 3, 14);
  // Fields: UT seconds, kind, column, orb, retrograde; the trailing 1 is the one-hour offset. day
  // + 86399 is 23:59:59 UT, which is 00:59:59 on 15.3 locally. An orb of 0.00004 prints as 0,0000,
  // and lines keep the list's order rather than the columns' order.
  ReportEvents events{{
                          {day - 3600, EventKind::kInOrbAtStart, 1, 4.123456, true},
                          {day + 8 * 3600 + 12 * 60 + 45, EventKind::kExact, 1, 0, true},
                          {day + 9 * 3600, EventKind::kStation, 1, 0.00004, false},
                          {day + 10 * 3600, EventKind::kEnters, 0, 8, false},
                          {day + 11 * 3600, EventKind::kLeaves, 0, 8, false},
                          {day + 86399, EventKind::kInOrbAtEnd, 1, 12.5, false},
                      },
                      1};
  EXPECT_EQ(events_csv(*table, events),
            "Transit;Event;Moment;UT;Orb;Motion;\n"
            "\"tSat Squ nSun\";in orb at start;14.3.2027 00:00:00;2027-03-13T23:00:00Z;"
            "4,1235;retrograde;\n"
            "\"tSat Squ nSun\";exact;14.3.2027 09:12:45;2027-03-14T08:12:45Z;0,0000;"
            "retrograde;\n"
            "\"tSat Squ nSun\";station;14.3.2027 10:00:00;2027-03-14T09:00:00Z;0,0000;direct;\n"
            "\"tSun Con nMoo\";enters;14.3.2027 11:00:00;2027-03-14T10:00:00Z;8,0000;direct;\n"
            "\"tSun Con nMoo\";leaves;14.3.2027 12:00:00;2027-03-14T11:00:00Z;8,0000;direct;\n"
            "\"tSat Squ nSun\";in orb at end;15.3.2027 00:59:59;2027-03-14T23:59:59Z;"
            "12,5000;direct;\n");
}

TEST(EventsCsvTest, NoEventsGivesTheHeader) {
  ParseError error;
  std::optional<Table> table = parse_table("Date;\"tSun Con nMoo\";\n", &error);
  ASSERT_TRUE(table);
  // No events still gives the header line.
  EXPECT_EQ(events_csv(*table, ReportEvents{}), "Transit;Event;Moment;UT;Orb;Motion;\n");
}

}  // namespace
}  // namespace report
