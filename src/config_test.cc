/*
 * Checks read_configuration, finish_configuration and read_settings from outside: each case feeds
 * configuration text, then compares the echo caught by a StringConsole, the stored Settings, or
 * the ErrorExit text. The helper read() gives every case a fake file system that holds the input
 * files the cases name, so the file checks pass unless a case names a file that is not there. Each
 * read starts from fresh Settings, so a case sees only what its own lines did.
 */
#include "config.h"

#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "error_exit.h"
#include "fakes.h"

namespace vantelorix {

namespace {

// What one read leaves behind; failure stays empty unless read_configuration threw ErrorExit, and
// the echo is taken even when it did.
struct Read {
  Settings settings;
  std::string echo;
  std::string failure;
};

Read read(const std::string& text) {
  Read r;
  FakeFileSystem fs;
  // Only the names matter, not the contents; "1Tri.dat" lets a path carry the word Tri on a line
  // that still passes its file check.
  fs.files["astrolog.exe"] = "";
  fs.files["chart.dat"] = "";
  fs.files["1Tri.dat"] = "";
  fs.files["C:\\Program Files\\Astrolog\\astrolog.exe"] = "";
  StringConsole console;
  try {
    read_configuration(text, "my.vxc", &r.settings, &console, &fs);
  } catch (const ErrorExit& e) {
    r.failure = e.what();
  }
  r.echo = console.output();
  return r;
}

// Notable echoes: a value glued to its "=" belongs to the passed-over word, so natal_sun=1 echoes
// 0; smart_mode 2 is corrected to 1 after a message; 7.125 is shown with two decimals as 7.12; a
// one-number date shows month and year as 0; time_interval 0 or empty becomes 1, while -1 is
// echoed as written.
TEST(ConfigTest, EchoOfEachLine) {
  struct Case {
    const char* line;
    const char* echo;
  } cases[] = {
      {"vantelorix_version_number= 0.91\n", "Configfile my.vxc claims to be version 0.91. Fine.\n"},
      {"astrolog_commandline= astrolog.exe\n", "Commandline: astrolog.exe\n"},
      {"input_data= chart.dat\n", "Input_data: chart.dat\n"},
      {"astrolog_output= out.txt\n", "Astrolog output: out.txt\n"},
      {"vantelorix_output= t.csv\n", "Vantelorix output: t.csv\n"},
      {"smart_mode= 0\n", "Smart mode setting: 0.     "},
      {"smart_mode= 2\n",
       "Smart mode setting incorrect. Assuming smart mode is on.\nSmart mode setting: 1.     "},
      {"smart_mode_power_threshold= 7.125\n", "Threshold is set to 7.12\n\n"},
      {"natal_sun= 1\n", "N sun    : 1   "},
      {"natal_sun=1\n", "N sun    : 0   "},  // the number is part of the passed-over word
      {"natal_sun= 2\n", "N sun    : 2   "},
      {" # natal_sun= 1\n", "N sun    : 0   "},
      {"natal_mid= 1\n", "N midh. : 1\n"},
      {"transiting_mer= 1\n", "-----------   T mercury: 1   "},
      {"progressed_moo= 1\n", "P moon  : 1   "},
      {"progressed_mid= 1\n", "P midh. : 1\n"},
      {"directed_mar= 1\n", "D mars : 1\n"},
      {"directed_asc= 7\n", "D ascend.: 7   "},
      {"Trigon= 1\n", "Trigon : 1\n"},
      {"Sextile= 1\n", "Sextil   : 1   "},
      {"time_interval= 0\n", "Interval must be at least 1. Setting adjusted to 1.Interval is 1       "},
      {"time_interval= -1\n", "Interval is -1       "},
      {"time_interval=\n", "Interval must be at least 1. Setting adjusted to 1.Interval is 1       "},
      {"date_start= 3 1 2000\n", "Checking from  3.1.2000  to  "},
      {"date_start= 3\n", "Checking from  3.0.0  to  "},
      {"date_end=\t15 6 2000\r\n", "15.6.2000\n"},
      {"parallel_runs= 2\n", "Parallel runs: 2\n"},
      // One line can hold several keys: "Con" and "Tri" in a path.
      {"input_data= 1Tri.dat\n", "Input_data: 1Tri.dat\nTrigon : 1\n"},
      {"natal_sun= 1 # Conjunction\n", "N sun    : 1   Conjunct.: 1   "},
      {"# natal_sun= 1\n", ""},
      {"x\n", "" },
      {"\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.line).echo, c.echo) << c.line;
}

TEST(ConfigTest, QuotedValuesAreOneValueWithoutTheirQuotes) {
  struct Case {
    const char* line;
    // A pointer to the Settings member the case reads back, so one table covers the command line
    // and both output names.
    std::string Settings::*setting;
    const char* value;
    const char* echo;
  } cases[] = {
      {"astrolog_commandline= \"C:\\Program Files\\Astrolog\\astrolog.exe\"\r\n",
       &Settings::commandline, "C:\\Program Files\\Astrolog\\astrolog.exe",
       "Commandline: C:\\Program Files\\Astrolog\\astrolog.exe\n"},
      {"vantelorix_output= \"Transite M\xC3\xA4rz 2027.csv\"\n", &Settings::vantelorix_output,
       "Transite M\xC3\xA4rz 2027.csv", "Vantelorix output: Transite M\xC3\xA4rz 2027.csv\n"},
      {"astrolog_output= \"\"\n", &Settings::astrolog_output, "", "Astrolog output: \n"},
      // Unquoted, a value is one word, as it always was.
      {"vantelorix_output= Transite M\xC3\xA4rz.csv\n", &Settings::vantelorix_output,
       "Transite", "Vantelorix output: Transite\n"},
      {"vantelorix_output= t.csv \"x y\"\n", &Settings::vantelorix_output, "t.csv",
       "Vantelorix output: t.csv\n"},
      // Without its closing quote, a quote is part of the word.
      {"vantelorix_output= \"open end.csv\n", &Settings::vantelorix_output, "\"open",
       "Vantelorix output: \"open\n"},
  };
  // The quoted command line passes its file check only because the whole path, blanks included,
  // becomes the value, and that path is in the fake file system.
  for (const Case& c : cases) {
    Read r = read(c.line);
    EXPECT_EQ(r.settings.*c.setting, c.value) << c.line;
    EXPECT_EQ(r.echo, c.echo) << c.line;
    EXPECT_EQ(r.failure, "") << c.line;
  }
}

// Files saved by Windows editors: CR LF line ends and a byte order mark.
TEST(ConfigTest, ByteOrderMarkAndCrLf) {
  // The line after the byte order mark still counts as a comment, so 0x2 is the moon alone and the
  // sun of that line is not set.
  Read r = read("\xEF\xBB\xBF# natal_sun= 1\r\nnatal_moo= 1\r\nvantelorix_output= t.csv\r\n");
  EXPECT_EQ(r.settings.nplanets, 0x2u) << "the first line is a comment";
  EXPECT_EQ(r.settings.vantelorix_output, "t.csv");
  EXPECT_EQ(r.echo, "N moon  : 1   Vantelorix output: t.csv\n");
}

// The bits read back: nplanets 0x2001 is sun 0x1 with ascendant 0x2000, kept despite the later
// natal_sun= 0; directed_mid= 2 and Square= 3 set no bit, so aspects is Opposition 0x2 with Trigon
// 0x8; "2 2" leaves the end year 0; the second astrolog_output replaces the first.
TEST(ConfigTest, Settings) {
  Read r = read(
      "wait_after_errors= 1\n"
      "wait_after_end= 1\n"
      "natal_sun= 1\n"
      "natal_sun= 0\n"   // a later 0 does not clear the selection
      "natal_asc= 1\n"
      "transiting_plu= 1\n"
      "progressed_moo= 1\n"
      "progressed_asc= 1\n"
      "directed_sun= 1\n"
      "directed_sun= 0\n"
      "directed_mid= 2\n"
      "Opposition= 1\n"
      "Trigon= 1\n"
      "Square= 3\n"
      "smart_mode_power_threshold= 0.7\n"
      "time_interval= 7\n"
      "date_start= 30 1 2000\n"
      "date_end= 2 2\n"
      "astrolog_output= a\n"
      "astrolog_output= b\n");
  const Settings& s = r.settings;
  EXPECT_EQ(s.errorpause, 1u);
  EXPECT_EQ(s.endpause, 1u);
  EXPECT_EQ(s.nplanets, 0x2001u);
  EXPECT_EQ(s.tplanets, 0x200u);
  EXPECT_EQ(s.pplanets, 0x2002u);
  EXPECT_EQ(s.dplanets, 0x1u);
  EXPECT_EQ(s.aspects, 0x2u | 0x8u);
  EXPECT_EQ(s.smart_mode_minimum_power, 0.7f);
  EXPECT_EQ(s.interval, 7u);
  EXPECT_EQ(format_date(s.start), "30.1.2000");
  EXPECT_EQ(format_date(s.end), "2.2.0");
  EXPECT_EQ(s.astrolog_output, "b");
  EXPECT_EQ(s.smart_mode, 1u);
}

// The 600-character comment still hides its natal_sun= 1, and the 1000-character path comes back
// whole, so neither line is cut at these lengths.
TEST(ConfigTest, LongLinesStayWhole) {
  // A comment of any length stays a comment; a value of any length is kept.
  std::string comment = "#" + std::string(600, 'x') + " natal_sun= 1\n";
  std::string path(1000, 'p');
  Read r = read(comment + "astrolog_output= " + path + "\n");
  EXPECT_EQ(r.settings.nplanets, 0u);
  EXPECT_EQ(r.settings.astrolog_output, path);
}

// Each failure text opens with a blank line and ends with a bell character and a blank line; an
// empty command line fails the same check as a missing file.
TEST(ConfigTest, InputFileChecks) {
  struct Case {
    const char* text;
    const char* failure;
  } cases[] = {
      {"astrolog_commandline= nothere.exe\n",
       "\nError: Wrong commandline in configuration file:\n   nothere.exe\a\n\n"},
      {"astrolog_commandline=\n", "\nError: Wrong commandline in configuration file:\n   \a\n\n"},
      {"input_data= nothere.dat\n",
       "\nAn error occured when I tried to open the input data file:\n   nothere.dat\a\n\n"},
      {"astrolog_datfile= nothere.dat\n",
       "\nAn error occured when I tried to open the Astrolog Datfile:\n   nothere.dat\a\n\n"},
  };
  for (const Case& c : cases) {
    Read r = read(c.text);
    EXPECT_EQ(r.failure, c.failure) << c.text;
    EXPECT_EQ(r.echo, "") << c.text;  // a failed check echoes nothing
  }
  // An error pause counts only from its own line on.
  EXPECT_EQ(read("astrolog_commandline= x\nwait_after_errors= 1\n").settings.errorpause, 0u);
}

// Default settings hold interval 0, so finishing alone gives the message, here with no trailing
// newline, and interval 1.
TEST(ConfigTest, MissingIntervalIsAdjustedAtTheEnd) {
  Settings settings;
  StringConsole console;
  finish_configuration(&settings, &console);
  EXPECT_EQ(settings.interval, 1u);
  EXPECT_EQ(console.output(), "Interval must be at least 1. Setting adjusted to 1.");
}

// The batch's template: the settings as vantelorix reads them, with no
// echo to hold back and no file looked for (its chart is replaced by each
// chart of the list).
TEST(ConfigTest, SettingsWithoutEchoOrFileChecks) {
  const std::string text =
      "astrolog_commandline= nothere.exe\n"
      "input_data= nothere.dat\n"
      "astrolog_datfile= nothere.dat\n"
      "natal_sun= 1\n"
      "Square= 1\n"
      "smart_mode= 2\n"
      "time_interval= 0\n"
      "date_start= 30 1 2000\n";
  // A null warnings pointer is accepted; the file names are kept though none exists, smart_mode 2
  // and time_interval 0 both end as 1, and the date is read as read_configuration reads it.
  Settings s = read_settings(text, nullptr);
  EXPECT_EQ(s.commandline, "nothere.exe");
  EXPECT_EQ(s.input_data, "nothere.dat");
  EXPECT_EQ(s.astrolog_datfile, "nothere.dat");
  EXPECT_EQ(s.nplanets, 0x1u);
  EXPECT_EQ(s.aspects, 0x4u);
  EXPECT_EQ(s.smart_mode, 1u);  // corrected as the console reader corrects it
  EXPECT_EQ(s.interval, 1u);
  EXPECT_EQ(format_date(s.start), "30.1.2000");
  // No interval at all is made usable too.
  EXPECT_EQ(read_settings("", nullptr).interval, 1u);
}

}  // namespace

}  // namespace vantelorix
