/*
 * Checks the listing reader at two levels. Lines runs scan_listing_line over single lines that
 * should scan or fail and compares the captures. The listing tests read whole texts into
 * DayTransits and count the combinations present across all slots.
 */
#include "listing_reader.h"

#include <string>

#include <gtest/gtest.h>

namespace vantelorix {

namespace {

TEST(ListingReaderTest, Lines) {
  // The expected captures and power are checked only for cases marked ok.
  struct Case {
    const char* line;
    bool ok;
    const char* tp;
    const char* asp;
    const char* np;
    float power;
  } cases[] = {
      {"  1: trans   Pluto (Cap) Con natal (Cap) Sun       - app 0:32' - power: 350.00", true,
       "Pluto", "Con", "Sun", 350.0f},
      {" 12: trans Jupiter [Ari] Tri natal (Leo) Midheaven - sep 5:00' - power:  19.29\r\n", true,
       "Jupiter", "Tri", "Midheaven", 19.29f},
      {"1: x Sun y Con z z Mer a b c d power: 7.50", true, "Sun", "Con", "Mer", 7.5f},
      {"1: x Sun y Con z z Mer a b c d power:7.5", true, "Sun", "Con", "Mer", 7.5f},
      {"1: x Sun y Con z z Mer a b c d 7.5", true, "Sun", "Con", "Mer", 7.5f},  // no label
      {"1: x Sun y Con z z Mer a b c power: 7.5", true, "Sun", "Con", "Mer", 7.5f},  // one word fewer
      {"1: x Mercury y Conjunction z z Mercury a b c d power: 2", true, "Mercury", "Conjunction",
       "Mercury", 2.0f},
      {"1: x Sun y Con z z Mer a b c d power: 7,5", true, "Sun", "Con", "Mer", 7.0f},
      {"-3: x Sun y Con z z Mer a b c d power: -0.5", true, "Sun", "Con", "Mer", -0.5f},
      {"1: x Sun y Con z z Mer a b c d power:", false, "", "", "", 0},
      {"1: x Sun y Con z z Mer a b c d power: x", false, "", "", "", 0},
      {"1: x Sun y Con z z Mer a b c d power: 1e39", false, "", "", "", 0},  // not finite
      {"x: x Sun y Con z z Mer a b c d power: 7.5", false, "", "", "", 0},
      {"Transits of Tue Jan  3 2000 0:00 for a chart", false, "", "", "", 0},
      {"", false, "", "", "", 0},
      {"   \t", false, "", "", "", 0},
      {"1: x Sun y Con z z Mer a b c d power: 7.5\0 junk", true, "Sun", "Con", "Mer", 7.5f},
  };
  for (const Case& c : cases) {
    ListingLine line;
    // ASSERT ends the whole test at the first line whose success differs, since the later checks
    // would be meaningless.
    ASSERT_EQ(scan_listing_line(c.line, &line), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(line.transiting, c.tp) << c.line;
    EXPECT_EQ(line.aspect, c.asp) << c.line;
    EXPECT_EQ(line.natal, c.np) << c.line;
    // The power is compared exactly: the scanned float must equal the float literal of the case.
    EXPECT_EQ(line.power, c.power) << c.line;
  }
}

TEST(ListingReaderTest, ListingByCombination) {
  // Only the first three characters of a name count, so "Mercury" and "Mer" name the same row. The
  // heading and the blank line fail to scan, and the fourth line repeats Sun Con Mercury with a
  // higher power.
  const std::string listing =
      "Chart of Somebody\n"
      "\n"
      "  1: trans     Sun (Aqu) Con natal (Cap) Mercury   - app 0:32' - power:   7.50\n"
      "  2: trans     Mer (Aqu) Con natal (Cap) Sun       - app 0:32' - power:   1.00\n"
      "  3: trans    Moon (Aqu) Con natal (Cap) Sun       - app 0:32' - power:   9.00\n"
      "  4: trans     Sun (Aqu) Con natal (Cap) Mercury   - app 0:32' - power:   8.25\n"
      "  5: trans      Su (Aqu) Con natal (Cap) Mars      - app 0:32' - power:   8.25\n"
      "  6: trans     sun (Aqu) Con natal (Cap) Mars      - app 0:32' - power:   8.25\n";
  DayTransits day;
  // This entry is added before the read only to show that read_listing clears the day first.
  day.add(common::Combination{0, 0, 4}.index(), 1.0f);  // cleared by the read
  read_listing(listing, &day);
  const TransitReading& sun_con_mer = day.at(common::Combination{0, 0, 2}.index());
  EXPECT_TRUE(sun_con_mer.present);
  EXPECT_EQ(sun_con_mer.first_power, 7.5f);  // the first line counts for the row
  EXPECT_EQ(sun_con_mer.max_power, 8.25f);
  EXPECT_TRUE(day.at(common::Combination{2, 0, 0}.index()).present);   // Mer Con Sun
  EXPECT_FALSE(day.at(common::Combination{0, 0, 4}.index()).present);  // short and lower-case names
  EXPECT_FALSE(day.at(common::Combination{0, 0, 3}.index()).present);
  int present = 0;
  // The three present combinations are Sun Con Mercury, Mercury Con Sun and Moon Con Sun.
  for (int i = 0; i < common::kCombinationSlots; ++i) present += day.at(i).present;
  // The transiting Moon is kept too, though no selection can ask for it.
  EXPECT_EQ(present, 3);
}

// A day's progressed and solar arc listings fill their own clocks' columns
// beside the transits; only they may name the Moon's and the angles' moving
// places.
TEST(ListingReaderTest, EachClockFillsItsOwnColumns) {
  // "Ascenda" names the Ascendant row, which the transit clock does not accept.
  const std::string transits =
      "  1: trans     Sun (Aqu) Con natal (Cap) Sun       - app 0:32' - power:   7.50\n"
      "  2: trans Ascenda (Aqu) Con natal (Cap) Sun       - app 0:32' - power:   1.00\n";
  // The same text, with a heading and CR LF line ends, is added for two clocks, and each clock
  // fills its own slots.
  const std::string progressions =
      "Transits at: Sun Jan 30, 2000 12:00am (ST Zone GMT)\n"
      "  1: progr     Sun (Aqu) Con natal (Cap) Sun       - app 0:32' - power:   2.00\r\n"
      "  2: progr Ascenda (Leo) Opp natal (Aqu) Sun       - sep 0:10' - power:   1.95\r\n";
  DayTransits day;
  read_listing(transits, &day);
  add_listing(progressions, common::kProgressedClock, &day);
  add_listing(progressions, common::kDirectedClock, &day);
  using common::Combination;
  EXPECT_EQ(day.at(Combination{0, 0, 0}.index()).first_power, 7.5f);
  EXPECT_FALSE(day.at(Combination{10, 0, 0}.index()).present);  // no transiting Ascendant
  for (common::Clock clock : {common::kProgressedClock, common::kDirectedClock}) {
    EXPECT_EQ(day.at(Combination{0, 0, 0, clock}.index()).first_power, 2.0f) << clock;
    // Opp is aspect row 1, and the Ascendant's moving row 10 is kept for these clocks.
    EXPECT_EQ(day.at(Combination{10, 1, 0, clock}.index()).first_power, 1.95f) << clock;
  }
  int present = 0;
  for (int i = 0; i < common::kCombinationSlots; ++i) present += day.at(i).present;
  // The total is one transit (Sun Con Sun) plus two lines for each of the two other clocks.
  EXPECT_EQ(present, 5);
}

}  // namespace

}  // namespace vantelorix
