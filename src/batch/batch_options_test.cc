#include "batch_options.h"

#include <gtest/gtest.h>

namespace vantelorix {
namespace {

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
