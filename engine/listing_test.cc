#include "listing.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "chart_moment.h"
#include "ephemeris.h"

namespace {

Transit make_transit(BodyPosition moving, Aspect aspect, BodyPosition natal,
                     double orb, bool applying, double power) {
  return {moving, aspect, natal, orb, applying, power};
}

TEST(FormatTransitLine, AstrologLayout) {
  struct Case {
    int rank;
    Transit transit;
    const char* expected;
  } cases[] = {
      {1, make_transit({Body::kPluto, 280, 0.02}, Aspect::kCon, {Body::kSun, 280.5, 0},
                       32.0 / 60, true, 350),
       "  1: trans   Pluto (Cap) Con natal (Cap) Sun       - app 0:32' - power: 350.00"},
      {12, make_transit({Body::kJupiter, 5, -0.1}, Aspect::kTri, {Body::kMidheaven, 125, 0},
                        5, false, 19.2857),
       " 12: trans Jupiter [Ari] Tri natal (Leo) Midheaven - sep 5:00' - power:  19.29"},
      {3, make_transit({Body::kMercury, 359.99, 1.2}, Aspect::kSex, {Body::kAscendant, 0.5, 0},
                       59.99 / 60, false, 1.5),
       "  3: trans Mercury (Pis) Sex natal (Ari) Ascendant - sep 0:59' - power:   1.50"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(format_transit_line(c.rank, c.transit), c.expected) << "rank " << c.rank;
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

std::string code_of(Body body) {
  return body == Body::kMoon ? "Moo" : std::string(body_name(body)).substr(0, 3);
}

TEST(FormatListing, EveryLineReadsAsItsTransit) {
  Options options;
  options.name = "Jane Example";
  options.place = "Seattle, WA";
  options.chart = NatalChart{{1977, 7, 12}, 18 + 23 / 60.0, 1, 8, 122 + 20 / 60.0, 47.6};
  Ephemeris ephemeris;
  int lines_checked = 0;
  // A spread of real days, so retrograde signs, all aspects and powers of one
  // to three digits show up.
  for (int month = 1; month <= 12; ++month) {
    options.transit_day = CalendarDay{2027, month, 1 + 2 * month};
    std::vector<Transit> transits = transits_for(options, ephemeris);
    std::istringstream listing(format_listing(options, transits));
    std::string line;
    size_t rank = 0;
    bool in_heading = true;
    while (std::getline(listing, line)) {
      std::optional<ReadLine> read = read_like_vantelorix(line);
      if (in_heading) {
        EXPECT_FALSE(read) << "heading read as a transit: " << line;
        if (line.empty()) in_heading = false;
        continue;
      }
      ASSERT_LT(rank, transits.size()) << line;
      const Transit& t = transits[rank++];
      ASSERT_TRUE(read) << "not read: " << line;
      EXPECT_EQ(read->body, code_of(t.transiting.body)) << line;
      EXPECT_EQ(read->aspect, aspect_code(t.aspect)) << line;
      EXPECT_EQ(read->natal, code_of(t.natal.body)) << line;
      EXPECT_NEAR(read->power, t.power, 0.005) << line;
      ++lines_checked;
    }
    EXPECT_EQ(rank, transits.size()) << "month " << month;
  }
  EXPECT_GT(lines_checked, 100);
}

TEST(FormatListing, Heading) {
  Options options;
  options.name = "Jane Example";
  options.place = "Seattle, WA";
  options.chart = NatalChart{{1977, 7, 12}, 18 + 23 / 60.0, 1, 8, 122 + 20 / 60.0, 47.6};
  options.transit_day = CalendarDay{2027, 1, 1};
  EXPECT_EQ(format_listing(options, {}),
            "Transits to the natal chart of Jane Example, born in Seattle, WA\n"
            "Birth: Jul 12 1977 at 18:23 local time, DST 1:00, zone 8:00 W, 122W20 47N36\n"
            "Transits at 0:00 local time on Jan 1 2027 (zone 8:00 W)\n"
            "\n");
}

TEST(FormatOrb, CutsToWholeMinutes) {
  EXPECT_EQ(format_orb(0.5333333), "0:31'") << "0.5333333";
  EXPECT_EQ(format_orb(32.0 / 60), "0:32'") << "32/60";
  EXPECT_EQ(format_orb(7.0), "7:00'") << "7.0";
  EXPECT_EQ(format_orb(0.0), "0:00'") << "0.0";
}

}  // namespace
