#include "long_table.h"

#include <gtest/gtest.h>

namespace vantelorix {
namespace {

TEST(LongTableTest, ALinePerDayAndTransitWithPower) {
  std::string out;
  std::string error;
  ASSERT_TRUE(append_long_lines("Date;\"tSun Con nMoo\";\"tMar Squ nSun\";\r\n"
                                "1.1.2027;12,50;0,00;\r\n"
                                "2.1.2027;0,00;101,25;\r\n"
                                "31.12.2027;-0,50;3,00;\r\n",
                                "mira", &out, &error));
  EXPECT_EQ(out,
            "mira;2027-01-01;tSun Con nMoo;12.50\n"
            "mira;2027-01-02;tMar Squ nSun;101.25\n"
            "mira;2027-12-31;tMar Squ nSun;3.00\n");
}

TEST(LongTableTest, RefusesWhatIsNoTable) {
  std::string out;
  std::string error;
  EXPECT_FALSE(append_long_lines("hello\n", "x", &out, &error));
  EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  EXPECT_FALSE(append_long_lines("Date;\"a\";\n1.1.2027;1,00;2,00;\n", "x", &out, &error));
  EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace vantelorix
