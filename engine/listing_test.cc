#include "listing.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine.h"

namespace transit_engine {
namespace {

// Lines pasted from real Astrolog 7.80 listings, rebuilt from the transit
// and the positions they show.
TEST(FormatTransitLine, AstrologLayout) {
  ChartPositions moving{}, natal{};
  moving[10] = {304.27, 0.03};  // Pluto in Aquarius
  moving[16] = {340, -0.05};    // North Node, retrograde
  moving[1] = {353.9, 1};
  natal[1] = {125.94, 0.95};
  natal[7] = {303.32, -0.02};   // Saturn retrograde at birth
  natal[2] = {342.5, 13};
  natal[16] = {285, -0.05};
  natal[22] = {45, 360};
  natal[18] = {140, 0};         // standing still
  struct Case {
    int rank;
    Transit transit;
    const char* expected;
  } cases[] = {
      {1, {10, 2, 1, -1.6633, 237.6249, "neg"},
       "  1: trans   Pluto (Aqu) Opp natal (Leo) Sun        - neg 1:39' - power: 237.62"},
      {2, {10, 1, 7, 0.9553, 107.946, "pos"},
       "  2: trans   Pluto (Aqu) Con natal [Aqu] Saturn     - pos 0:57' - power: 107.95"},
      {11, {16, 1, 2, 2.4667, 33.13, "pos"},
       " 11: trans North N [Pis] Con natal (Pis) Moon       - pos 2:28' - power: 33.13"},
      {32, {3, 5, 16, 1.19, 2.44, "pos"},
       " 32: trans Mercury (Aqu) Sex natal [Cap] North Node - pos 1:11' - power:  2.44"},
      {23, {1, 1, 1, 7.39, 13.41, "pos"},
       " 23: trans     Sun (Pis) Con natal (Leo) Sun        - pos 7:23' - power: 13.41 R"},
      {4, {1, 3, 22, -3.72, 6.05, "neg"},
       "  4: trans     Sun (Pis) Squ natal (Tau) Ascendant  - neg 3:43' - power:  6.05"},
      {5, {1, 1, 18, 0.5, 1, "app"},
       "  5: trans     Sun (Pis) Con natal <Leo> Lilith     - app 0:30' - power:  1.00"},
      // Written as printf's "%5.2f" writes them: a tie to the even digit, a
      // negative power (negative weights), four digits before the point.
      {6, {1, 1, 18, 0.5, 0.125, "app"},
       "  6: trans     Sun (Pis) Con natal <Leo> Lilith     - app 0:30' - power:  0.12"},
      {7, {1, 1, 18, 0.5, -8.899, "app"},
       "  7: trans     Sun (Pis) Con natal <Leo> Lilith     - app 0:30' - power: -8.90"},
      {100, {1, 1, 18, 10.25, 1234.5678, "app"},
       "100: trans     Sun (Pis) Con natal <Leo> Lilith     - app 10:15' - power: 1234.57"},
  };
  for (const Case& c : cases) {
    if (c.transit.transiting == 3) moving[3] = {306.2, 1.2};
    EXPECT_EQ(format_transit_line(c.rank, c.transit, moving, natal), c.expected) << "rank " << c.rank;
  }
}

TEST(FormatChartHeading, NamePlaceAndNeither) {
  ChartInfo demo{{1988, 3, 14}, 7.75, 0, -1, -(16 + 22 / 60.0), 48.2};
  EXPECT_EQ(format_chart_heading(demo, "Mira Example", "Lindenau"),
            "Astrolog 7.80 chart for Mira Example\n"
            "Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N\n");
  ChartInfo plain{{1991, 7, 29}, 18 + 23 / 60.0, kDstAutodetect, -5, -73.9857, 40.7484};
  EXPECT_EQ(format_chart_heading(plain, "", ""),
            "Astrolog 7.80 chart for Mon Jul 29, 1991  6:23pm (ST Zone 5E)  73:59E 40:44N\n");
  ChartInfo place_only{{1991, 7, 29}, 18 + 23 / 60.0, 1, -5.5, 73 + 59 / 60.0, -(40 + 44 / 60.0)};
  EXPECT_EQ(format_chart_heading(place_only, "", "Some Place"),
            "Astrolog 7.80 chart for Mon Jul 29, 1991  6:23pm (DT Zone 5:30E)\n"
            "Some Place  73:59W 40:44S\n");
  ChartInfo odd{{1991, 7, 29}, 23 / 60.0, 2, 0, 122 + 59 / 60.0, 4 + 4 / 60.0};
  EXPECT_EQ(format_chart_heading(odd, "Name", ""),
            "Astrolog 7.80 chart for Name\n"
            "Mon Jul 29, 1991 12:23am (AT Zone 0W) 122:59W  4:04N\n");
}

// Times and places as Astrolog 7.80 writes them (astrolog -qa 1 1 2000 TIME
// ZONE LON LAT): minutes cut, not rounded, unless less than a ten-millionth
// of a minute short; a zone's minutes rounded to the second and not carried.
TEST(FormatChartHeading, MinutesAsAstrologWritesThem) {
  struct Case {
    const char* what;
    double time, zone, longitude, latitude;
    const char* heading;
  } cases[] = {
      {"84.4833 W is 84:28W, not 84:29W", 12, 0, 84.4833, 84.4833,
       "Sat Jan  1, 2000 12:00pm (ST Zone 0W)  84:28W 84:28N"},
      {"84W29 and 84:28:59", 12, 0, 84 + 29 / 60.0, 84 + 28 / 60.0 + 59 / 3600.0,
       "Sat Jan  1, 2000 12:00pm (ST Zone 0W)  84:29W 84:28N"},
      {"a hair below a whole minute", 12, 0, 84.483333331833, 84.483333331333,
       "Sat Jan  1, 2000 12:00pm (ST Zone 0W)  84:29W 84:28N"},
      {"carried into the degrees", 12, 0, 179.999999999, -0.99999999,
       "Sat Jan  1, 2000 12:00pm (ST Zone 0W) 180:00W  0:59S"},
      {"18:22:59.9 is 6:22pm", 18 + 22 / 60.0 + 59.9 / 3600, 0, 0, 0,
       "Sat Jan  1, 2000  6:22pm (ST Zone 0W)   0:00W  0:00N"},
      {"18:23 read as hours", 18 + 23 / 60.0, 0, 0, 0,
       "Sat Jan  1, 2000  6:23pm (ST Zone 0W)   0:00W  0:00N"},
      {"18.3833333 is 6:22pm", 18.3833333, 0, 0, 0,
       "Sat Jan  1, 2000  6:22pm (ST Zone 0W)   0:00W  0:00N"},
      {"a hair below midnight", 23.99999999999, 0, 0, 0,
       "Sat Jan  1, 2000 12:00am (ST Zone 0W)   0:00W  0:00N"},
      {"zone 5.4999 rounds to 5:30", 12, 5.4999, 0, 0,
       "Sat Jan  1, 2000 12:00pm (ST Zone 5:30W)   0:00W  0:00N"},
      {"zone 5:29:59", 12, 5 + 29 / 60.0 + 59 / 3600.0, 0, 0,
       "Sat Jan  1, 2000 12:00pm (ST Zone 5:29W)   0:00W  0:00N"},
      {"zone 4.9999 is 4:60", 12, -4.9999, 0, 0,
       "Sat Jan  1, 2000 12:00pm (ST Zone 4:60E)   0:00W  0:00N"},
      {"zone 5:00:30", 12, 5 + 30 / 3600.0, 0, 0,
       "Sat Jan  1, 2000 12:00pm (ST Zone 5:00W)   0:00W  0:00N"},
      {"zone a hair above 5", 12, 5.0000000001, 0, 0,
       "Sat Jan  1, 2000 12:00pm (ST Zone 5W)   0:00W  0:00N"},
  };
  for (const Case& c : cases) {
    ChartInfo chart{{2000, 1, 1}, c.time, 0, c.zone, c.longitude, c.latitude};
    EXPECT_EQ(format_chart_heading(chart, "", ""),
              std::string("Astrolog 7.80 chart for ") + c.heading + "\n")
        << c.what;
  }
}

// Weekdays as Astrolog 7.80 writes them for years before the first Julian
// day number too, e.g. astrolog -qa 1 1 -5000 12:00 0 0 0.
TEST(FormatChartHeading, WeekdaysOfFarYears) {
  struct Case {
    int year;
    const char* heading;
  } cases[] = {
      {-5000, "Astrolog 7.80 chart for Fri Jan  1, -5000 12:00pm (ST Zone 0W)   0:00W  0:00N\n"},
      {-20000, "Astrolog 7.80 chart for Mon Jan  1, -20000 12:00pm (ST Zone 0W)   0:00W  0:00N\n"},
      {100000, "Astrolog 7.80 chart for Sat Jan  1, 100000 12:00pm (ST Zone 0W)   0:00W  0:00N\n"},
  };
  for (const Case& c : cases) {
    ChartInfo chart{{c.year, 1, 1}, 12, 0, 0, 0, 0};
    EXPECT_EQ(format_chart_heading(chart, "", ""), c.heading) << c.year;
  }
}

// Vantelorix's listing reader, written down from its description: an integer
// (the 1st word), then white-space-separated words of which the 4th, 6th and
// 9th name body, aspect and natal point, the 10th to 13th passed over, then
// "power:" and the number.
struct ReadLine {
  std::string body, aspect, natal;
  double power;
};

std::optional<ReadLine> read_like_vantelorix(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return std::nullopt;
  if (line[i] == '+' || line[i] == '-') ++i;
  size_t digits = i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  if (i == digits) return std::nullopt;
  std::string words[14];
  for (int w = 2; w <= 13; ++w) {
    i = line.find_first_not_of(" \t", i);
    if (i == std::string::npos) return std::nullopt;
    size_t end = line.find_first_of(" \t", i);
    if (end == std::string::npos) end = line.size();
    words[w] = line.substr(i, end - i);
    i = end;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  while (i < line.size() && std::string("power:").find(line[i]) != std::string::npos) ++i;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  const char* start = line.c_str() + i;
  char* stop = nullptr;
  double power = std::strtod(start, &stop);
  if (stop == start) return std::nullopt;
  return ReadLine{words[4].substr(0, 3), words[6].substr(0, 3), words[9].substr(0, 3), power};
}



std::optional<std::string> read_file(const std::string& path) {
  static const std::map<std::string, std::string> kFiles = {
      {"chart.dat", "@0102\n/qb 7 12 1977 6:23pm DT 8:00 122W20 47N36\n/zi \"Jane Example\" \"Seattle, WA\"\n"},
  };
  auto found = kFiles.find(path);
  if (found == kFiles.end()) return std::nullopt;
  return found->second;
}

// Every transit line of a year of listings, as Vantelorix reads it, gives
// the body, aspect, natal point and power the engine found; the lines of the
// extra objects (North N, East Point ...) read as no body Vantelorix knows.
TEST(FormatListing, EveryLineReadsAsItsTransit) {
  EngineContext context(SwitchFiles{read_file, ""}, {});
  int lines_checked = 0, extra_lines = 0;
  for (int month = 1; month <= 12; ++month) {
    std::string day = std::to_string(1 + 2 * month);
    EngineResult result = run_engine(
        {"-i", "chart.dat", "-T", std::to_string(month), day, "2027", "-R"}, context);
    ASSERT_EQ(result.exit_code, 0) << result.error;
    std::istringstream listing(result.listing);
    std::string line;
    while (std::getline(listing, line)) {
      std::optional<ReadLine> read = read_like_vantelorix(line);
      bool is_transit = line.find(": trans ") != std::string::npos;
      if (!is_transit) {
        EXPECT_FALSE(read) << "read as a transit: " << line;
        continue;
      }
      std::string body = line.substr(11, 7), natal = line.substr(41, 10);
      if (body.find("North") != std::string::npos || natal.find(' ') < natal.find_last_not_of(' ')) {
        // Two-word names shift the words: such a line reads as nothing, or
        // as a name Vantelorix has no column for.
        ++extra_lines;
        EXPECT_TRUE(!read || read->body == "Nor" || read->natal == "Nor" ||
                    read->natal == "Sou" || read->natal == "Eas") << line;
        continue;
      }
      ASSERT_TRUE(read) << "not read: " << line;
      EXPECT_EQ(read->body, body.substr(body.find_first_not_of(' '), 3)) << line;
      EXPECT_EQ(read->aspect, line.substr(25, 3)) << line;
      EXPECT_EQ(read->natal, natal.substr(0, 3)) << line;
      EXPECT_NEAR(read->power, std::strtod(line.c_str() + line.find("power:") + 6, nullptr), 1e-9) << line;
      ++lines_checked;
    }
  }
  EXPECT_GT(lines_checked, 100);
  EXPECT_GT(extra_lines, 0);
}

TEST(FormatOrb, CutsToWholeMinutes) {
  EXPECT_EQ(format_orb(0.5333333), "0:31'") << "0.5333333";
  EXPECT_EQ(format_orb(32.0 / 60), "0:32'") << "32/60";
  EXPECT_EQ(format_orb(7.0), "7:00'") << "7.0";
  EXPECT_EQ(format_orb(0.0), "0:00'") << "0.0";
  EXPECT_EQ(format_orb(-1.6633), "1:39'") << "-1.6633";
}

}  // namespace
}  // namespace transit_engine
