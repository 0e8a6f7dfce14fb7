/*
 * Checks that the entries taken straight from an engine run match, line for line, what
 * read_listing_entry() reads from that run's formatted text. It also checks that add_entries() and
 * add_listing() then build the same combinations for every clock. Each run is computed in memory
 * from the small files in kFiles. The run counts every line and every two-word object name seen,
 * so the test fails if the cases barely exercise anything.
 */
#include "computed_listing.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_lines.h"

namespace vantelorix {
namespace {

using transit_engine::ComputedRun;
using transit_engine::EngineContext;
using transit_engine::SwitchFiles;

// The files the engine may open, served from memory; any other path is reported as not found.
const std::map<std::string, std::string> kFiles = {
    {"chart.dat", "@0102\n/qb Mar 14 1988 7:45am ST -1:00 16E22 48N12\n"
                  "/zi \"Mira Example\" \"Lindenau\"\n"},
    {"settings.dat", "@0102\n-A 5\n-Ao 1 7\n-Ao 2 7\n-Ao 3 7\n-Ao 4 6\n-Ao 5 5\n"},
    {"wide.dat", "@0102\n-A 11\n-Ao 1 12\n-Ao 3 12\n-YAo 1 5 9 9 9 9 9\n"},
};

// Keeps only the lines whose three rows are all named, the same rule computed_listing_entries()
// applies to its own lines.
std::vector<ListingEntry> entries_of_text(const std::string& text) {
  std::vector<ListingEntry> entries;
  common::TextLines lines(text);
  common::TextLine line;
  ListingEntry entry;
  while (lines.next(&line)) {
    if (read_listing_entry(line.text, &entry) && entry.moving_row != -1 &&
        entry.aspect_row != -1 && entry.natal_row != -1)
      entries.push_back(entry);
  }
  return entries;
}

// What the day holds after both ways of reading, for every clock.
void expect_same_day(const std::string& text, const std::vector<ListingEntry>& entries,
                     const std::string& what) {
  for (common::Clock clock :
       {common::kTransitClock, common::kProgressedClock, common::kDirectedClock}) {
    // Both days start empty, so any difference comes only from the two ways of reading.
    DayTransits from_text, from_entries;
    from_text.clear();
    from_entries.clear();
    add_listing(text, clock, &from_text);
    add_entries(entries, clock, &from_entries);
    for (int i = 0; i < common::kCombinationSlots; ++i) {
      const TransitReading& a = from_text.at(i);
      const TransitReading& b = from_entries.at(i);
      ASSERT_EQ(a.present, b.present) << what << "combination " << i;
      ASSERT_EQ(a.first_power, b.first_power) << what << "combination " << i;
      ASSERT_EQ(a.max_power, b.max_power) << what << "combination " << i;
    }
  }
}

// The entries taken from the transits found are the lines the reader reads
// from the listing's text, for every clock, with objects whose names are two
// words (read from their text) and with the listing's rounding of powers.
TEST(ComputedListingTest, EntriesAreTheLinesOfTheText) {
  EngineContext context(
      SwitchFiles{[](const std::string& path) -> std::optional<std::string> {
                    auto found = kFiles.find(path);
                    if (found == kFiles.end()) return std::nullopt;
                    return found->second;
                  },
                  ""},
      {});
  // A second -R list added to the arguments; it includes objects whose listed names are two words,
  // which forces the read-from-text branch.
  const std::vector<std::string> many = {"-R0", "Sun", "Moo", "Nod", "Sou", "Lil", "For", "Ver",
                                         "Eas", "Asc", "Mid", "Chi", "Mer", "Ven",
                                         "-RT0", "Sun", "Nod", "Sou", "Lil", "For", "Ver", "Eas",
                                         "Chi", "Mar", "Ura", "Plu"};
  // One transit run and three progressed runs that differ in their first argument.
  const std::vector<std::vector<std::string>> clocks = {
      {"-T"}, {"_p", "-Tp"}, {"_p0", "-Tp"}, {"_p1", "-Tp"}};
  int lines = 0, two_word_lines = 0;
  // 2 settings files, with and without the longer list, 4 argument sets and 40 days give 640 runs.
  for (const char* settings : {"settings.dat", "wide.dat"}) {
    for (bool all : {false, true}) {
      for (const std::vector<std::string>& clock : clocks) {
        for (int day = 0; day < 40; ++day) {
          std::vector<std::string> args = {"-i", settings, "-i", "chart.dat"};
          args.insert(args.end(), clock.begin(), clock.end());
          // The day of month stays in 1..28, so every date exists; day 39, for example, gives
          // month 4, day 1 + 273 % 28 = 22, year 2144.
          int month = 1 + day % 12, year = 2027 + day * 3;
          for (int value : {month, 1 + (day * 7) % 28, year}) args.push_back(std::to_string(value));
          args.push_back("-R");
          if (all) args.insert(args.end(), many.begin(), many.end());
          std::string what;
          for (const std::string& arg : args) what += arg + " ";
          ComputedRun run;
          transit_engine::EngineResult result = transit_engine::compute_run(args, context, &run);
          ASSERT_EQ(result.exit_code, 0) << what << result.error;
          std::string text = transit_engine::format_run(run);
          std::vector<ListingEntry> expected = entries_of_text(text);
          std::vector<ListingEntry> got;
          computed_listing_entries(run, &got);
          ASSERT_EQ(got.size(), expected.size()) << what << "\n" << text;
          for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].moving_row, expected[i].moving_row) << what << "line " << i;
            EXPECT_EQ(got[i].aspect_row, expected[i].aspect_row) << what << "line " << i;
            EXPECT_EQ(got[i].natal_row, expected[i].natal_row) << what << "line " << i;
            EXPECT_EQ(got[i].power, expected[i].power) << what << "line " << i;
          }
          expect_same_day(text, got, what);
          lines += static_cast<int>(got.size());
          // Counts the cut names and the full ones; a full "North Node" also contains "North N"
          // and so counts twice, which only raises the total.
          for (const char* name : {"North N", "South N", "East Po", "North Node", "East Point"}) {
            for (size_t at = text.find(name); at != std::string::npos;
                 at = text.find(name, at + 1))
              ++two_word_lines;
          }
        }
      }
    }
  }
  // Both floors make sure the loops really covered many lines and many two-word names rather than
  // passing on empty listings.
  EXPECT_GT(lines, 1000);
  EXPECT_GT(two_word_lines, 100);
}

}  // namespace
}  // namespace vantelorix
