/*
 * Tests the run pool on a fake runner and a fake file system. They cover slot listing names,
 * date-order hand-over on one, two and eight slots, several runs a day, a day that leaves no
 * listing, a day that cannot start, and waiting for runs still going when the caller stops. The
 * fake engine records each start and writes the day of month, or day and run, as its listing. The
 * order of events therefore shows when runs start relative to hand-overs.
 */
#include "run_pool.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes.h"

namespace vantelorix {

namespace {

TEST(RunPoolTest, SlotListingPaths) {
  // The cases cover a name without an extension, a dot in a folder name, a leading dot and several
  // dots, where only the last dot of the name counts; the Windows cases add backslashes and
  // non-ASCII bytes.
  struct Case {
    const char* listing;
    unsigned slot;
    const char* path;
  } cases[] = {
      {"out.txt", 1, "out-1.txt"},
      {"work/out.txt", 12, "work/out-12.txt"},
      {"out", 2, "out-2"},
      {"work.d/out", 2, "work.d/out-2"},
      {".out", 3, ".out-3"},
      {"a.b.txt", 2, "a.b-2.txt"},
#ifdef _WIN32
      {"C:\\work.d\\out", 2, "C:\\work.d\\out-2"},
      {"C:\\work\\Liste M\xC3\xA4rz.txt", 3, "C:\\work\\Liste M\xC3\xA4rz-3.txt"},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(slot_listing_path(c.listing, c.slot), c.path) << c.listing;
}

// A pool over 1.1.2001 to 5.1.2001 (four days) on the fakes; the fake engine
// writes the day of month as the listing.
struct FakePool {
  FakeFileSystem fs;
  FakeCommandRunner runner;
  std::vector<std::string> events;  // starts and hand-overs, in order

  FakePool() {
    // argv is the command built in run: argv[1] is the day of month and argv[2] the listing path.
    runner.program = [this](const std::vector<std::string>& argv) {
      events.push_back("start " + argv[1] + " -> " + argv[2]);
      fs.files[argv[2]] = argv[1];
    };
  }
  // Runs the pool; `stop_after` days are taken before the caller gives up.
  void run(unsigned slots, size_t stop_after = 99) {
    RunPool pool(&runner, &fs, CalendarWalk{Date{1, 1, 2001}, Date{5, 1, 2001}, 1}, slots,
                 "out.txt", [](const Date& date, const std::string& listing) {
                   return std::vector<std::string>{"engine", std::to_string(date.day), listing};
                 });
    FinishedDay day;
    while (pool.next(&day)) {
      std::string what = day.start_error.empty() ? (day.has_listing ? day.listing : "no listing")
                                                 : "failed: " + day.start_error;
      events.push_back("day " + std::to_string(day.date.day) + ": " + what);
      // With the default of 99, all four days are taken; a smaller limit breaks out and leaves
      // runs still going to the pool's destructor.
      if (--stop_after == 0) break;
    }
  }
};

// With two slots, days 1 and 2 start together; handing over day 1 frees slot 1, and the next call
// starts day 3 there before it hands over day 2.
TEST(RunPoolTest, ListingsComeBackInDateOrder) {
  struct Case {
    unsigned slots;
    std::vector<std::string> events;
  } cases[] = {
      {1,
       {"start 1 -> out.txt", "day 1: 1", "start 2 -> out.txt", "day 2: 2", "start 3 -> out.txt",
        "day 3: 3", "start 4 -> out.txt", "day 4: 4"}},
      {2,
       {"start 1 -> out-1.txt", "start 2 -> out-2.txt", "day 1: 1", "start 3 -> out-1.txt",
        "day 2: 2", "start 4 -> out-2.txt", "day 3: 3", "day 4: 4"}},
      {8,
       {"start 1 -> out-1.txt", "start 2 -> out-2.txt", "start 3 -> out-3.txt",
        "start 4 -> out-4.txt", "day 1: 1", "day 2: 2", "day 3: 3", "day 4: 4"}},
  };
  for (const Case& c : cases) {
    FakePool pool;
    pool.run(c.slots);
    EXPECT_EQ(pool.events, c.events) << c.slots;
    // Every started run is waited for exactly once, whatever the slot count.
    EXPECT_EQ(pool.runner.waits, 4) << c.slots;
  }
}

// A day's runs (one per clock) go in turn, each handed over before the next
// day's, on any number of slots; the runner is told of each day before its
// first run.
TEST(RunPoolTest, SeveralRunsADay) {
  for (unsigned slots : {1u, 3u}) {
    FakePool pool;
    std::vector<std::string> handed;
    RunPool runs(&pool.runner, &pool.fs, CalendarWalk{Date{1, 1, 2001}, Date{3, 1, 2001}, 1},
                 slots, "out.txt", 2,
                 [](const Date& date, unsigned run, const std::string& listing) {
                   return std::vector<std::string>{
                       "engine", std::to_string(date.day) + "/" + std::to_string(run), listing};
                 });
    FinishedDay day;
    while (runs.next(&day)) {
      handed.push_back(std::to_string(day.date.day) + " " + std::to_string(day.run) + ": " +
                       day.listing);
    }
    EXPECT_EQ(handed, (std::vector<std::string>{"1 0: 1/0", "1 1: 1/1", "2 0: 2/0", "2 1: 2/1"}))
        << slots;
    // With two runs a day, the two days begin at the first and the third start.
    EXPECT_EQ(pool.runner.day_starts, (std::vector<int>{0, 2})) << slots;
  }
}

TEST(RunPoolTest, NoListingIsNeverAnOlderOne) {
  FakePool pool;
  pool.runner.program = [&](const std::vector<std::string>& argv) {
    // Day 2's engine writes nothing, and the pool has removed out.txt before starting it, so day 2
    // reads as no listing rather than as day 1's.
    if (argv[1] != "2") pool.fs.files[argv[2]] = argv[1];
  };
  pool.run(1);
  EXPECT_EQ(pool.events,
            (std::vector<std::string>{"day 1: 1", "day 2: no listing", "day 3: 3", "day 4: 4"}));
}

TEST(RunPoolTest, DayThatCannotStartComesInItsTurn) {
  for (unsigned slots : {1u, 3u}) {
    FakePool pool;
    // With one slot or three, day 3's start fails, day 4 is never tried, and only the two
    // successful starts leave a command line.
    pool.runner.fail_start_from = 3;  // the third start fails
    pool.run(slots);
    std::vector<std::string> days;
    for (const std::string& e : pool.events) {
      if (e.rfind("day", 0) == 0) days.push_back(e);
    }
    EXPECT_EQ(days, (std::vector<std::string>{"day 1: 1", "day 2: 2",
                                              "day 3: failed: No such file or directory"}))
        << slots;
    EXPECT_EQ(pool.runner.command_lines.size(), 2u) << slots;  // day 4 never starts
    // Only two waits, because the failed day has no job.
    EXPECT_EQ(pool.runner.waits, 2) << slots;
  }
}

TEST(RunPoolTest, RunsUnderWayAreWaitedForWhenTheCallerStops) {
  FakePool pool;
  // The first call starts days 1 to 3 on three slots and waits for day 1; destroying the pool then
  // waits for days 2 and 3, giving three waits.
  pool.run(3, 1);  // the caller stops after the first day
  EXPECT_EQ(pool.runner.command_lines.size(), 3u);
  EXPECT_EQ(pool.runner.waits, 3);
}

}  // namespace

}  // namespace vantelorix
