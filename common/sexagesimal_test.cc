/*
 * Checks parse_sexagesimal and parse_compass_degrees on the same texts; each row gives the value
 * each function should return, or nullopt for a rejection.
 */
#include "sexagesimal.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(SexagesimalTest, ValuesAsPeopleWriteThem) {
  struct Case {
    const char* text;
    std::optional<double> sexagesimal;
    std::optional<double> east;  // parse_compass_degrees(text, 'E', 'W')
  } cases[] = {
      {"16", 16, 16},
      {"16.3667", 16.3667, 16.3667},
      {"-74.006", std::nullopt, -74.006},
      {"5:30", 5.5, std::nullopt},
      {"7:05:30", 7 + 5 / 60.0 + 30 / 3600.0, std::nullopt},
      {"5:30.5", 5 + 30.5 / 60, std::nullopt},
      {"5.5:30", std::nullopt, std::nullopt},  // a fraction before the last part
      {"5:60", std::nullopt, std::nullopt},
      {"1:2:3:4", std::nullopt, std::nullopt},
      {"16E22", std::nullopt, 16 + 22 / 60.0},
      {"8e11", std::nullopt, 8 + 11 / 60.0},
      {"122W20:15", std::nullopt, -(122 + 20 / 60.0 + 15 / 3600.0)},
      {"122W20'15", std::nullopt, -(122 + 20 / 60.0 + 15 / 3600.0)},
      {"122:20w", std::nullopt, -(122 + 20 / 60.0)},
      {"16N22", std::nullopt, std::nullopt},
      {"E22", std::nullopt, std::nullopt},
      {"16E60", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  // Each text goes through both functions. has_value is asserted first, so values are dereferenced
  // only when both sides hold one, and they are compared within 1e-9 because sixtieths are not
  // exact in binary.
  for (const Case& c : cases) {
    std::optional<double> sexagesimal = parse_sexagesimal(c.text);
    ASSERT_EQ(sexagesimal.has_value(), c.sexagesimal.has_value()) << c.text;
    if (sexagesimal) {
      EXPECT_NEAR(*sexagesimal, *c.sexagesimal, 1e-9) << c.text;
    }
    // A nullopt in `east` marks texts such as "5:30", which are valid sexagesimal but neither a
    // plain number nor marked with a compass letter.
    std::optional<double> east = parse_compass_degrees(c.text, 'E', 'W');
    ASSERT_EQ(east.has_value(), c.east.has_value()) << c.text;
    if (east) {
      EXPECT_NEAR(*east, *c.east, 1e-9) << c.text;
    }
  }
}

}  // namespace
}  // namespace common
