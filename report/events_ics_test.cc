/*
 * Tests the iCalendar output in three parts: folding at 75 octets, escaping TEXT values, and a
 * two-day table whose events make two windows. Those two windows are checked for framing, CR LF
 * endings, UTC times, descriptions and UID stability. CalendarTest builds the table once and
 * derives the windows from shifted event lists, so each test can move every moment together.
 */
#include "events_ics.h"

#include <gtest/gtest.h>

#include "moment.h"
#include "test_text.h"

namespace report {
namespace {

using transit_engine::EventKind;

// Each continuation line starts with a blank that counts toward its 75 octets, so 150 octets split
// as 75, then 1 + 74, then 1 + 1. A multi-octet character that would cross octet 75 starts the
// next line: 74 + 2 = 76 and 73 + 4 = 77.
TEST(EventsIcsTest, FoldsAtSeventyFiveOctetsBetweenCharacters) {
  struct Case {
    std::string line;
    std::string folded;
  } cases[] = {
      {"SUMMARY:short", "SUMMARY:short\r\n"},
      {std::string(75, 'a'), std::string(75, 'a') + "\r\n"},
      {std::string(76, 'a'), std::string(75, 'a') + "\r\n a\r\n"},
      // 74 + 74 + 2: each continuation line's blank counts.
      {std::string(150, 'b'), std::string(75, 'b') + "\r\n " + std::string(74, 'b') + "\r\n b\r\n"},
      // A two-octet character that would end at octet 76 moves to the next line whole.
      {std::string(74, 'c') + "\xC3\xA4" + "d",
       std::string(74, 'c') + "\r\n \xC3\xA4" + "d\r\n"},
      // A four-octet character likewise.
      {std::string(73, 'e') + "\xF0\x9F\x8C\x9E",
       std::string(73, 'e') + "\r\n \xF0\x9F\x8C\x9E\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ical_fold(c.line), c.folded) << c.line;
}

TEST(EventsIcsTest, EscapesText) {
  // Each of the four special inputs maps to its backslash form: ';' to '\;', ',' to '\,', '\' to
  // '\\' and a newline to the two characters '\n'.
  EXPECT_EQ(ical_text("a;b,c\\d\ne"), "a\\;b\\,c\\\\d\\ne");
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParseError error;
    // Two rows, 1.1. and 2.1.2027, and two columns; only column 0 has power above zero, 5 on the
    // first day.
    table_ = *parse_table(
        "Date;\"tSun Con nMoo\";\"tMer Squ nSun\";\n1.1.2027;5,00;0,00;\n2.1.2027;0,00;0,00;\n",
        &error);
  }
  // Every moment moves by `shift` seconds, and the clock is one hour ahead of UT. Row moments are
  // therefore day - 3600 and day + 82800. Column 1's window from day + 7200 to day + 9000 contains
  // neither, so it lies between samples.
  std::vector<ExactWindow> windows(std::int64_t shift) const {
    const std::int64_t day = day_start_seconds(2027, 1, 1) + shift;
    ReportEvents events{{
                            {day - 3600, EventKind::kInOrbAtStart, 0, 2.5, false},
                            {day + 600, EventKind::kExact, 0, 0, false},
                            {day + 7200, EventKind::kEnters, 1, 6, false},
                            {day + 8000, EventKind::kStation, 1, 1.5, true},
                            {day + 9000, EventKind::kLeaves, 1, 6, true},
                            {day + 20000, EventKind::kLeaves, 0, 8, false},
                        },
                        1};
    return exact_windows(table_, events);
  }
  Table table_;
};

TEST_F(CalendarTest, OneEventPerWindowInUtcWithCrLf) {
  std::string ics = events_ics(table_, windows(0), 1, "chart.dat", 1800000000);
  EXPECT_EQ(ics.substr(0, 17), "BEGIN:VCALENDAR\r\n");
  EXPECT_EQ(ics.substr(ics.size() - 15), "END:VCALENDAR\r\n");
  EXPECT_EQ(count_of(ics, "\n"), count_of(ics, "\r\n")) << "every line ends in CR LF";
  EXPECT_EQ(count_of(ics, "BEGIN:VEVENT\r\n"), 2u);
  // The start is the in-orb-at-start event, day - 3600, which is 23:00 UT on the day before. The
  // end is day + 20000 = 5 h 33 min 20 s.
  EXPECT_NE(ics.find("DTSTART:20261231T230000Z\r\nDTEND:20270101T053320Z\r\n"), std::string::npos)
      << ics;
  EXPECT_NE(ics.find("SUMMARY:tMer Squ nSun\r\n"), std::string::npos);
  EXPECT_NE(ics.find("DTSTAMP:20270115T080000Z\r\n"), std::string::npos);
  // Removing every CR LF plus blank undoes the folding, so the checks below do not depend on where
  // the 75-octet breaks fell.
  std::string unfolded = ics;
  for (size_t at = unfolded.find("\r\n "); at != std::string::npos; at = unfolded.find("\r\n "))
    unfolded.erase(at, 3);
  // The exact pass at day + 600 is 00:10 UT and 01:10 on the table's clock. The orb is written
  // with a decimal comma, and the commas are escaped as TEXT requires.
  EXPECT_NE(unfolded.find("\\nexact 1.1.2027 01:10:00 (2027-01-01T00:10:00Z)\\, orb 0\\,0000\\, "
                          "direct\\n"),
            std::string::npos)
      << unfolded;
  // The station at day + 8000 is 02:13:20 UT, so 03:13:20 on the clock.
  EXPECT_NE(unfolded.find("\\nstation 1.1.2027 03:13:20"), std::string::npos) << unfolded;
  EXPECT_NE(unfolded.find("Between two sampled days"), std::string::npos)
      << "the Mercury window lies between the sampled days";
}

TEST_F(CalendarTest, UidsStayForTheSameWindowAndDifferOtherwise) {
  // Collects each "UID:..." line up to its CR LF, in file order.
  auto uids = [](const std::string& ics) {
    std::vector<std::string> found;
    for (size_t at = ics.find("UID:"); at != std::string::npos; at = ics.find("UID:", at + 1))
      found.push_back(ics.substr(at, ics.find("\r\n", at) - at));
    return found;
  };
  std::vector<std::string> first = uids(events_ics(table_, windows(0), 1, "chart.dat", 1));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(first[0], first[1]);
  // Only the stamp changes, so the UIDs must not depend on when the file is made.
  EXPECT_EQ(uids(events_ics(table_, windows(0), 1, "chart.dat", 2)), first)
      << "made again later";
  EXPECT_NE(uids(events_ics(table_, windows(0), 1, "other.dat", 1)), first)
      << "another chart";
  // Moving every event by one minute changes the second window's start, and with it that window's
  // UID.
  EXPECT_NE(uids(events_ics(table_, windows(60), 1, "chart.dat", 1))[1], first[1])
      << "another window";
}

}  // namespace
}  // namespace report
