/*
 * Checks, through expected values only, that temp_target gives back the target of a name made of a
 * dot, the target, ".tmp-" and exactly six letters or digits, and gives nothing for any other
 * shape. It also checks that folder_and_name splits a path after its last slash and keeps that
 * slash with the folder.
 */
#include "temp_name.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(TempNameTest, KnowsTheTargetOfATemporaryFile) {
  struct Case {
    const char* name;
    const char* target;  // null: no temporary file
  };
  const Case cases[] = {
      {".table.csv.tmp-a1B2c3", "table.csv"},
      {".c022.csv.tmp-4uwmze", "c022.csv"},
      {".manifest.csv.tmp-000000", "manifest.csv"},
      {"..csv.tmp-abcdef", ".csv"},
      {"table.csv.tmp-a1B2c3", nullptr},    // no leading dot
      {".table.csv.tmp-a1B2c", nullptr},    // five letters
      {".table.csv.tmp-a1B2c34", nullptr},  // seven
      {".table.csv.tmp-a1B.c3", nullptr},
      {".tmp-a1B2c3", nullptr},
      {".table.csv", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> target = temp_target(c.name);
    if (c.target == nullptr) {
      EXPECT_FALSE(target) << c.name;
    } else {
      // ASSERT ends the test at the first missing target, so the dereference below never runs on
      // an empty optional.
      ASSERT_TRUE(target) << c.name;
      EXPECT_EQ(*target, c.target) << c.name;
    }
  }
}

TEST(TempNameTest, SplitsAPathIntoFolderAndName) {
  EXPECT_EQ(folder_and_name("out/charts/mira.dat"),
            std::make_pair(std::string("out/charts/"), std::string("mira.dat")));
  EXPECT_EQ(folder_and_name("table.csv"),
            std::make_pair(std::string(""), std::string("table.csv")));
  EXPECT_EQ(folder_and_name("/t.csv"), std::make_pair(std::string("/"), std::string("t.csv")));
}

}  // namespace
}  // namespace common
