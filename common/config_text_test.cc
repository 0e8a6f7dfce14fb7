/*
 * Tests read_config_text on single lines and on a whole text. describe turns each line's entries
 * into one string, so each case checks the keys found and the values read against one expected
 * text. A last test checks ConfigError's formatting with and without a line.
 */
#include "config_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace common {
namespace {

// One line's keys and values, written out: "key=value" for each entry, "-"
// for a key without a value, the date's numbers joined by ".".
std::string describe(const ConfigLine& line) {
  std::string out;
  for (const ConfigEntry& e : line.entries) {
    if (!out.empty()) out += " ";
    out += e.key->key;
    // An entry with no value read prints as its key followed by "-", so a failed read shows as
    // "natal_sun=-".
    if (e.values == 0) {
      out += "-";
      continue;
    }
    switch (config_value(e.key->setting)) {
      case ConfigValue::kReal: out += std::to_string(e.real); break;
      case ConfigValue::kNumber:
      case ConfigValue::kSelection: out += std::to_string(e.number); break;
      case ConfigValue::kText: out += "[" + e.text + "]"; break;
      case ConfigValue::kDate:
        // Only the date parts actually read are joined, so "date_end= 31 12" prints as "31.12".
        for (int i = 0; i < e.values; ++i) out += (i ? "." : "") + std::to_string(e.date[i]);
        break;
    }
  }
  return out;
}

TEST(ConfigTextTest, KeysAndValuesOfALine) {
  struct Case {
    const char* line;
    const char* read;
  } const kCases[] = {
      {"natal_sun= 1", "natal_sun=1"},
      {"natal_sun=1", "natal_sun=-"},  // the value is part of the word passed over
      {" # natal_sun= 1", "natal_sun=-"},  // no comment, and the value is "natal_sun="
      {"natal_sun= 2 3", "natal_sun=2"},
      {"Trigon= 1", "Tri1"},
      {"input_data= 1Tri.dat", "input_data=[1Tri.dat] Tri1"},
      {"input_data= \"C:\\My Charts\\a.dat\" x", "input_data=[C:\\My Charts\\a.dat]"},
      {"input_data= \"open quote", "input_data=[\"open]"},
      {"astrolog_commandline=", "astrolog_commandline=-"},
      {"date_start= 1 2 2027", "date_start=1.2.2027"},
      {"date_end= 31 12", "date_end=31.12"},
      {"date_end= x 12 2027", "date_end=-"},
      {"smart_mode_power_threshold= 2.5e0", "smart_mode_power_threshold=2.500000"},
      {"smart_mode_power_threshold= ,5", "smart_mode_power_threshold=-"},
      {"time_interval= -1", "time_interval=-1"},
      {"vantelorix_version_number= 1.5 smart_mode= 0",
       "vantelorix_version_number=1.500000 smart_mode=1"},
      {"no key here", ""},
  };
  for (const Case& c : kCases) {
    // The appended line end makes each case a complete line, so even a short text passes the
    // length check and reaches the key search.
    std::vector<ConfigLine> lines = read_config_text(std::string(c.line) + "\n");
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(describe(lines[0]), c.read) << c.line;
  }
}

TEST(ConfigTextTest, LinesReadAndTheirNumbers) {
  std::string text = "# natal_sun= 1\r\n"  // a comment
                     "\n"                  // too short
                     "x\n"                 // read, holding no key
                     "natal_moo= 1\r\n";
  // The explicit length of 26 keeps the NUL and the text after it in the string; the reader cuts
  // the line at the NUL, so natal_ven is never found.
  text += std::string("natal_mer= 1\0natal_ven= 1\n", 26);  // ends at the NUL
  text += "a";  // one character, no line end
  std::vector<ConfigLine> lines = read_config_text(text);
  // The comment line, the empty line and the lone "a" without a line end are skipped but still
  // counted, so the first kept line is number 3.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 3u);
  EXPECT_EQ(lines[0].text, "x\n");
  EXPECT_EQ(lines[1].number, 4u);
  // The carriage return is not kept in the stored text.
  EXPECT_EQ(lines[1].text, "natal_moo= 1\n");
  EXPECT_EQ(describe(lines[1]), "natal_moo=1");
  EXPECT_EQ(lines[2].number, 5u);
  EXPECT_EQ(describe(lines[2]), "natal_mer=1");
}

TEST(ConfigTextTest, ErrorsNameFileAndLine) {
  EXPECT_EQ((ConfigError{"run.vxc", 12, "cannot read the chart a.dat"}.text()),
            "run.vxc:12: cannot read the chart a.dat");
  EXPECT_EQ((ConfigError{"run.vxc", 0, "names no chart"}.text()), "run.vxc: names no chart");
}

}  // namespace
}  // namespace common
