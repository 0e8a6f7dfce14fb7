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

// Each clock's pass reads the same files for the same day; the progressed
// and directed passes fix their kind of progression and let through the
// restrictions exactly their moving bodies, in table order.
TEST(TablePassTest, EachClockHasItsPass) {
  TablePass pass{"s.dat", "c.dat"};
  const uint32_t moving = 0x8000 | 0x2 | 0x1;  // Mid, Moo, Sun
  EXPECT_EQ(clock_pass_arguments(pass, Date{3, 1, 2000}, kTransitClock, moving, "l.txt"),
            table_pass_arguments(pass, Date{3, 1, 2000}, "l.txt"));
  EXPECT_EQ(clock_pass_arguments(pass, Date{3, 1, 2000}, kProgressedClock, moving, "l.txt"),
            (std::vector<std::string>{"-i", "s.dat", "-i", "c.dat", "_p", "-Tp", "1", "3", "2000",
                                      "-R", "-RT0", "Sun", "Moo", "Mid", "-os", "l.txt"}));
  EXPECT_EQ(clock_pass_arguments(pass, Date{31, 12, 2027}, kDirectedClock, 0x200),
            (std::vector<std::string>{"-i", "s.dat", "-i", "c.dat", "_p0", "-Tp", "12", "31",
                                      "2027", "-R", "-RT0", "Plu"}));
}

}  // namespace
}  // namespace common
