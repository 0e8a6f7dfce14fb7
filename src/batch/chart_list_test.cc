/*
 * Tests for the chart list readers, run on text held in memory with no file system behind them.
 * They cover how a CSV header is recognised, the reason and line number given for each bad line,
 * lists saved with the decimal comma, Windows device names, per-chart ranges and events, the zone
 * and degree parsers, AAF record pairs and single Astrolog chart files. A bad row must still yield
 * exactly one chart carrying its reason, while a list that cannot be read at all throws
 * BatchError.
 */
#include "chart_list.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vantelorix {
namespace {

constexpr char kHeader[] = "id;name;date;time;zone;dst;longitude;latitude\n";

// The header's eight columns without the line end, for more after them.
std::string columns() { return std::string(kHeader, sizeof kHeader - 2); }

// Columns are matched by their names, not their positions. The second list reverses the header and
// uses commas, CRLF line ends, d.m.yyyy, seconds and decimal degrees, and both lists must give the
// same chart.
TEST(ChartListTest, ReadsCsvInAnyColumnOrderWithEitherSeparator) {
  // Astrolog-form degrees here: 16E22 is 16 + 22/60 east and 48N12 is 48 + 12/60 = 48.2 north.
  ChartList semicolons = read_csv_chart_list(
      std::string(kHeader) + "mira;\"Mira Example\";1988-03-14;07:45;+01:00;0;16E22;48N12\n",
      "list.csv");
  // The name "Example, Mira" holds the separator of this list, so only its quotes keep it one
  // field, and they are removed from the name.
  ChartList commas = read_csv_chart_list(
      "latitude,longitude,dst,zone,time,date,name,id\r\n"
      "48.2,16.3667,0,+01:00,07:45:30,14.3.1988,\"Example, Mira\",mira\r\n",
      "list.csv");
  ASSERT_EQ(semicolons.charts.size(), 1u);
  ASSERT_EQ(commas.charts.size(), 1u);
  const ChartEntry& a = semicolons.charts[0];
  const ChartEntry& b = commas.charts[0];
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(b.error, "");
  EXPECT_EQ(a.id, "mira");
  EXPECT_EQ(a.name, "Mira Example");
  EXPECT_EQ(b.name, "Example, Mira");
  EXPECT_EQ(a.line, 2);
  EXPECT_EQ(a.birth.year, 1988);
  EXPECT_EQ(b.birth.month, 3);
  EXPECT_EQ(b.birth.day, 14);
  EXPECT_EQ(b.birth.second, 30);
  EXPECT_DOUBLE_EQ(a.birth.zone_east, 1);
  EXPECT_NEAR(a.birth.longitude, 16 + 22 / 60.0, 1e-9);
  EXPECT_NEAR(b.birth.longitude, 16.3667, 1e-9);
  EXPECT_NEAR(a.birth.latitude, 48.2, 1e-9);
}

// Each bad row still becomes one chart whose error is the exact reason, quoting the value as
// written. Reading goes on past it, so one bad row never hides the others.
TEST(ChartListTest, ExplainsEveryBadLineWithItsLineNumber) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // 2001 is no leap year and April has 30 days. 1582-10-10 falls in the days skipped between
  // Julian 4 October and Gregorian 15 October. Hours run 0 to 23 only, and zones reach at most 14
  // hours. The field counts name both the count found and the count wanted.
  const Case cases[] = {
      {"a;A;2001-02-29;12:00;+01:00;0;10;50", "date '2001-02-29' does not exist"},
      {"a;A;31.4.2001;12:00;+01:00;0;10;50", "date '31.4.2001' does not exist"},
      {"a;A;1582-10-10;12:00;+01:00;0;10;50", "date '1582-10-10' does not exist"},
      {"a;A;14/3/1988;12:00;+01:00;0;10;50", "date '14/3/1988' is neither yyyy-mm-dd nor d.m.yyyy"},
      {"a;A;2001-02-03;24:00;+01:00;0;10;50",
       "time '24:00' is not a clock time hh:mm or hh:mm:ss"},
      {"a;A;2001-02-03;7h;+01:00;0;10;50", "time '7h' is not a clock time hh:mm or hh:mm:ss"},
      {"a;A;2001-02-03;12:00;+15:00;0;10;50", "zone '+15:00' is beyond 14 hours from UT"},
      {"a;A;2001-02-03;12:00;CET;0;10;50", "zone 'CET' is not an offset from UT such as +01:00"},
      {"a;A;2001-02-03;12:00;+01:00;2;10;50", "daylight saving '2' is neither 0 nor 1"},
      {"a;A;2001-02-03;12:00;+01:00;0;181;50", "longitude '181' is beyond 180 degrees"},
      {"a;A;2001-02-03;12:00;+01:00;0;10X5;50",
       "longitude '10X5' is neither decimal degrees nor as 16E22"},
      {"a;A;2001-02-03;12:00;+01:00;0;10;91", "latitude '91' is beyond 90 degrees"},
      {"a;A;2001-02-03;12:00;+01:00;0;10;48N75",
       "latitude '48N75' is neither decimal degrees nor as 48N12"},
      {"a;A;2001-02-03;12:00;+01:00;0;10", "missing field: 7 of 8 fields"},
      {"a;A;B;2001-02-03;12:00;+01:00;0;10;50",
       "too many fields: 9 instead of 8 (a name holding the separator must be quoted)"},
      {";A;2001-02-03;12:00;+01:00;0;10;50", "the identifier is empty"},
      {"a b;A;2001-02-03;12:00;+01:00;0;10;50",
       "identifier 'a b' may hold only letters, digits, - and _"},
  };
  for (const Case& c : cases) {
    ChartList list =
        read_csv_chart_list(std::string(kHeader) + "\n" + c.line + "\n", "list.csv");
    ASSERT_EQ(list.charts.size(), 1u) << c.line;
    EXPECT_EQ(list.charts[0].error, c.reason) << c.line;
    EXPECT_EQ(list.charts[0].line, 3) << c.line;
  }
}

// As a spreadsheet with the decimal comma saves a list: semicolons, commas
// in the numbers, and empty rows of separators at the end.
TEST(ChartListTest, ReadsTheDecimalCommaOfASemicolonList) {
  // With semicolons as separators, a comma inside a number is taken as its decimal point, for
  // zones too ("5,5"). The three trailing rows, holding only separators, spaces or empty quotes,
  // yield no charts and no errors, which is why exactly three charts come back.
  ChartList list = read_csv_chart_list(
      std::string(kHeader) +
          "vienna;Wien;14.03.1988;07:45;1;0;16,3667;48,2\r\n"
          "mumbai;\"Mumbai, Indien\";1.6.1990;05:30;5,5;0;72,8777;19,076\r\n"
          "west;West;2001-09-30;12:00;-05:00;0;-74,006;-0,5\r\n"
          ";;;;;;;\r\n"
          " ; ;;;;;; \r\n"
          "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"\r\n",
      "excel.csv");
  ASSERT_EQ(list.charts.size(), 3u);
  for (const ChartEntry& chart : list.charts) EXPECT_EQ(chart.error, "") << chart.id;
  EXPECT_NEAR(list.charts[0].birth.longitude, 16.3667, 1e-9);
  EXPECT_NEAR(list.charts[0].birth.latitude, 48.2, 1e-9);
  EXPECT_EQ(list.charts[1].name, "Mumbai, Indien");
  EXPECT_DOUBLE_EQ(list.charts[1].birth.zone_east, 5.5);
  EXPECT_NEAR(list.charts[2].birth.longitude, -74.006, 1e-9);
  EXPECT_NEAR(list.charts[2].birth.latitude, -0.5, 1e-9);
  // The reason quotes the value as written.
  ChartList bad = read_csv_chart_list(std::string(kHeader) + "a;A;2001-02-03;12:00;1;0;1,2,3;50\n",
                                      "excel.csv");
  // "1,2,3" has two commas, so it is no decimal number; the reason shows it unchanged rather than
  // with the comma turned into a point.
  EXPECT_EQ(bad.charts[0].error, "longitude '1,2,3' is neither decimal degrees nor as 16E22");
  // Separated by commas, a comma cannot stand in a number; empty rows are
  // skipped all the same.
  ChartList commas = read_csv_chart_list(
      "id,name,date,time,zone,dst,longitude,latitude\n"
      "a,A,2001-02-03,12:00,1,0,\"16,5\",50\n,,,,,,,\n",
      "list.csv");
  ASSERT_EQ(commas.charts.size(), 1u);
  EXPECT_EQ(commas.charts[0].error, "longitude '16,5' is neither decimal degrees nor as 16E22");
}

// Only the part before the first dot is compared, ignoring case, so "con.tar.gz" is reserved but
// "nul-1" and "xcon" are not. COM and LPT take a single digit from 1 to 9, which rules out com0
// and com10.
TEST(ChartListTest, KnowsTheDeviceNamesOfWindows) {
  for (const char* name : {"con", "CON", "Prn", "aux", "nul", "NUL.txt", "com1", "COM9", "lpt1",
                           "Lpt9", "con.tar.gz"}) {
    EXPECT_TRUE(is_reserved_device_name(name)) << name;
  }
  for (const char* name : {"console", "con_1", "com0", "com10", "lpt", "mira", "nul-1", "auxiliary",
                           "xcon"}) {
    EXPECT_FALSE(is_reserved_device_name(name)) << name;
  }
}

TEST(ChartListTest, ExplainsBadRangesAndEventsWithTheLineNumber) {
  struct Case {
    const char* header;  // after the eight columns
    const char* values;  // after the eight values
    const char* reason;
  };
  // A range needs both days, and the end must come strictly after the start, so equal days fail
  // too. Once the event column exists, an empty event is an error. The event time must be a space
  // and then hh:mm with two-digit hours, so "T", "9:00" and "25:00" are all refused.
  const Case cases[] = {
      {"date_start;date_end", "2027-01-01;", "date_end is missing beside date_start '2027-01-01'"},
      {"date_start;date_end", ";2027-01-01", "date_start is missing beside date_end '2027-01-01'"},
      {"date_start;date_end", "2027-1-1x;2027-02-01",
       "date_start '2027-1-1x' is neither yyyy-mm-dd nor d.m.yyyy"},
      {"date_start;date_end", "2027-01-01;2027-02-30", "date_end '2027-02-30' does not exist"},
      {"date_start;date_end", "2027-02-01;2027-02-01",
       "date_end '2027-02-01' is not after date_start '2027-02-01'"},
      {"date_start;date_end", "2027-02-01;2027-01-31",
       "date_end '2027-01-31' is not after date_start '2027-02-01'"},
      {"event", "", "the event is missing"},
      {"event", "2027-02-29", "event '2027-02-29' does not exist"},
      {"event", "2027-02-03 25:00",
       "event '2027-02-03 25:00' is neither yyyy-mm-dd nor yyyy-mm-dd hh:mm"},
      {"event", "2027-02-03T10:00",
       "event '2027-02-03T10:00' is neither yyyy-mm-dd nor yyyy-mm-dd hh:mm"},
      {"event", "2027-02-03 9:00",
       "event '2027-02-03 9:00' is neither yyyy-mm-dd nor yyyy-mm-dd hh:mm"},
      {"event", "soon", "event 'soon' is neither yyyy-mm-dd nor yyyy-mm-dd hh:mm"},
  };
  for (const Case& c : cases) {
    std::string text = columns() + ";" + c.header + "\n" +
                       "a;A;2001-02-03;12:00;+01:00;0;10;50;" + c.values + "\n";
    ChartList list = read_csv_chart_list(text, "list.csv");
    ASSERT_EQ(list.charts.size(), 1u) << c.values;
    EXPECT_EQ(list.charts[0].error, c.reason) << c.header << ": " << c.values;
    EXPECT_EQ(list.charts[0].line, 2) << c.values;
  }
}

// date_end stands before date_start here, so reading them by name matters. In row a, 1.3.2027 must
// land in range_end (month 3) and 2027-01-15 in range_start (day 15). Row b leaves both empty,
// which is allowed and gives no range.
TEST(ChartListTest, ReadsRangesAndEvents) {
  ChartList ranges = read_csv_chart_list(
      columns() +
          ";date_end;date_start\n"
          "a;A;2001-02-03;12:00;+01:00;0;10;50;1.3.2027;2027-01-15\n"
          "b;B;2001-02-03;12:00;+01:00;0;10;50;;\n",
      "list.csv");
  ASSERT_EQ(ranges.charts.size(), 2u);
  EXPECT_EQ(ranges.charts[0].error, "");
  ASSERT_TRUE(ranges.charts[0].range_start && ranges.charts[0].range_end);
  EXPECT_EQ(ranges.charts[0].range_start->day, 15);
  EXPECT_EQ(ranges.charts[0].range_end->month, 3);
  EXPECT_FALSE(ranges.charts[1].range_start);
  EXPECT_EQ(ranges.charts[1].error, "");
  EXPECT_FALSE(ranges.events);
  // With an event column, the list's events flag is set, and the time after the day goes to
  // event_time as written.
  ChartList events = read_csv_chart_list(
      columns() + ";event\na;A;2001-02-03;12:00;+01:00;0;10;50;2027-01-15 23:59\n", "list.csv");
  EXPECT_TRUE(events.events);
  ASSERT_TRUE(events.charts[0].event);
  EXPECT_EQ(events.charts[0].event->year, 2027);
  EXPECT_EQ(events.charts[0].event_time, "23:59");
  // Faults in the header throw instead of becoming charts: date_start without date_end, or a range
  // beside the event column.
  EXPECT_THROW(read_csv_chart_list(columns() + ";date_start\n", "x.csv"), BatchError);
  EXPECT_THROW(read_csv_chart_list(columns() + ";event;date_start;date_end\n", "x.csv"),
               BatchError);
}

// A header of only three columns is refused by the reader and not recognised at all. Column names
// match in any case, and a UTF-8 byte order mark in front of the header is passed over. An AAF
// list is known by its #A93: line even after a "#:" comment.
TEST(ChartListTest, CsvWithoutTheHeaderIsRefused) {
  EXPECT_THROW(read_csv_chart_list("id;name;date\n", "x.csv"), BatchError);
  EXPECT_FALSE(recognise_chart_list("id;name;date\n1;2;3\n"));
  EXPECT_EQ(recognise_chart_list("\xEF\xBB\xBF" "ID;Name;Date;Time;Zone;DST;Longitude;Latitude\n"),
            ChartListForm::kCsv);
  EXPECT_EQ(recognise_chart_list("#: comment\n#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel,D\n"),
            ChartListForm::kAaf);
}

// Zones may be written as hours and minutes, with optional seconds, or as decimal hours.
// "+00:21:48" gives 21/60 + 48/3600, about 0.3633 hours.
TEST(ChartListTest, ReadsValuesAsPeopleWriteThem) {
  struct Case {
    const char* text;
    double expected;
  };
  for (const Case& c : {Case{"+01:00", 1}, Case{"-05:00", -5}, Case{"+05:30", 5.5},
                        Case{"1", 1}, Case{"-3.5", -3.5}, Case{"+00:21:48", 21 / 60.0 + 48 / 3600.0}}) {
    std::optional<double> zone = parse_zone_east(c.text);
    ASSERT_TRUE(zone) << c.text;
    EXPECT_NEAR(*zone, c.expected, 1e-9) << c.text;
  }
  // Refused: an empty text, a sign alone, minutes of 60, a doubled sign, a letter, and
  // single-digit minutes and seconds.
  for (const char* bad : {"", "+", "1:60", "++1", "E1", "1:5:5"}) {
    EXPECT_FALSE(parse_zone_east(bad)) << bad;
  }
  struct Degrees {
    const char* text;
    double expected;
  };
  // The compass letter may be lower case and may also follow a minutes part, as in "122:20w".
  // "122W20:15" gives -(122 + 20/60 + 15/3600) = -122.3375.
  for (const Degrees& c :
       {Degrees{"16E22", 16 + 22 / 60.0}, Degrees{"122W20:15", -(122 + 20 / 60.0 + 15 / 3600.0)},
        Degrees{"122:20w", -(122 + 20 / 60.0)}, Degrees{"-74.006", -74.006},
        Degrees{"8e11", 8 + 11 / 60.0}}) {
    std::optional<double> value = parse_degrees(c.text, 'E', 'W');
    ASSERT_TRUE(value) << c.text;
    EXPECT_NEAR(*value, c.expected, 1e-9) << c.text;
  }
  EXPECT_NEAR(*parse_degrees("33S52", 'N', 'S'), -(33 + 52 / 60.0), 1e-9);
  // For longitude, N is the wrong letter. Minutes of 60, seconds of 61, a letter with no degrees
  // before it, and "1.2.3" are all refused.
  for (const char* bad : {"16N22", "E22", "16E60", "1.2.3", "16E22:61"}) {
    EXPECT_FALSE(parse_degrees(bad, 'E', 'W')) << bad;
  }
}

// Each #A93 record has its #B93 record on a following line, and unknown lines such as #ZNAM are
// passed over. The second #A93 runs on to the next line, where its place stands. A "*" first name
// leaves only the surname. Record four has an unknown zone, and record five has no #B93 at all.
// All five records still yield charts.
TEST(ChartListTest, ReadsAafRecordPairs) {
  ChartList list = read_aaf_chart_list(
      "#: a comment\n"
      "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n"
      "#B93:*,49n05,8e11,1he,0\n"
      "#ZNAM:MEZ\n"
      "#A93:Muster,Erika,f,1.8.1982,14:30,\n"
      "  München,D\n"
      "#B93:2445183.020833,48n08,11e35,1he00,1\n"
      "#A93:Ort,*,e,17.5.1850,12:00,Marseille,F\n"
      "#B93:*,43n31,5e27,0e21:48,m\n"
      "#A93:Zeit,Lose,e,1.1.1900,12:00,Nirgends,X\n"
      "#B93:*,43n31,5e27,*,0\n"
      "#A93:Ohne,B93,m,1.1.1950,12:00,Nirgends,X\n",
      "data.aaf");
  ASSERT_EQ(list.charts.size(), 5u);
  const ChartEntry& ferber = list.charts[0];
  EXPECT_EQ(ferber.error, "");
  EXPECT_EQ(ferber.id, "aaf-00001");
  EXPECT_EQ(ferber.name, "Tobias Ferber");
  EXPECT_EQ(ferber.place, "Kandel/Pfalz");
  EXPECT_EQ(ferber.line, 2);
  EXPECT_DOUBLE_EQ(ferber.birth.zone_east, 1);
  EXPECT_NEAR(ferber.birth.latitude, 49 + 5 / 60.0, 1e-9);
  const ChartEntry& muster = list.charts[1];
  EXPECT_EQ(muster.error, "");
  // The place comes from the continued line, without its leading spaces.
  EXPECT_EQ(muster.place, "München");
  EXPECT_TRUE(muster.birth.daylight_saving);
  const ChartEntry& marseille = list.charts[2];
  EXPECT_EQ(marseille.error, "");
  EXPECT_EQ(marseille.name, "Ort");
  EXPECT_NEAR(marseille.birth.zone_east, 21 / 60.0 + 48 / 3600.0, 1e-9);
  EXPECT_EQ(list.charts[3].error, "the zone is unknown (*)");
  EXPECT_EQ(list.charts[4].error, "the #A93 record has no #B93 record with its place and zone");
  // Identifiers number the records, not the good charts, so the last record is aaf-00005 even
  // though it has an error.
  EXPECT_EQ(list.charts[4].id, "aaf-00005");
}

// This Julian day is half a day off the one in the record accepted above, so it must be reported
// rather than trusted over the date, time and zone.
TEST(ChartListTest, AafJulianDayMustAgreeWithTheLocalValues) {
  ChartList list = read_aaf_chart_list(
      "#A93:Muster,Erika,f,1.8.1982,14:30,Ort,D\n"
      "#B93:2445183.520833,48n08,11e35,1he00,1\n",
      "data.aaf");
  EXPECT_EQ(list.charts[0].error,
            "Julian day 2445183.520833 does not agree with the date, time and zone");
  // A text holding no #A93 record throws instead of giving an empty list.
  EXPECT_THROW(read_aaf_chart_list("no records\n", "data.aaf"), BatchError);
}

// The #B93 lines as Astrolog 7.80 writes them (-oa), one zone form each.
TEST(ChartListTest, AafZonesAsAstrologWritesThem) {
  // In Astrolog's zones a trailing W means west of UT, so it comes out negative as zone_east. The
  // zone's own letter decides the sign, not the longitude: Waitangi lies west yet its zone is
  // 12:45 east. Daylight saving stays in its own flag, and zone_east keeps standard time.
  struct Case {
    const char* a93;
    const char* b93;
    double zone_east;
  };
  const Case cases[] = {
      {"*,Vienna Winter,*,15.1.1980, 8:20,Wien,*", "2444253.805556,48N12,16E22,1E,0", 1},
      {"*,Sam,*,4.7.1976,10:00,New York,*", "2442964.083333,40N43,74W00,5W,1", -5},
      {"*,London Summer,*,9.8.1991, 6:05,London,*", "2448477.711806,51N30,0W07,0W,1", 0},
      {"*,Delhi,*,1.6.1990, 5:30,New Delhi,*", "2448043.500000,28N37,77E13,5:30E,0", 5.5},
      {"*,Caracas,*,3.3.2010,21:15,Caracas,*", "2455259.572917,10N30,66W55,4:30W,0", -4.5},
      {"*,St Johns,*,20.7.1985, 3:40,St Johns,*", "2446266.756944,47N34,52W43,3:30W,1", -3.5},
      {"*,Kathmandu,*,11.11.2001,11:11,Kathmandu,*", "2452224.726389,27N43,85E19,5:45E,0",
       5.75},
      {"*,Adelaide Summer,*,26.1.1995,17:50,Adelaide,*", "2449743.805556,34S56,138E36,9:30E,1",
       9.5},
      {"*,Chatham Summer,*,24.12.2005,23:45,Waitangi,*",
       "2453728.916667,43S57,176W33,12:45E,1", 12.75},
      {"*,Chatham Winter,*,1.7.2003, 0:30,Waitangi,*", "2452820.989583,43S57,176W33,12:45E,0",
       12.75},
  };
  for (const Case& c : cases) {
    ChartList list = read_aaf_chart_list(
        "#A93:" + std::string(c.a93) + "\n#B93:" + c.b93 + "\n#: AAF end\n", "z.aaf");
    ASSERT_EQ(list.charts.size(), 1u) << c.b93;
    EXPECT_EQ(list.charts[0].error, "") << c.b93;
    EXPECT_DOUBLE_EQ(list.charts[0].birth.zone_east, c.zone_east) << c.b93;
  }
  // Whatever else stands there keeps its line and reason.
  for (const char* zone : {"5:E", ":30E", "5:3E", "5:300E", "5:30X", "123:00E", "5:30EW"}) {
    ChartList list = read_aaf_chart_list(
        std::string("#: comment\n#A93:*,Delhi,*,1.6.1990, 5:30,New Delhi,*\n#B93:*,28N37,77E13,") +
            zone + ",0\n",
        "z.aaf");
    EXPECT_EQ(list.charts[0].line, 2) << zone;
    EXPECT_EQ(list.charts[0].error,
              "zone '" + std::string(zone) + "' is not an AAF zone such as 1he00")
        << zone;
  }
  // The Julian day is checked against the zone with minutes.
  EXPECT_EQ(read_aaf_chart_list("#A93:*,Delhi,*,1.6.1990, 5:30,New Delhi,*\n"
                                "#B93:2448043.520833,28N37,77E13,5:30E,0\n",
                                "z.aaf")
                .charts[0]
                .error,
            "Julian day 2448043.520833 does not agree with the date, time and zone");
}

// A chart file's identifier is its file name without the extension, and its name is the first
// quoted value of /zi. chart_file keeps the full path, since the file is used as it is.
TEST(ChartListTest, ReadsAnAstrologChartFileOfAFolder) {
  ChartEntry chart = read_astrolog_chart_file(
      "@0102\n/qb Mar 14 1988 7:45am ST -1:00 16E22 48N12\n/zi \"Mira Example\" \"Lindenau\"\n",
      "charts/mira-1.dat", "mira-1.dat");
  EXPECT_EQ(chart.error, "");
  EXPECT_EQ(chart.id, "mira-1");
  EXPECT_EQ(chart.name, "Mira Example");
  EXPECT_EQ(chart.chart_file, "charts/mira-1.dat");
  // A file with only the "@0102" line has no chart line to read.
  EXPECT_EQ(read_astrolog_chart_file("@0102\n", "x/a.dat", "a.dat").error,
            "no chart line (/qb, /qa or /q) in the file");
  // Even with a readable chart line, a file name holding a space cannot serve as an identifier, so
  // the chart carries that reason.
  EXPECT_EQ(read_astrolog_chart_file("/qb 1 1 2000 12:00 ST 0 0E00 0N00\n", "x/a b.dat", "a b.dat")
                .error,
            "the file name 'a b' is no identifier: letters, digits, - and _");
}

}  // namespace
}  // namespace vantelorix
