#include "table_pass.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Paths with blanks reach the program as single arguments; the settings
// file comes before the chart.
TEST(TablePassTest, ArgumentsAreAListNotALine) {
  TablePass pass{"Mira Example.dat", "astrolog.as"};
  EXPECT_EQ(table_pass_arguments(pass, Date{3, 1, 2000}, "Liste M\xC3\xA4rz.txt"),
            (std::vector<std::string>{"-i", "Mira Example.dat", "-i", "astrolog.as", "-T", "1",
                                      "3", "2000", "-R", "-os", "Liste M\xC3\xA4rz.txt"}));
  EXPECT_EQ(table_pass_arguments(pass, Date{31, 12, 2027}),
            (std::vector<std::string>{"-i", "Mira Example.dat", "-i", "astrolog.as", "-T", "12",
                                      "31", "2027", "-R"}));
}

TEST(TablePassTest, NumbersAreWrittenSigned) {
  EXPECT_EQ(table_pass_arguments(TablePass{"s", "c"}, Date{4294967295u, 2, 2147483648u}),
            (std::vector<std::string>{"-i", "s", "-i", "c", "-T", "2", "-1", "-2147483648",
                                      "-R"}));
}

}  // namespace
}  // namespace common
