/*
 * Tests with_controls and draw_below on synthetic lists in which every line is its own person
 * unless copied. They check that a seed is reproducible, how each control mixes its two lines in
 * both modes, and the refusal when too few others remain.
 */
#include "controls.h"

#include <gtest/gtest.h>

#include <set>

namespace vantelorix {
namespace {

// Line i has birth year 1900 + i and longitude 10 + i, so no two lines of one call are one person;
// the other fields cycle.
ChartList people(int count, bool events) {
  ChartList list;
  list.events = events;
  for (int i = 0; i < count; ++i) {
    ChartEntry chart;
    chart.id = "p" + std::to_string(i);
    chart.name = "P" + std::to_string(i);
    chart.place = "Place " + std::to_string(i);
    chart.birth = BirthData{1900 + i, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 0, i % 5 - 2.0,
                            i % 2 == 1, 10.0 + i, 40.0 + i % 20};
    if (events) chart.event = ListDay{2000 + i, 1 + i % 12, 1 + i % 28};
    list.charts.push_back(chart);
  }
  return list;
}

// Throws when no chart has the identifier, failing the test that parses a control's identifier.
const ChartEntry& named(const ChartList& list, const std::string& id) {
  for (const ChartEntry& chart : list.charts) {
    if (chart.id == id) return chart;
  }
  throw std::runtime_error("no chart " + id);
}

TEST(ControlsTest, TheSameSeedGivesTheSameControlsAndAnotherOthers) {
  ChartList subjects = people(20, false);
  auto ids = [](const ChartList& list) {
    std::vector<std::string> result;
    for (const ChartEntry& chart : list.charts) result.push_back(chart.id);
    return result;
  };
  EXPECT_EQ(ids(with_controls(subjects, 3, 12345)), ids(with_controls(subjects, 3, 12345)));
  EXPECT_NE(ids(with_controls(subjects, 3, 12345)), ids(with_controls(subjects, 3, 12346)));
  // The generator's output is fixed by the C++ standard: this is the same
  // draw with every compiler and library.
  std::mt19937_64 generator(26);
  std::vector<uint64_t> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(draw_below(&generator, 1000));
  std::mt19937_64 again(26);
  uint64_t raw = again();
  // With n = 1000 only raw values below 2^64 mod 1000 = 616 are rejected, so the first draw is the
  // raw value mod 1000 unless the raw value falls there.
  EXPECT_EQ(draws[0], raw % 1000);
}

TEST(ControlsTest, EachControlCombinesItsTwoSubjectsAndNeverOneWithItself) {
  for (bool events : {false, true}) {
    ChartList subjects = people(8, events);
    // A second line of one person, as for a second event.
    ChartEntry again = subjects.charts[0];
    again.id = "p0-b";
    if (events) again.event = ListDay{2020, 2, 2};
    // Nine lines, p0 and p0-b being one person.
    subjects.charts.push_back(again);
    // Seven is the most p0 and p0-b allow (nine readable lines less their two); every other line
    // has eight.
    ChartList list = with_controls(subjects, 7, 99);
    // Each of the nine lines is followed by seven controls: 9 + 9 × 7 = 72 = 9 × 8.
    ASSERT_EQ(list.charts.size(), 9u * 8u) << events;
    std::set<std::string> ids;
    for (size_t i = 0; i < list.charts.size(); ++i) {
      const ChartEntry& chart = list.charts[i];
      // Unique identifiers show that no subject drew one index twice; p1~p0 and p1~p0-b still
      // differ.
      EXPECT_TRUE(ids.insert(chart.id).second) << chart.id;
      if (!chart.control) continue;
      size_t tilde = chart.id.find('~');
      ASSERT_NE(tilde, std::string::npos) << chart.id;
      const ChartEntry& subject = named(subjects, chart.id.substr(0, tilde));
      const ChartEntry& other = named(subjects, chart.id.substr(tilde + 1));
      EXPECT_NE(subject.id, other.id);
      // Year and longitude together tell the people of this list apart.
      EXPECT_FALSE(subject.birth.longitude == other.birth.longitude &&
                   subject.birth.year == other.birth.year)
          << chart.id << ": the same person";
      EXPECT_EQ(chart.birth.year, subject.birth.year) << chart.id;
      EXPECT_EQ(chart.birth.month, subject.birth.month) << chart.id;
      EXPECT_EQ(chart.birth.day, subject.birth.day) << chart.id;
      // Time, zone, daylight saving and coordinates are the subject's in an event study, the
      // other's otherwise.
      const BirthData& timed = events ? subject.birth : other.birth;
      EXPECT_EQ(chart.birth.hour, timed.hour) << chart.id;
      EXPECT_EQ(chart.birth.minute, timed.minute) << chart.id;
      EXPECT_EQ(chart.birth.zone_east, timed.zone_east) << chart.id;
      EXPECT_EQ(chart.birth.daylight_saving, timed.daylight_saving) << chart.id;
      EXPECT_EQ(chart.birth.longitude, timed.longitude) << chart.id;
      EXPECT_EQ(chart.birth.latitude, timed.latitude) << chart.id;
      EXPECT_EQ(chart.place, events ? subject.place : other.place) << chart.id;
      if (events) {
        ASSERT_TRUE(chart.event) << chart.id;
        EXPECT_EQ(chart.event->year, other.event->year) << chart.id;
        EXPECT_EQ(chart.event->day, other.event->day) << chart.id;
      }
    }
  }
}

TEST(ControlsTest, TooFewOtherPeopleIsRefusedAndUnreadableLinesAreLeftOut) {
  ChartList subjects = people(4, false);
  subjects.charts[3].error = "date 'x' does not exist";
  // The error leaves three readable lines, so each has two others and three controls cannot be
  // drawn.
  EXPECT_THROW(with_controls(subjects, 3, 1), BatchError);
  ChartList list = with_controls(subjects, 2, 1);
  // Three subjects with two controls each, plus p3 copied without controls.
  ASSERT_EQ(list.charts.size(), 3u * 3u + 1u);
  for (const ChartEntry& chart : list.charts) {
    EXPECT_EQ(chart.id.find("p3~"), std::string::npos) << chart.id;
    EXPECT_EQ(chart.id.find("~p3"), std::string::npos) << chart.id;
  }
}

}  // namespace
}  // namespace vantelorix
