/*
 * Tests the combination pass's three works (the header line, a day's row and the smart-mode
 * pre-scan), each called through run_mode. run_mode writes into a fresh string, so the pre-scan's
 * only result is what it leaves in table->relevant. table_of builds a four-column table and sets
 * its smart mode and threshold. One test writes a table and parses it back with
 * common::parse_table. Another checks that a 100th relevant transit stops the run with ErrorExit.
 */
#include "combination_pass.h"

#include <string>

#include <gtest/gtest.h>

#include "error_exit.h"
#include "table_text.h"

namespace vantelorix {

namespace {

const common::Combination kSunConSun{0, 0, 0};
const common::Combination kSunConMoo{0, 0, 1};
const common::Combination kMarConMoo{4, 0, 1};

TransitTable table_of(bool smart, float threshold) {
  TransitTable table;
  // Bits 0 and 4 select the transiting Sun and Mars, bit 0 the conjunction, and bits 0 and 1 the
  // natal Sun and Moon, which gives the header's four columns in that order.
  table.combinations = common::selected_combinations(0x1 | 0x10, 0x1, 0x1 | 0x2);
  table.smart_mode = smart;
  table.threshold = threshold;
  return table;
}

constexpr int kHeaderMode = 1;

// What each of the pass's works writes for 3.1.2000.
std::string run_mode(int mode, TransitTable* table, const DayTransits* day) {
  std::string out;
  if (mode == kHeaderMode) write_header_line(*table, &out);
  // Every row is dated 3.1.2000; row and pre-scan modes need a non-null day, while the header mode
  // ignores it and may be given nullptr.
  if (mode == kRowMode) write_day_row(*table, Date{3, 1, 2000}, *day, &out);
  if (mode == kPreScanMode) pre_scan_day(table, *day);
  return out;
}

TEST(CombinationPassTest, SmartModeOff) {
  TransitTable table = table_of(false, 0);
  DayTransits day;
  day.clear();
  day.add(kSunConMoo.index(), 7.5f);
  EXPECT_EQ(run_mode(kHeaderMode, &table, nullptr),
            "Date;\"tSun Con nSun\";\"tSun Con nMoo\";\"tMar Con nSun\";\"tMar Con nMoo\";\n");
  // With smart mode off every selected combination is a column: the one combination the day names
  // writes its power with a decimal comma, and the three it does not name write 0,00.
  EXPECT_EQ(run_mode(kRowMode, &table, &day), "3.1.2000;0,00;7,50;0,00;0,00;\n");
  // The pre-scan writes nothing to the text; it only fills the table's relevant list.
  EXPECT_EQ(run_mode(kPreScanMode, &table, &day), "");
}

// The table this pass writes is the table the report reads: titles, dates
// and powers come back as written, every column of every row.
TEST(CombinationPassTest, TheReportReadsTheTableBack) {
  TransitTable table;
  table.combinations = common::selected_combinations(0x3ff, 0x1f, 0xa3ff);
  table.smart_mode = false;
  std::string text;
  write_header_line(table, &text);
  const Date dates[] = {{28, 2, 2100}, {29, 2, 2100}, {1, 3, 2100}};
  DayTransits day;
  for (size_t row = 0; row < 3; ++row) {
    day.clear();
    // Row r fills every third column starting at column r, so column i holds a power only in row i
    // % 3. The powers i * 0.25 - 40 are exact in binary and negative for the first columns, so the
    // read-back can compare them with EXPECT_EQ; column 4, for example, has -39.0 in row 1.
    for (size_t i = row; i < table.combinations.size(); i += 3) {
      day.add(table.combinations[i].index(), static_cast<float>(i) * 0.25f - 40.0f);
    }
    write_day_row(table, dates[row], day, &text);
  }

  common::ParseError error;
  std::optional<common::Table> read = common::parse_table(text, &error);
  ASSERT_TRUE(read) << "line " << error.line << ": " << error.message;
  ASSERT_EQ(read->columns(), table.combinations.size());
  ASSERT_EQ(read->rows(), 3u);
  for (size_t column = 0; column < read->columns(); ++column) {
    const common::Combination& c = table.combinations[column];
    // The title is "t", the key's first eight characters, "n" and the rest of the key, so the key
    // "Sun Con Moo" gives "tSun Con nMoo".
    EXPECT_EQ(read->titles[column], "t" + c.key().substr(0, 8) + "n" + c.key().substr(8));
    for (size_t row = 0; row < 3; ++row) {
      double written = column % 3 == row ? column * 0.25 - 40.0 : 0.0;
      EXPECT_EQ(read->power(row, column), written) << read->titles[column] << " row " << row;
    }
  }
  for (size_t row = 0; row < 3; ++row) EXPECT_EQ(read->dates[row], dates[row]);
}

TEST(CombinationPassTest, PreScanFillsTheListAndFiltersColumns) {
  TransitTable table = table_of(true, 0.7f);
  DayTransits day;
  day.clear();
  day.add(kMarConMoo.index(), 0.7f);  // equal to the threshold: relevant
  day.add(kSunConSun.index(), 0.69f);
  run_mode(kPreScanMode, &table, &day);
  day.clear();
  day.add(kSunConMoo.index(), 0.5f);
  day.add(kSunConMoo.index(), 2.0f);  // a second line of the day reaches it
  day.add(kMarConMoo.index(), 9.0f);  // already listed: not added again
  run_mode(kPreScanMode, &table, &day);
  // The list keeps the order of discovery: Mar Con Moo reached the threshold on the first day and
  // Sun Con Moo only on the second.
  EXPECT_EQ(table.relevant.keys(), (std::vector<std::string>{"Mar Con Moo", "Sun Con Moo"}));
  // Columns keep the combination order; rows write any power, however small.
  EXPECT_EQ(run_mode(kHeaderMode, &table, nullptr), "Date;\"tSun Con nMoo\";\"tMar Con nMoo\";\n");
  day.clear();
  day.add(kSunConSun.index(), 0.01f);
  day.add(kSunConMoo.index(), 0.01f);
  // Sun Con Sun is not relevant, so it has no column. Sun Con Moo writes 0,01 although that is
  // below the threshold, and Mar Con Moo, which this day does not name, writes 0,00.
  EXPECT_EQ(run_mode(kRowMode, &table, &day), "3.1.2000;0,01;0,00;\n");
}

TEST(CombinationPassTest, NinetyNineTransitsAreTheMost) {
  // Every transiting body and aspect with nine natal points: 450 combinations.
  TransitTable table;
  table.combinations = common::selected_combinations(0x3FD, 0x1F, 0x1FF);
  DayTransits day;
  day.clear();
  // Ninety-nine distinct combinations on one day fill the list up to its last usable slot.
  for (int i = 0; i < 99; ++i) day.add(table.combinations[i].index(), 1.0f);
  run_mode(kPreScanMode, &table, &day);
  EXPECT_EQ(table.relevant.size(), 99u);
  // On the second pre-scan the 99 listed combinations are skipped, and adding the new one makes
  // the list exceed 99, which throws.
  day.add(table.combinations[200].index(), 1.0f);
  try {
    run_mode(kPreScanMode, &table, &day);
    ADD_FAILURE() << "the 100th transit did not stop the run";
  } catch (const ErrorExit& e) {
    EXPECT_STREQ(e.what(), "\nError: Too many aspects!\n\a");
    EXPECT_EQ(e.prompt, "<RETURN> to continue...");
  }
}

}  // namespace

}  // namespace vantelorix
