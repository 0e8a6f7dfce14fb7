/*
 * Checks the time map JSON text exactly or by substring. Sampled windows must give their day
 * spans, flags, peaks and curves. A long window must be reduced to the highest power of each run
 * of days. Exact windows must carry their passes, stations and offset. `table_of` records a parse
 * failure and returns an empty Table.
 */
#include "time_map_data.h"

#include <gtest/gtest.h>

#include "moment.h"

namespace report {
namespace {

using transit_engine::EventKind;
using transit_engine::TransitEvent;

Table table_of(const std::string& text) {
  ParseError error;
  std::optional<Table> table = parse_table(text, &error);
  EXPECT_TRUE(table) << error.message;
  return table.value_or(Table{});
}

// The quoted file name and "a</script>" test both kinds of escaping. Column 0 has a window on rows
// 1 to 2 that reaches the last row, so its flags are 2 and it peaks at 250 on row 1. Column 1's
// window is only row 0, cut at the start, so its flags are 1. Windows appear column by column.
TEST(TimeMapDataTest, SampledWindowsSpanTheirDaysAndKeepTheirPowers) {
  Table table = table_of(
      "Date;\"tSun Con nMoo\";\"a</script>\";\n"
      "1.1.2000;0,00;1,00;\n2.1.2000;2,50;0,00;\n3.1.2000;1,25;0,00;\n");
  std::vector<Window> windows = find_windows(table);
  // 1.1.2000 is day 10957 after 1.1.1970, 946684800 seconds.
  EXPECT_EQ(time_map_data(table, windows, "t\"1\".csv"),
            "{\"name\":\"t\\\"1\\\".csv\",\"exact\":false,\"offset\":0,"
            "\"days\":[10957,10958,10959],"
            "\"titles\":[\"tSun Con nMoo\",\"a\\u003c/script\\u003e\"],\"windows\":["
            "[0,946771200,946944000,2,250,1,1,1,[250,125],[]],"
            "[1,946684800,946771200,1,100,0,0,1,[100],[]]]}");
}

// Powers repeat 1, 2, 3, so each three-day run gives 300. Point 16 covers days 48 to 50 and picks
// up the 90. Point 33 holds only day 99, whose power is 1. "0,3,[" is first row 0 and step 3.
TEST(TimeMapDataTest, LongWindowsKeepTheHighestPowerOfEachRunOfDays) {
  std::string text = "Date;\"tPlu Squ nSun\";\n";
  const int days = 100;  // three days a point: 34 points
  for (int day = 0; day < days; ++day) {
    Date date = common::date_from_day_number(common::day_number(Date{1, 1, 2000}) + day);
    text += common::format_date(date) + ";" + std::to_string(day == 50 ? 90 : 1 + day % 3) +
            ",00;\n";
  }
  Table table = table_of(text);
  std::string json = time_map_data(table, find_windows(table), "t.csv");
  std::string curve = "0,3,[";
  for (int point = 0; point < 34; ++point) {
    curve += std::string(point ? "," : "") + (point == 16 ? "9000" : point == 33 ? "100" : "300");
  }
  EXPECT_NE(json.find(curve + "]"), std::string::npos) << json;
}

// Column 0 is already in orb an hour before 1.1, so its flags are 1, and its exact pass is
// retrograde, giving kind 1 with orb rounded to 0. Column 1 enters, stations and leaves within the
// afternoon of 1.1. It is therefore between samples: flags 4, peak 0, row -1 and an empty curve,
// even though its powers are zero.
TEST(TimeMapDataTest, ExactWindowsCarryTheirPassesOnTheTablesClock) {
  Table table = table_of(
      "Date;\"tSun Con nMoo\";\"tMer Squ nSun\";\n"
      "1.1.2027;5,00;0,00;\n2.1.2027;7,00;0,00;\n3.1.2027;0,00;0,00;\n");
  const std::int64_t day1 = day_start_seconds(2027, 1, 1);
  // Each event lists its UT moment, kind, column, orb and retrograde flag, as the expected JSON
  // bears out.
  ReportEvents events{{
                          {day1 - 3600, EventKind::kInOrbAtStart, 0, 2.5, false},
                          {day1 + 36000, EventKind::kExact, 0, 0.00004, true},
                          {day1 + 43200, EventKind::kEnters, 1, 6, true},
                          {day1 + 46800, EventKind::kStation, 1, 3.25, false},
                          {day1 + 50400, EventKind::kLeaves, 1, 6, false},
                          {day1 + 86400 + 43200, EventKind::kLeaves, 0, 8, false},
                      },
                      1.0};
  std::vector<ExactWindow> exact = exact_windows(table, events);
  std::string json = time_map_data(table, ExactView{exact, 1.0}, "t.csv");
  EXPECT_NE(json.find("\"exact\":true,\"offset\":3600,"), std::string::npos) << json;
  const std::string sun = "[0," + std::to_string(day1 - 3600) + "," +
                          std::to_string(day1 + 86400 + 43200) + ",1,700,1,0,1,[500,700],[" +
                          std::to_string(day1 + 36000) + ",1,0]]";
  const std::string mercury = "[1," + std::to_string(day1 + 43200) + "," +
                              std::to_string(day1 + 50400) + ",4,0,-1,1,1,[],[" +
                              std::to_string(day1 + 46800) + ",2,32500]]";
  EXPECT_NE(json.find(sun), std::string::npos) << json;
  EXPECT_NE(json.find(mercury), std::string::npos) << json;
}

}  // namespace
}  // namespace report
