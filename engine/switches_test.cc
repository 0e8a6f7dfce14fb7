/*
 * Checks apply_switch_line one line at a time against a table of rows, each pairing the words of a
 * command line with a test on the request they leave. Each row starts from a fresh request holding
 * installed_settings(), with a file cache whose reader finds no file. A thrown EngineError is
 * reported as a failure carrying the row's words and message, so the loop still tries every later
 * row.
 */
#include "switches.h"

#include <functional>

#include <gtest/gtest.h>

namespace transit_engine {
namespace {

// The reader handed to each SwitchFileCache: it gives no text for any name, so no switch file can
// be read.
std::optional<std::string> no_files(const std::string&) { return std::nullopt; }

// One row per switch: the words, and what they leave in the request that
// starts as Astrolog is installed.
struct SwitchCase {
  // All the words of one row, applied as a single line, the way the command line is.
  SwitchLine words;
  // True when the words left the setting they are meant to change.
  std::function<bool(const RunRequest&)> holds;
};

// Several rows assert a toggle: "-R" alone leaves natal index 11 shown, while "-R", "-R" leaves it
// hidden, so applying a switch twice must undo it.
const SwitchCase kCases[] = {
    {{"-R"}, [](const RunRequest& r) {
       return !r.settings.objects.natal_hidden[11] && !r.settings.objects.natal_hidden[21] &&
              !r.settings.objects.natal_hidden[16] && r.settings.objects.natal_hidden[22] == false;
     }},
    {{"-R", "-R"}, [](const RunRequest& r) { return r.settings.objects.natal_hidden[11]; }},
    {{"=R", "Moo", "Asc"}, [](const RunRequest& r) {
       return r.settings.objects.natal_hidden[2] && r.settings.objects.natal_hidden[22];
     }},
    {{"-R0", "Sun", "10"}, [](const RunRequest& r) {
       return !r.settings.objects.natal_hidden[1] && !r.settings.objects.natal_hidden[10] &&
              r.settings.objects.natal_hidden[2];
     }},
    {{"-R1"}, [](const RunRequest& r) { return !r.settings.objects.natal_hidden[100]; }},
    {{"-RT", "Moo"}, [](const RunRequest& r) { return !r.settings.objects.transit_hidden[2]; }},
    {{"-RT0", "Plu"}, [](const RunRequest& r) {
       return r.settings.objects.transit_hidden[1] && !r.settings.objects.transit_hidden[10];
     }},
    // Astrolog also takes "Nod" and "Node" for the North Node.
    {{"-R0", "Sun", "Nod"}, [](const RunRequest& r) {
       return !r.settings.objects.natal_hidden[16] && r.settings.objects.natal_hidden[2];
     }},
    {{"-RT", "Nod"}, [](const RunRequest& r) { return r.settings.objects.transit_hidden[16]; }},
    {{"-R", "node"}, [](const RunRequest& r) { return r.settings.objects.natal_hidden[16]; }},
    {{"-Tp", "3", "7", "2027"}, [](const RunRequest& r) {
       // One -Tp sets the progressed flag, the transit listing and the day, here 7.
       return r.progressed && r.transit_listing && r.transit->date.day == 7;
     }},
    {{"-Ttp", "3", "7", "2027", "6:00", "=T", "3", "8", "2027"}, [](const RunRequest& r) {
       // The later =T replaces the day with 8, and progressed is expected to be false afterwards.
       return !r.progressed && r.transit_listing && r.transit->date.day == 8;
     }},
    {{"_p0"}, [](const RunRequest& r) {
       // _p0 changes only the progression kind and must not create a transit moment.
       return r.settings.progression.kind == ProgressionKind::kSolarArc && !r.transit;
     }},
    {{"_p0", "_p"}, [](const RunRequest& r) {
       return r.settings.progression.kind == ProgressionKind::kSecondary;
     }},
    {{":p1", "1", "1", "2000"}, [](const RunRequest& r) {
       return r.settings.progression.kind == ProgressionKind::kSolarArcCusps;
     }},
    {{"-pd", "-5", ":pC", "27.3"}, [](const RunRequest& r) {
       // Both values are compared with ==, so parsing "27.3" must give the same double as the
       // literal.
       return r.settings.progression.rate == -5 && r.settings.progression.cusp_factor == 27.3;
     }},
    {{"-YR", "1", "3", "1", "0", "1"}, [](const RunRequest& r) {
       // Range 1 to 3 with flags 1, 0, 1: object 1 hidden, 2 shown, 3 hidden.
       return r.settings.objects.natal_hidden[1] && !r.settings.objects.natal_hidden[2] &&
              r.settings.objects.natal_hidden[3];
     }},
    {{"-YRT", "2", "2", "0"}, [](const RunRequest& r) { return !r.settings.objects.transit_hidden[2]; }},
    {{"-RA", "Sex"}, [](const RunRequest& r) { return r.settings.aspects.hidden[5]; }},
    {{"-A", "8"}, [](const RunRequest& r) {
       // -A 8 makes aspect 8 the last one shown, so aspect 9 is hidden.
       return r.settings.aspects.count == 8 && !r.settings.aspects.hidden[8] && r.settings.aspects.hidden[9];
     }},
    {{"-Ao", "Tri", "3.5"}, [](const RunRequest& r) { return r.settings.aspects.orb[4] == 3.5; }},
    {{"A", "3"}, [](const RunRequest& r) { return r.settings.aspects.count == 3; }},
    {{"-YAo", "1", "2", "9", "8"}, [](const RunRequest& r) {
       return r.settings.aspects.orb[1] == 9 && r.settings.aspects.orb[2] == 8;
     }},
    {{"-Am", "Sun", "4"}, [](const RunRequest& r) { return r.settings.objects.max_orb[1] == 4; }},
    {{"-YAm", "16", "17", "3", "4"}, [](const RunRequest& r) {
       return r.settings.objects.max_orb[16] == 3 && r.settings.objects.max_orb[17] == 4;
     }},
    {{"-Ad", "Mar", "2"}, [](const RunRequest& r) { return r.settings.objects.orb_addition[5] == 2; }},
    {{"-YAd", "0", "1", "0", "0"}, [](const RunRequest& r) {
       return r.settings.objects.orb_addition[0] == 0 && r.settings.objects.orb_addition[1] == 0;
     }},
    {{"-Yj", "8", "10", "10", "10", "10"}, [](const RunRequest& r) {
       return r.settings.objects.natal_weight[8] == 10 && r.settings.objects.natal_weight[10] == 10;
     }},
    {{"-YjT", "2", "2", "7"}, [](const RunRequest& r) { return r.settings.objects.transit_weight[2] == 7; }},
    {{"-YjA", "1", "1", "0.9"}, [](const RunRequest& r) { return r.settings.aspects.weight[1] == 0.9; }},
    {{"_YC"}, [](const RunRequest& r) { return !r.settings.smart_cusps; }},
    {{"=Yn"}, [](const RunRequest& r) { return r.settings.true_nodes; }},
    {{"-YP", "1"}, [](const RunRequest& r) { return !r.settings.fortune_checks_night; }},
    {{":gs", "1"}, [](const RunRequest& r) { return r.settings.orb_word == OrbWord::kApproach; }},
    {{"-ga", "-g"}, [](const RunRequest& r) {
       return r.settings.orb_word == OrbWord::kApproach && !r.aspect_grid;
     }},
    {{"-z", "5E"}, [](const RunRequest& r) { return r.settings.default_zone == -5; }},
    {{"-qa", "1", "2", "1990", "12:00", "5", "0", "0", "-z", "-1"}, [](const RunRequest& r) {
       // A -z read after -qa is expected to change both the natal zone and the default zone.
       return r.natal->zone == -1 && r.settings.default_zone == -1;
     }},
    {{"-qb", "1", "2", "1990", "12:00", "1", "5", "0", "0", "-z0", "0", "-zl", "2E21", "48N52"},
     [](const RunRequest& r) {
       // The bounds accept 2E21 only as a negative longitude near -2.35, and 48N52 as a latitude
       // near 48.87.
       return r.natal->dst == 0 && r.natal->longitude < -2.3 && r.natal->latitude > 48.8;
     }},
    {{"-z", "-5", "-T", "Feb", "3", "2027", "-z", "3"}, [](const RunRequest& r) {
       // The zone in force when -T is read stays with the transit (-5); the later -z 3 does not
       // reach it.
       return r.transit->zone == -5 && r.transit->date.month == 2 && r.transit_listing;
     }},
    {{"-Tt", "2", "29", "2000", "6:00"}, [](const RunRequest& r) {
       // 29 February 2000 must be accepted, since 2000 is a leap year.
       return r.transit->date.month == 2 && r.transit->date.day == 29 && r.transit->time == 6;
     }},
    {{"-zi", "Name", "Place", "-os", "out.txt"}, [](const RunRequest& r) {
       return r.name == "Name" && r.place == "Place" && r.output_path == "out.txt";
     }},
    {{":d", "48", ":I", "80", "_k", "-YQ", "0", "-YkC", "Red", "Yel", "Gre", "Blu", ";", "-O"},
     [](const RunRequest& r) { return r.settings.aspects.count == 5; }},
};

TEST(ApplySwitchLine, EachSwitchChangesItsSetting) {
  for (const SwitchCase& c : kCases) {
    RunRequest request;
    request.settings = installed_settings();
    std::string joined;
    // The joined words label any failure message for this row.
    for (const std::string& word : c.words) joined += word + " ";
    try {
      // A new cache for each row, so nothing read by one row carries into the next.
      SwitchFileCache files(SwitchFiles{no_files, ""});
      apply_switch_line(c.words, "", files, &request);
      EXPECT_TRUE(c.holds(request)) << joined;
    } catch (const EngineError& error) {
      ADD_FAILURE() << joined << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace transit_engine
