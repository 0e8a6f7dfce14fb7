/*
 * Drives ConfigWarnings through the same steps as a run: read() reads the text with a fresh
 * warnings list, finishes the configuration, counts the sampled days of the range and lets
 * check_range look at them, then formats each warning as the user sees it. Cases compare the
 * joined warning lines, check that correct lines and quirks of the reader warn nothing, that
 * warnings change neither echo nor settings, and that resembled_key proposes the expected key.
 */
#include "config_warnings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config.h"
#include "console.h"
#include "fakes.h"

namespace vantelorix {

namespace {

// The echo and the formatted warnings of one read, the warnings in the order they were added.
struct Read {
  std::string echo;
  std::vector<std::string> warnings;
};

// Reads `text` as run.vxc, then counts its range as the run does.
Read read(const std::string& text, Settings* settings = nullptr) {
  // Reads into the caller's Settings when one is given, so they can be compared with a read made
  // without warnings; otherwise into a local.
  Settings own;
  Settings& s = settings ? *settings : own;
  FakeFileSystem fs;
  fs.files["engine"] = "";
  fs.files["chart.dat"] = "";
  fs.files["1Tri.dat"] = "";
  StringConsole console;
  // configuration_keys gives the keys in the order the reader tries them, which key_in and
  // resembled_key follow.
  ConfigWarnings warnings(configuration_keys());
  read_configuration(text, "run.vxc", &s, &console, &fs, &warnings);
  finish_configuration(&s, &console);
  CalendarWalk walk{s.start, s.end, s.interval};
  // Built after finish_configuration so the walk uses the adjusted interval, as a run does.
  warnings.check_range(walk, count_sampled_days(walk));
  Read r{console.output(), {}};
  for (const ConfigWarning& w : warnings.warnings()) {
    r.warnings.push_back(warning_text("run.vxc", w));
  }
  return r;
}

const std::string kDates = "date_start= 1 1 2001\ndate_end= 4 1 2001\n";

TEST(ConfigWarningsTest, EachMistakeItsWarning) {
  struct Case {
    std::string text;
    std::string warnings;  // one line each
  } cases[] = {
      {kDates + "natal_sun=1\n",
       "vantelorix: warning: run.vxc:3: natal_sun=1 has no blank after '=', so 1 is not read as "
       "its value; write natal_sun= 1\n"},
      {kDates + "Conjunction=1\n",
       "vantelorix: warning: run.vxc:3: Conjunction=1 has no blank after '=', so 1 is not read "
       "as its value; write Conjunction= 1\n"},
      {kDates + "vantelorix_output= my table.csv\n",
       "vantelorix: warning: run.vxc:3: vantelorix_output= my table.csv has more than one word "
       "after vantelorix_output=; only the first, my, is used; to keep blanks in a value, put it "
       "in double quotes\n"},
      {kDates + "vantelorix_output= \"my table.csv\"\n", ""},
      {kDates + "vantelorix_output= \"my table.csv\" old.csv\n",
       "vantelorix: warning: run.vxc:3: vantelorix_output= \"my table.csv\" old.csv has more than "
       "one word after vantelorix_output=; only the first, \"my table.csv\", is used\n"},
      {kDates + "natal_sun= 1 # the Sun\n",
       "vantelorix: warning: run.vxc:3: natal_sun= 1 # the Sun has more than one word after "
       "natal_sun=; only the first, 1, is used\n"},
      {"date_start= 1 1 2027\ndate_end= 15.3.2027\n",
       "vantelorix: warning: run.vxc:2: date_end= 15.3.2027 is not three whole numbers, so the "
       "end date reads as 15.0.0; write date_end= 15 3 2027\n"
       "vantelorix: warning: run.vxc:2: the end date 15.0.0 is before the start date 1.1.2027; "
       "day, month and year are compared one by one, so 14 days from 1.1.2027 on are sampled\n"},
      {"date_start= 1 1\ndate_end= 4 1 2001\n",
       "vantelorix: warning: run.vxc:1: date_start= 1 1 is not three whole numbers, so the start "
       "date reads as 1.1.0; write date_start= day month year with blanks between them\n"},
      {"date_start= 1 1 2001\ndate_end= 4 1 2001 12\n",
       "vantelorix: warning: run.vxc:2: 4 1 2001 12 has more than three words after date_end=; "
       "only the first three are used, so the end date is 4.1.2001\n"},
      {"date_start= 15 6 2001\ndate_end= 10 3 2000\n",
       "vantelorix: warning: run.vxc:2: the end date 10.3.2000 is before the start date "
       "15.6.2001, so no day is sampled and the engine never runs\n"},
      {"date_start= 1 1 2001\ndate_end= 1 1 2001\n",
       "vantelorix: warning: run.vxc:2: the end date 1.1.2001 is the start date, and the end "
       "date itself is never sampled, so no day is sampled and the engine never runs\n"},
      {"date_start= 10 3 2001\ndate_end= 15 6 2000\n",
       "vantelorix: warning: run.vxc:2: the end date 15.6.2000 is before the start date "
       "10.3.2001; day, month and year are compared one by one, so 97 days from 10.3.2001 on "
       "are sampled\n"},
      {kDates + "natal_son= 1\n",
       "vantelorix: warning: run.vxc:3: natal_son= is not a key, so it sets nothing; did you "
       "mean natal_sun=?\n"},
      {kDates + "natal_moon= 1\n",
       "vantelorix: warning: run.vxc:3: natal_moon= is not a key, so it sets nothing; did you "
       "mean natal_moo=?\n"},
      {kDates + "Natal_sun= 1\n",
       "vantelorix: warning: run.vxc:3: Natal_sun= is not a key, so it sets nothing; did you "
       "mean natal_sun=?\n"},
      {kDates + "Quincunx= 1\n",
       "vantelorix: warning: run.vxc:3: Quincunx= is not a key, so it sets nothing\n"},
      {kDates + "progressed_moon= 1\n",
       "vantelorix: warning: run.vxc:3: progressed_moon= is not a key, so it sets nothing; did "
       "you mean progressed_moo=?\n"},
      {kDates + "directed_asc=1\n",
       "vantelorix: warning: run.vxc:3: directed_asc=1 has no blank after '=', so 1 is not read "
       "as its value; write directed_asc= 1\n"},
      {kDates + "progressed_sun= 1\nprogressed_sun= 0\n",
       "vantelorix: warning: run.vxc:4: progressed_sun= is given 1 on line 3 and 0 on line 4; a "
       "0 never takes a selection back, so it stays selected\n"},
      {kDates + "natal_sun= 1\n#\nnatal_sun= 0\n",
       "vantelorix: warning: run.vxc:5: natal_sun= is given 1 on line 3 and 0 on line 5; a 0 "
       "never takes a selection back, so it stays selected\n"},
      {kDates + "Trigon= 0\ninput_data= 1Tri.dat\n",
       "vantelorix: warning: run.vxc:4: the key Tri is given 1 on line 4 and 0 on line 3; a 0 "
       "never takes a selection back, so it stays selected\n"},
  };
  // All warnings of one read are joined in order, so a case with two warnings lists them as they
  // were added.
  for (const Case& c : cases) {
    std::string warnings;
    for (const std::string& w : read(c.text).warnings) warnings += w;
    EXPECT_EQ(warnings, c.warnings) << c.text;
  }
}

// Among the quirks: 2 after 0 is not a 1, so no pair forms; an empty time_interval is adjusted
// without a warning; "1Tri.dat" sets Tri without complaint; a line without "=" is passed over.
TEST(ConfigWarningsTest, GoodLinesAndKnownQuirksWarnNothing) {
  const char* lines[] = {
      "natal_sun= 1\n", "Trigon= 1\n", "Sextile= 1\n", "input_data= 1Tri.dat\n",
      "natal_sun= 1\nnatal_sun= 1\n", "natal_sun= 0\nnatal_sun= 2\n", "time_interval=\n",
      "x\n", "a line without an equals sign\n", "natal_sun= 1\r\n", "smart_mode= 1\n",
      "progressed_moo= 1\n", "directed_mid= 1\nprogressed_mid= 1\n",
  };
  for (const char* line : lines) {
    EXPECT_EQ(read(kDates + line).warnings, std::vector<std::string>{}) << line;
  }
}

TEST(ConfigWarningsTest, WarningsChangeNoEchoAndNoSetting) {
  std::string text = kDates +
                     "natal_sun=1\nvantelorix_output= my table.csv\nnatal_son= 1\n"
                     "Trigon= 1\nTrigon= 0\ndate_end= 15.3.2027\n";
  Settings warned;
  Read r = read(text, &warned);
  EXPECT_EQ(r.warnings.size(), 5u);
  // The same text read without ConfigWarnings, on an empty fake file system since it names no
  // input file, must echo and store the same.
  Settings plain;
  FakeFileSystem fs;
  StringConsole console;
  read_configuration(text, "run.vxc", &plain, &console, &fs);
  finish_configuration(&plain, &console);
  EXPECT_EQ(r.echo, console.output());
  EXPECT_EQ(warned.nplanets, plain.nplanets);
  EXPECT_EQ(warned.aspects, plain.aspects);
  EXPECT_EQ(warned.vantelorix_output, plain.vantelorix_output);
  EXPECT_TRUE(warned.end == plain.end);
}

// shown caps the line and the value at 60 characters each, so the warning stays under 300 despite
// the 1000-character path.
TEST(ConfigWarningsTest, LongLinesAreShortenedInTheWarning) {
  std::string path(1000, 'p');
  Read r = read(kDates + "astrolog_output= " + path + " x\n");
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_LT(r.warnings[0].size(), 300u);
}

// "natal_venus=" is two letters from "natal_ven=" and matches only as its written-out name; "xyz="
// is near no key.
TEST(ConfigWarningsTest, ResembledKeys) {
  std::vector<KnownKey> keys = configuration_keys();
  struct Case {
    const char* word;
    const char* key;
  } cases[] = {
      {"natal_son=", "natal_sun="},      {"natal_su=", "natal_sun="},
      {"natal_suun=", "natal_sun="},     {"natal_venus=", "natal_ven="},
      {"transiting_moo=", ""},           {"date_ende=", "date_end="},
      {"time_intervall=", "time_interval="}, {"xyz=", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(resembled_key(c.word, keys), c.key) << c.word;
}

}  // namespace

}  // namespace vantelorix
