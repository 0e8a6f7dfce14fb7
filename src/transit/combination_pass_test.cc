#include "combination_pass.h"

#include <string>

#include <gtest/gtest.h>

#include "error_exit.h"

namespace vantelorix {

namespace {

const Combination kSunConSun{0, 0, 0};
const Combination kSunConMoo{0, 0, 1};
const Combination kMarConMoo{4, 0, 1};

TransitTable table_of(bool smart, float threshold) {
  TransitTable table;
  table.combinations = selected_combinations(0x1 | 0x10, 0x1, 0x1 | 0x2);
  table.smart_mode = smart;
  table.threshold = threshold;
  return table;
}

std::string run_mode(int mode, TransitTable* table, const DayTransits* day) {
  std::string out;
  EXPECT_EQ(combine_aspects(mode, table, Date{3, 1, 2000}, day, &out), 0);
  return out;
}

TEST(CombinationPassTest, SmartModeOff) {
  TransitTable table = table_of(false, 0);
  DayTransits day;
  day.clear();
  day.add(kSunConMoo.index(), 7.5f);
  EXPECT_EQ(run_mode(kHeaderMode, &table, nullptr),
            "Date;\"tSun Con nSun\";\"tSun Con nMoo\";\"tMar Con nSun\";\"tMar Con nMoo\";\n");
  EXPECT_EQ(run_mode(kRowMode, &table, &day), "3.1.2000;0,00;7,50;0,00;0,00;\n");
  EXPECT_EQ(run_mode(kPreScanMode, &table, &day), "");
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
  EXPECT_EQ(table.relevant.keys(), (std::vector<std::string>{"Mar Con Moo", "Sun Con Moo"}));
  // Columns keep the combination order; rows write any power, however small.
  EXPECT_EQ(run_mode(kHeaderMode, &table, nullptr), "Date;\"tSun Con nMoo\";\"tMar Con nMoo\";\n");
  day.clear();
  day.add(kSunConSun.index(), 0.01f);
  day.add(kSunConMoo.index(), 0.01f);
  EXPECT_EQ(run_mode(kRowMode, &table, &day), "3.1.2000;0,01;0,00;\n");
}

TEST(CombinationPassTest, NinetyNineTransitsAreTheMost) {
  // Every transiting body and aspect with nine natal points: 450 combinations.
  TransitTable table;
  table.combinations = selected_combinations(0x3FD, 0x1F, 0x1FF);
  DayTransits day;
  day.clear();
  for (int i = 0; i < 99; ++i) day.add(table.combinations[i].index(), 1.0f);
  run_mode(kPreScanMode, &table, &day);
  EXPECT_EQ(table.relevant.size(), 99u);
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
