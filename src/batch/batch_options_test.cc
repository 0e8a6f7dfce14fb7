/*
 * Tests of parse_batch_options on accepted command lines and on the exact UsageError texts for
 * refused ones, and of how in_shard deals list positions out to shards.
 */
#include "batch_options.h"

#include <gtest/gtest.h>

namespace vantelorix {
namespace {

// The options come before, between and after the words, in both the "=value" and the next-word
// form; "out dir" stays one word.
TEST(BatchOptionsTest, ReadsArgumentsAndOptionsInAnyOrder) {
  BatchOptions options = parse_batch_options(
      {"--jobs", "4", "list.csv", "t.vxc", "--shard=2/3", "out dir", "--merge", "long.csv"});
  EXPECT_EQ(options.charts, "list.csv");
  EXPECT_EQ(options.template_path, "t.vxc");
  EXPECT_EQ(options.outdir, "out dir");
  EXPECT_EQ(options.jobs, 4u);
  EXPECT_EQ(options.shard, 2u);
  EXPECT_EQ(options.shards, 3u);
  EXPECT_EQ(options.merge, "long.csv");
}

// "--around=0" is accepted although positive refuses zero, and a command line without --around
// leaves it at -1.
TEST(BatchOptionsTest, ReadsStudyOptions) {
  BatchOptions options = parse_batch_options(
      {"list.csv", "t.vxc", "out", "--around=0", "--controls", "10", "--seed", "42"});
  EXPECT_EQ(options.around, 0);
  EXPECT_EQ(options.controls, 10u);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(parse_batch_options({"a", "b", "c"}).around, -1);
}

// Each case must throw UsageError with exactly its message; ADD_FAILURE fires when nothing is
// thrown. "--controls 0 --seed 1" fails on the range of --controls before the check that joins it
// to --seed.
TEST(BatchOptionsTest, RefusesWhatCannotBeMeant) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"a", "b"}, "three arguments are needed (CHARTS TEMPLATE.vxc OUTDIR), 2 given"},
      {{"a", "b", "c", "--jobs", "0"}, "--jobs needs a number from 1 to 256: 0"},
      {{"a", "b", "c", "--shard", "4/3"}, "--shard needs K/N with 1 <= K <= N: 4/3"},
      {{"a", "b", "c", "--shard", "0/3"}, "--shard needs K/N with 1 <= K <= N: 0/3"},
      {{"a", "b", "c", "--shard"}, "--shard needs a value"},
      {{"a", "b", "c", "--fast"}, "unknown option --fast"},
      {{"a", "b", "c", "--around", "-3"}, "--around needs a number of days from 0 to 36600: -3"},
      {{"a", "b", "c", "--controls", "0", "--seed", "1"},
       "--controls needs a number from 1 to 10000: 0"},
      {{"a", "b", "c", "--controls", "3"},
       "--controls needs --seed S, so that the same controls can be drawn again"},
      {{"a", "b", "c", "--seed", "3"}, "--seed is for --controls K"},
      {{"a", "b", "c", "--controls", "3", "--seed", "x1"},
       "--seed needs a whole number of up to 19 digits: x1"},
  };
  for (const Case& c : cases) {
    try {
      parse_batch_options(c.args);
      ADD_FAILURE() << c.message;
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// Seven positions dealt to three shards give the owners 1, 2, 3, 1, 2, 3, 1.
TEST(BatchOptionsTest, ShardsDealThePositionsOutInTurn) {
  std::vector<int> owners;
  for (size_t position = 0; position < 7; ++position) {
    for (unsigned shard = 1; shard <= 3; ++shard) {
      if (in_shard(position, shard, 3)) owners.push_back(static_cast<int>(shard));
    }
  }
  EXPECT_EQ(owners, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
}

}  // namespace
}  // namespace vantelorix
