/*
 * Runs parse_options over switch files kept as text in kFiles and served by fake_read, checking
 * that the files apply in either order, that later switches replace earlier ones, that each
 * failure's message names the switch and file, and that -A and -Ao set the aspect count and orbs.
 */
#include "options.h"

#include <map>

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

// Switch files as pasted text, read through the seam.
const std::map<std::string, std::string> kFiles = {
    {"chart.dat",
     "@0102  ; chart\n"
     "/qb 7 12 1977 6:23pm DT 8:00 122W20 47N36\n"
     "/zi \"Jane Example\" \"Seattle, WA\"\n"},
    {"settings.dat",
     "@0102  ; settings written for another program\n"
     "-A 5 ; five aspects\n"
     "-Ao 1 8\n"
     "/Ao Sex 5.5\n"
     "-YQ 0 ; a switch we do not know, with a value\n"
     "=R 0 _k\n"
     "-R\n"},
    {"other.dat", "-qa Jan 2 1990 12:00 -1:00 2E21 48N52\n"},
    {"bad-chart.dat", "-qa Jan 2 1990 12:00 -1:00 2X21 48N52\n"},
    {"self.dat", "-i self.dat\n"},
};

// A path missing from kFiles reads as unreadable, which parse_options reports as "cannot read
// file".
std::optional<std::string> fake_read(const std::string& path) {
  auto found = kFiles.find(path);
  if (found == kFiles.end()) return std::nullopt;
  return found->second;
}

// The two files set separate options, so either order must give the same result; args[1], the
// first file read, is printed with each failure.
TEST(ParseOptions, WhatVantelorixSends) {
  for (const Words& args :
       {Words{"-i", "chart.dat", "-i", "settings.dat", "-T", "1", "1", "2027", "-R", "-os", "out.txt"},
        Words{"-i", "settings.dat", "-i", "chart.dat", "-T", "1", "1", "2027", "-R", "-os", "out.txt"}}) {
    Options o = parse_options(args, fake_read);
    std::string order = args[1];
    ASSERT_TRUE(o.chart) << order;
    EXPECT_EQ(o.chart->date.year, 1977) << order;
    EXPECT_EQ(o.chart->date.month, 7) << order;
    EXPECT_EQ(o.chart->date.day, 12) << order;
    // The expected values show 6:23pm read as 18 h 23 min, DT as one hour of daylight time, and
    // 122W20 as a positive (west) 122 1/3 degrees.
    EXPECT_NEAR(o.chart->time, 18 + 23 / 60.0, 1e-9) << order;
    EXPECT_EQ(o.chart->dst, 1) << order;
    EXPECT_EQ(o.chart->zone, 8) << order;
    EXPECT_NEAR(o.chart->longitude, 122 + 20 / 60.0, 1e-9) << order;
    EXPECT_NEAR(o.chart->latitude, 47.6, 1e-9) << order;
    EXPECT_EQ(o.name, "Jane Example") << order;
    EXPECT_EQ(o.place, "Seattle, WA") << order;
    // -Ao 1 8 lands in orbs[0] and /Ao Sex 5.5 in orbs[4].
    EXPECT_EQ(o.aspects.orbs[0], 8) << order;
    EXPECT_EQ(o.aspects.orbs[4], 5.5) << order;
    ASSERT_TRUE(o.transit_day) << order;
    EXPECT_EQ(o.transit_day->year, 2027) << order;
    EXPECT_EQ(o.output_path, "out.txt") << order;
  }
}

TEST(ParseOptions, LaterChartReplacesEarlier) {
  Options o = parse_options({"-i", "chart.dat", "-i", "other.dat", "-T", "Feb", "3", "2027"},
                            fake_read);
  EXPECT_EQ(o.chart->date.year, 1990) << "other.dat after chart.dat";
  // other.dat's zone -1:00 and east longitude 2E21 come out negative, and its -qa replaces
  // chart.dat's -qb.
  EXPECT_EQ(o.chart->zone, -1) << "other.dat after chart.dat";
  EXPECT_NEAR(o.chart->longitude, -(2 + 21 / 60.0), 1e-9) << "other.dat after chart.dat";
  EXPECT_EQ(o.transit_day->month, 2) << "-T Feb";
  // A command-line /qa after the file's -qa wins, since switches apply in the order given.
  o = parse_options({"-i", "other.dat", "/qa", "3", "4", "2000", "0:00", "0", "0", "0", "-T", "1", "1", "2027"},
                    fake_read);
  EXPECT_EQ(o.chart->date.year, 2000) << "/qa after other.dat";
  EXPECT_EQ(o.output_path, "") << "no -os";
}

TEST(ParseOptions, Errors) {
  struct Case {
    Words args;
    // Matched as a substring of what(), so a case can check the file prefix together with the
    // message.
    const char* message_part;
  } cases[] = {
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-YQ"}, "unknown switch -YQ"},
      {{"-i", "missing.dat", "-T", "1", "1", "2027"}, "cannot read file missing.dat"},
      {{"-i", "settings.dat", "-T", "1", "1", "2027"}, "no natal chart"},
      {{"-i", "chart.dat"}, "no day given"},
      {{"-i", "chart.dat", "-T", "1", "1"}, "-T: needs MONTH DAY YEAR"},
      {{"-i", "chart.dat", "-T", "2", "30", "2027"}, "-T: no such date"},
      {{"-i", "chart.dat", "-T", "Foo", "1", "2027"}, "-T: bad MONTH \"Foo\""},
      {{"-i", "bad-chart.dat", "-T", "1", "1", "2027"}, "bad-chart.dat: -qa: bad LONGITUDE \"2X21\""},
      {{"-qb", "1", "1", "2000", "25:00", "ST", "0", "0", "0", "-T", "1", "1", "2027"}, "-qb: bad TIME"},
      {{"-qb", "1", "1", "2000", "1:00", "XT", "0", "0", "0", "-T", "1", "1", "2027"}, "-qb: bad DST"},
      {{"-qa", "1", "1", "2000", "1:00", "0", "0"}, "-qa: needs MONTH DAY YEAR TIME ZONE LONGITUDE LATITUDE"},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-A", "9"}, "-A: bad N \"9\""},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-Ao", "Foo", "3"}, "-Ao: bad ASPECT \"Foo\""},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-Ao", "1", "x"}, "-Ao: bad ORB \"x\""},
      {{"-i", "chart.dat", "stray", "-T", "1", "1", "2027"}, "unexpected word \"stray\""},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-os"}, "-os: needs FILE"},
      {{"-i", "self.dat"}, "nested too deeply"},
  };
  // Each case must throw OptionsError; returning normally is recorded as a failure, with the words
  // joined for the report. -YQ is rejected in the first case because it is on the command line,
  // though settings.dat passes it over.
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& word : c.args) joined += word + " ";
    try {
      parse_options(c.args, fake_read);
      ADD_FAILURE() << "no error for: " << joined;
    } catch (const OptionsError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
          << joined << " gave: " << error.what();
    }
  }
}

// -A 3 keeps Opp on, while a negative orb given with -Ao turns Squ off.
TEST(ParseOptions, AspectCountAndRemoval) {
  Options o = parse_options(
      {"-i", "chart.dat", "-T", "1", "1", "2027", "-A", "3", "-Ao", "Squ", "-1"}, fake_read);
  EXPECT_EQ(o.aspects.count, 3) << "-A 3";
  EXPECT_FALSE(o.aspects.enabled(Aspect::kSqu)) << "-Ao Squ -1";
  EXPECT_TRUE(o.aspects.enabled(Aspect::kOpp)) << "-A 3";
}

}  // namespace
