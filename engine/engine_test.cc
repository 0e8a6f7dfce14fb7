/*
 * Checks run_engine against pasted reference listings and against fresh contexts. Switch files
 * come from an in-memory map, so each test fixes the exact text it reads. Table tests compare
 * whole listings, headings or error fragments. The kept-context tests run the same arguments
 * through one long-lived EngineContext and through a new context per run, and require equal
 * results while files change, days advance and different runs interleave.
 */
#include "engine.h"

#include <map>

#include <gtest/gtest.h>

namespace transit_engine {
namespace {

// Real Astrolog 7.80 output, pasted: the worked example run as
//   astrolog -q 7 29 1991 18:23 -zl -73.9857 40.7484 -z -5 -T 2 20 2026
const char* const kWorkedExample = R"TXT(Astrolog 7.80 chart for Mon Jul 29, 1991  6:23pm (ST Zone 5E)  73:59E 40:44N

Transits at: Fri Feb 20, 2026 12:00am (ST Zone 5E)
  1: trans   Pluto (Aqu) Opp natal (Leo) Sun        - neg 1:39' - power: 237.62
  2: trans   Pluto (Aqu) Con natal [Aqu] Saturn     - pos 0:57' - power: 107.95
  3: trans Neptune (Ari) Tri natal (Leo) Sun        - pos 5:12' - power: 70.48
  4: trans Jupiter [Can] Opp natal (Cap) Ascendant  - neg 3:43' - power: 56.05
  5: trans  Saturn (Ari) Tri natal (Leo) Sun        - pos 5:17' - power: 53.38
  6: trans Jupiter [Can] Tri natal (Sco) Midheaven  - neg 1:48' - power: 50.12
  7: trans Jupiter [Can] Opp natal [Cap] Neptune    - neg 0:52' - power: 41.95
  8: trans Neptune (Ari) Sex natal [Aqu] Saturn     - neg 2:35' - power: 38.28
  9: trans North N [Pis] Opp natal (Vir) Mars       - neg 0:51' - power: 34.21
 10: trans    Mars (Aqu) Opp natal (Leo) Jupiter    - neg 1:11' - power: 33.17
 11: trans North N [Pis] Con natal (Pis) Moon       - pos 2:28' - power: 33.13
 12: trans  Saturn (Ari) Sex natal [Aqu] Saturn     - neg 2:40' - power: 29.13
 13: trans Jupiter [Can] Tri natal (Sco) Pluto      - pos 1:52' - power: 26.40
 14: trans  Uranus (Tau) Squ natal (Vir) Mercury    - pos 4:48' - power: 24.99
 15: trans   Venus (Pis) Con natal (Pis) Moon       - pos 4:39' - power: 23.53
 16: trans Mercury (Pis) Sex natal (Cap) Ascendant  - neg 0:12' - power: 23.19
 17: trans     Sun (Pis) Con natal (Pis) Moon       - pos 5:55' - power: 21.36
 18: trans     Sun (Pis) Opp natal (Vir) Mercury    - neg 1:14' - power: 16.90
 19: trans Jupiter [Can] Opp natal [Cap] Uranus     - neg 4:50' - power: 14.77
 20: trans    Mars (Aqu) Squ natal (Sco) Pluto      - pos 3:55' - power: 14.06
 21: trans   Venus (Pis) Tri natal (Sco) Midheaven  - neg 2:10' - power: 13.96
 22: trans North N [Pis] Sex natal [Cap] Uranus     - neg 1:18' - power: 12.31
 23: trans  Uranus (Tau) Tri natal [Aqu] Saturn     - neg 5:45' - power: 10.71
 24: trans   Venus (Pis) Opp natal (Vir) Mars       - neg 3:02' - power: 10.18
 25: trans   Venus (Pis) Sex natal [Cap] Uranus     - pos 0:52' - power:  9.24
 26: trans Mercury (Pis) Tri natal (Sco) Pluto      - pos 1:39' - power:  7.32
 27: trans   Venus (Pis) Opp natal (Vir) Venus      - neg 4:33' - power:  6.30
 28: trans   Venus (Pis) Sex natal [Cap] Neptune    - neg 3:05' - power:  5.23
 29: trans     Sun (Pis) Opp natal (Vir) Venus      - neg 6:01' - power:  4.93
 30: trans Mercury (Pis) Tri natal (Sco) Midheaven  - pos 5:19' - power:  4.29
 31: trans Mercury (Pis) Sex natal [Cap] Neptune    - pos 4:24' - power:  2.54
 32: trans Mercury (Pis) Sex natal [Cap] North Node - pos 1:11' - power:  2.44
 33: trans   Venus (Pis) Tri natal (Sco) Pluto      - neg 5:50' - power:  1.78
 34: trans     Sun (Pis) Opp natal (Vir) Mars       - neg 7:32' - power:  1.16

Sum power: 1043.07 - Average power: 30.68
Con:  4   Opp: 11   Squ:  2   Tri:  9   Sex:  8
Sun:  7   Moo:  3   Mer:  7   Ven:  9   Mar:  5   Jup:  6   Sat:  6   Ura:  5
Nep:  5   Plu:  6   Nor:  4   Asc:  2   Mid:  3
)TXT";

// The demo chart with the demo's earlier settings (no -z: transits at 0:00
// 8 W), as Vantelorix runs it, lines not cut (_Y8):
//   astrolog -i chart.dat -i settings.dat -T 3 7 2027 -R _Y8
const char* const kDemoListing = R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 8W)
  1: trans  Uranus (Gem) Tri natal (Aqu) Moon       - pos 1:00' - power: 128.30
  2: trans   Pluto (Aqu) Squ natal (Tau) Ascendant  - pos 2:32' - power: 127.31
  3: trans   Pluto (Aqu) Con natal (Aqu) Moon       - pos 5:20' - power: 103.90
  4: trans Neptune (Ari) Sex natal (Aqu) Moon       - pos 2:26' - power: 100.18
  5: trans Neptune (Ari) Squ natal (Cap) Saturn     - pos 1:30' - power: 70.68
  6: trans  Saturn (Ari) Squ natal (Cap) Mars       - neg 0:15' - power: 67.34
  7: trans   Pluto (Aqu) Squ natal (Tau) Venus      - pos 2:22' - power: 66.04
  8: trans   Pluto (Aqu) Con natal (Aqu) Pallas     - pos 1:25' - power: 49.73
  9: trans Neptune (Ari) Squ natal (Cap) Uranus     - pos 2:34' - power: 45.49
 10: trans  Saturn (Ari) Squ natal (Cap) Midheaven  - neg 4:24' - power: 38.95
 11: trans   Venus (Aqu) Squ natal (Tau) Ascendant  - pos 1:39' - power: 27.47
 12: trans    Mars [Leo] Opp natal (Aqu) Mercury    - neg 2:19' - power: 26.74
 13: trans   Pluto (Aqu) Squ natal (Tau) Jupiter    - neg 5:08' - power: 26.63
 14: trans  Uranus (Gem) Squ natal (Aqu) Mercury    - pos 4:42' - power: 26.27
 15: trans  Saturn (Ari) Squ natal (Cap) Neptune    - pos 3:49' - power: 25.37
 16: trans Neptune (Ari) Sex natal (Aqu) Pallas     - neg 1:28' - power: 23.82
 17: trans  Saturn (Ari) Opp natal (Lib) Vertex     - neg 1:40' - power: 21.33
 18: trans  Uranus (Gem) Squ natal (Aqu) Ceres      - pos 3:58' - power: 17.32
 19: trans     Sun (Pis) Sex natal (Cap) Midheaven  - neg 1:41' - power: 16.17
 20: trans  Uranus (Gem) Tri natal (Aqu) Pallas     - neg 2:53' - power: 15.52
 21: trans   Venus (Aqu) Squ natal (Tau) Venus      - pos 1:29' - power: 14.16
 22: trans Jupiter [Leo] Tri natal (Ari) Juno       - neg 2:13' - power: 14.16
 23: trans     Sun (Pis) Con natal (Pis) Sun        - pos 7:23' - power: 13.41 R
 24: trans   Venus (Aqu) Con natal (Aqu) Moon       - pos 6:13' - power: 12.48
 25: trans    Mars [Leo] Sex natal (Gem) Chiron     - pos 1:42' - power: 11.83
 26: trans    Mars [Leo] Opp natal (Aqu) Ceres      - neg 3:03' - power: 11.28
 27: trans   Pluto (Aqu) Squ natal [Sco] Pluto      - neg 6:01' - power: 11.17
 28: trans     Sun (Pis) Con natal (Pis) Fortune    - pos 0:34' - power:  9.29
 29: trans     Sun (Pis) Sex natal (Cap) Mars       - pos 2:26' - power:  8.88
 30: trans   Venus (Aqu) Con natal (Aqu) Pallas     - pos 2:18' - power:  7.53
 31: trans    Mars [Leo] Tri natal (Ari) Juno       - pos 3:42' - power:  5.73
 32: trans Mercury (Aqu) Sex natal (Ari) Juno       - neg 0:23' - power:  5.53
 33: trans Mercury (Aqu) Tri natal (Gem) Chiron     - pos 1:36' - power:  5.27
 34: trans Jupiter [Leo] Sex natal (Lib) Vertex     - neg 3:34' - power:  5.14
 35: trans     Sun (Pis) Tri natal [Sco] Pluto      - pos 4:10' - power:  4.85
 36: trans Neptune (Ari) Squ natal (Cap) Neptune    - neg 6:33' - power:  4.63
 37: trans Jupiter [Leo] Sex natal (Gem) Chiron     - neg 4:13' - power:  4.21
 38: trans Mercury (Aqu) Sex natal (Ari) East Point - neg 0:19' - power:  4.04
 39: trans Mercury (Aqu) Con natal (Aqu) Mercury    - pos 5:38' - power:  3.89 R
 40: trans   Venus (Aqu) Squ natal [Sco] Pluto      - neg 5:08' - power:  3.83
 41: trans    Mars [Leo] Con natal (Leo) Lilith     - pos 1:41' - power:  3.04
 42: trans   Venus (Aqu) Squ natal (Tau) Jupiter    - neg 6:01' - power:  2.52
 43: trans Jupiter [Leo] Squ natal [Sco] Pluto      - neg 6:41' - power:  2.09
 44: trans     Sun (Pis) Squ natal (Gem) Chiron     - pos 6:44' - power:  1.88
 45: trans Mercury (Aqu) Opp natal (Leo) Lilith     - neg 1:37' - power:  1.21
 46: trans Mercury (Aqu) Con natal (Aqu) Ceres      - pos 6:22' - power:  0.90
 47: trans    Mars [Leo] Tri natal (Cap) Uranus     - pos 5:52' - power:  0.52
 48: trans     Sun (Pis) Tri natal (Can) Vesta      - pos 6:58' - power:  0.03

Sum power: 1198.06 - Average power: 24.96
Con:  9   Opp:  4   Squ: 18   Tri:  8   Sex:  9
Sun:  8   Moo:  4   Mer:  9   Ven:  8   Mar:  8   Jup:  6   Sat:  5   Ura:  6
Nep:  7   Plu: 10   Chi:  4   Cer:  3   Pal:  4   Jun:  3   Ves:  1   Nor:  0
Sou:  0   Lil:  2   For:  1   Ver:  2   Eas:  1   Asc:  2   Mid:  2
)TXT";

// Real Astrolog 7.80 output for the demo chart with Earth switched on:
//   astrolog -i chart.dat -i settings.dat -i zone.dat -T 3 7 2027 -R 0 _Y8
// Earth is a natal point but is not in orb of a listed body; with smart
// cusps the Sun, listed together with the Earth opposite it, leaves the Sex
// (the Earth's Tri) and the Opp (the Earth's Con) to the Earth.
const char* const kNatalEarthListing = R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: trans  Uranus (Gem) Tri natal (Aqu) Moon       - pos 1:00' - power: 128.48
  2: trans   Pluto (Aqu) Squ natal (Tau) Ascendant  - pos 2:33' - power: 127.04
  3: trans   Pluto (Aqu) Con natal (Aqu) Moon       - pos 5:19' - power: 104.28
  4: trans Neptune (Ari) Sex natal (Aqu) Moon       - pos 2:25' - power: 100.56
  5: trans Neptune (Ari) Squ natal (Cap) Saturn     - pos 1:29' - power: 70.86
  6: trans  Saturn (Ari) Squ natal (Cap) Mars       - neg 0:18' - power: 66.90
  7: trans   Pluto (Aqu) Squ natal (Tau) Venus      - pos 2:23' - power: 65.90
  8: trans Neptune (Ari) Squ natal (Cap) Uranus     - pos 2:33' - power: 45.63
  9: trans  Saturn (Ari) Squ natal (Cap) Midheaven  - neg 4:26' - power: 38.30
 10: trans    Mars [Leo] Opp natal (Aqu) Mercury    - neg 2:12' - power: 27.42
 11: trans   Pluto (Aqu) Squ natal (Tau) Jupiter    - neg 5:07' - power: 26.77
 12: trans  Uranus (Gem) Squ natal (Aqu) Mercury    - pos 4:41' - power: 26.37
 13: trans  Saturn (Ari) Squ natal (Cap) Neptune    - pos 3:47' - power: 25.72
 14: trans   Venus (Aqu) Squ natal (Tau) Ascendant  - pos 2:06' - power: 25.17
 15: trans   Venus (Aqu) Con natal (Aqu) Moon       - pos 5:46' - power: 15.62
 16: trans   Venus (Aqu) Squ natal (Tau) Venus      - pos 1:56' - power: 13.01
 17: trans   Pluto (Aqu) Squ natal [Sco] Pluto      - neg 6:01' - power: 11.06
 18: trans     Sun (Pis) Con natal (Pis) Sun        - pos 7:45' - power: 10.28 R
 19: trans     Sun (Pis) Tri natal [Sco] Pluto      - pos 3:47' - power:  5.50
 20: trans Neptune (Ari) Squ natal (Cap) Neptune    - neg 6:33' - power:  4.49
 21: trans   Venus (Aqu) Squ natal (Tau) Jupiter    - neg 5:34' - power:  3.67
 22: trans Mercury (Aqu) Con natal (Aqu) Mercury    - pos 5:46' - power:  3.51 R
 23: trans   Venus (Aqu) Squ natal [Sco] Pluto      - neg 5:35' - power:  2.91
 24: trans Jupiter [Leo] Squ natal [Sco] Pluto      - neg 6:44' - power:  1.82
 25: trans    Mars [Leo] Tri natal (Cap) Uranus     - pos 5:45' - power:  1.00

Sum power: 952.26 - Average power: 38.09
Con:  4   Opp:  1   Squ: 16   Tri:  3   Sex:  1
Ear:  0   Sun:  3   Moo:  4   Mer:  4   Ven:  7   Mar:  3   Jup:  3   Sat:  4
Ura:  4   Nep:  6   Plu:  9   Nor:  0   Asc:  2   Mid:  1
)TXT";

// As above with the transiting Earth too and smart cusps off:
//   astrolog ... -T 3 7 2027 -R 0 -RT 0 _YC _Y8
const char* const kBothEarthsListing = R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: trans  Uranus (Gem) Tri natal (Aqu) Moon       - pos 1:00' - power: 128.48
  2: trans   Pluto (Aqu) Squ natal (Tau) Ascendant  - pos 2:33' - power: 127.04
  3: trans   Pluto (Aqu) Con natal (Aqu) Moon       - pos 5:19' - power: 104.28
  4: trans Neptune (Ari) Sex natal (Aqu) Moon       - pos 2:25' - power: 100.56
  5: trans Neptune (Ari) Squ natal (Cap) Saturn     - pos 1:29' - power: 70.86
  6: trans  Saturn (Ari) Squ natal (Cap) Mars       - neg 0:18' - power: 66.90
  7: trans   Pluto (Aqu) Squ natal (Tau) Venus      - pos 2:23' - power: 65.90
  8: trans Neptune (Ari) Squ natal (Cap) Uranus     - pos 2:33' - power: 45.63
  9: trans  Saturn (Ari) Squ natal (Cap) Midheaven  - neg 4:26' - power: 38.30
 10: trans    Mars [Leo] Opp natal (Aqu) Mercury    - neg 2:12' - power: 27.42
 11: trans   Pluto (Aqu) Squ natal (Tau) Jupiter    - neg 5:07' - power: 26.77
 12: trans  Uranus (Gem) Squ natal (Aqu) Mercury    - pos 4:41' - power: 26.37
 13: trans  Saturn (Ari) Squ natal (Cap) Neptune    - pos 3:47' - power: 25.72
 14: trans   Venus (Aqu) Squ natal (Tau) Ascendant  - pos 2:06' - power: 25.17
 15: trans   Earth (Vir) Tri natal (Cap) Midheaven  - pos 2:03' - power: 15.86
 16: trans   Venus (Aqu) Con natal (Aqu) Moon       - pos 5:46' - power: 15.62
 17: trans     Sun (Pis) Sex natal (Cap) Midheaven  - neg 2:03' - power: 14.76
 18: trans   Venus (Aqu) Squ natal (Tau) Venus      - pos 1:56' - power: 13.01
 19: trans   Pluto (Aqu) Squ natal [Sco] Pluto      - neg 6:01' - power: 11.06
 20: trans   Earth (Vir) Tri natal (Cap) Mars       - neg 2:04' - power: 10.56
 21: trans   Earth (Vir) Con natal (Vir) Earth      - pos 7:45' - power: 10.28 R
 22: trans     Sun (Pis) Con natal (Pis) Sun        - pos 7:45' - power: 10.28 R
 23: trans     Sun (Pis) Sex natal (Cap) Mars       - pos 2:04' - power:  9.82
 24: trans     Sun (Pis) Opp natal (Vir) Earth      - neg 7:45' - power:  8.23
 25: trans   Earth (Vir) Opp natal (Pis) Sun        - neg 7:45' - power:  8.23
 26: trans     Sun (Pis) Tri natal [Sco] Pluto      - pos 3:47' - power:  5.50
 27: trans Neptune (Ari) Squ natal (Cap) Neptune    - neg 6:33' - power:  4.49
 28: trans   Earth (Vir) Sex natal [Sco] Pluto      - neg 3:47' - power:  4.41
 29: trans   Venus (Aqu) Squ natal (Tau) Jupiter    - neg 5:34' - power:  3.67
 30: trans Mercury (Aqu) Con natal (Aqu) Mercury    - pos 5:46' - power:  3.51 R
 31: trans   Venus (Aqu) Squ natal [Sco] Pluto      - neg 5:35' - power:  2.91
 32: trans Jupiter [Leo] Squ natal [Sco] Pluto      - neg 6:44' - power:  1.82
 33: trans   Earth (Vir) Tri natal (Cap) Neptune    - neg 6:10' - power:  1.43
 34: trans    Mars [Leo] Tri natal (Cap) Uranus     - pos 5:45' - power:  1.00

Sum power: 1035.84 - Average power: 30.47
Con:  5   Opp:  3   Squ: 16   Tri:  6   Sex:  4
Ear:  8   Sun:  7   Moo:  4   Mer:  4   Ven:  7   Mar:  5   Jup:  3   Sat:  4
Ura:  4   Nep:  7   Plu: 10   Nor:  0   Asc:  2   Mid:  3
)TXT";

// Built once as a function-local static and shared by every test. Tests that change files copy it
// into their own map, and reads with operator[] use only keys already present, so the shared texts
// stay as written.
std::map<std::string, std::string>& files() {
  // No entry exists for missing.dat or orbs.dat, so reading them fails unless a test's own map
  // adds them. /opt/vx/astrolog.as ends with -Q, which the startup-file tests expect to turn into
  // a warning.
  static std::map<std::string, std::string> texts = {
      {"chart.dat", R"TXT(@0102  ; Natal chart of a made-up person for the Vantelorix demo
; -qb MONTH DAY YEAR TIME DST ZONE LONGITUDE LATITUDE
; zone is hours west of Greenwich, so Central European Time is -1:00
/qb Mar 14 1988 7:45am ST -1:00 16E22 48N12
/zi "Mira Example" "Lindenau"
)TXT"},
      {"settings.dat", R"TXT(@0102  ; Settings for the Vantelorix demo
-A 5          ; Con, Opp, Squ, Tri, Sex
-Ao 1 7       ; orbs in degrees (the Sun or Moon adds one)
-Ao 2 7
-Ao 3 7
-Ao 4 6       ; a little tighter than the default 7
-Ao 5 5       ; and 6
-YQ 0         ; a switch transit-engine does not know: passed over in files
)TXT"},
      {"zone.dat", "@0102\n-z -1:00\n"},
      {"low-latitude.dat",
       "@0102\n/qb May 3 1990 12:00pm ST 0:00 10E00 10N00\n/zi \"Low Latitude\" \"Near the Equator\"\n"},
      {"no-header.dat", "-A 5\n"},
      {"unknown.dat", "@0102\n-A 5\n-O 1\n-A 3\n"},
      {"few.dat", "@0102\n-Ao 1\n7\n"},
      {"/opt/vx/astrolog.as", "@0102\n-YAo 1 1 1\n-Q\n"},
  };
  return texts;
}

// Looks the path up exactly as given; any path not in the map reads as an absent file.
std::optional<std::string> read_file(const std::string& path) {
  auto found = files().find(path);
  if (found == files().end()) return std::nullopt;
  return found->second;
}

// A new context for each call, so nothing carries over between cases. With no startup folders by
// default, no astrolog.as is read unless a test names folders.
EngineResult run(const std::vector<std::string>& args,
                 std::vector<std::string> startup_folders = {}) {
  EngineContext context(SwitchFiles{read_file, ""}, std::move(startup_folders));
  return run_engine(args, context);
}

// Everything is given on the command line, with no switch files. The whole listing, including the
// closing sums and counts, must match byte for byte.
TEST(RunEngine, ReproducesAstrologsWorkedExample) {
  EngineResult result = run({"-q", "7", "29", "1991", "18:23", "-zl", "-73.9857", "40.7484",
                             "-z", "-5", "-T", "2", "20", "2026"});
  ASSERT_EQ(result.exit_code, 0) << result.error;
  EXPECT_EQ(result.listing, kWorkedExample);
}

// -os only sets output_path: run_engine still returns the text in result.listing and writes no
// file itself.
TEST(RunEngine, ReproducesAstrologsDemoListing) {
  EngineResult result = run({"-i", "chart.dat", "-i", "settings.dat", "-T", "3", "7", "2027",
                             "-R", "-os", "listing.txt"});
  ASSERT_EQ(result.exit_code, 0) << result.error;
  EXPECT_EQ(result.listing, kDemoListing);
  EXPECT_EQ(result.output_path, "listing.txt");
}

// Near the equator the Vertex can go backwards, and Astrolog marks it so
// (real 7.80 output, pasted):
//   astrolog -i low-latitude.dat -i settings.dat -T 3 7 2027 -R _Y8
const char* const kRetrogradeVertex = R"TXT(Astrolog 7.80 chart for Low Latitude
Thu May  3, 1990 12:00pm (ST Zone 0W) Near the Equator  10:00E 10:00N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 8W)
  1: trans  Uranus (Gem) Squ natal (Vir) Moon       - pos 0:28' - power: 188.09
  2: trans Jupiter [Leo] Con natal (Leo) Ascendant  - pos 2:17' - power: 100.80
  3: trans   Pluto (Aqu) Squ natal (Tau) Sun        - pos 6:28' - power: 57.37
  4: trans  Saturn (Ari) Squ natal [Cap] Neptune    - neg 0:41' - power: 50.45
  5: trans    Mars [Leo] Con natal (Leo) Ascendant  - pos 3:38' - power: 48.03
  6: trans    Mars [Leo] Squ natal (Tau) Midheaven  - pos 1:27' - power: 47.47
  7: trans Neptune (Ari) Con natal (Pis) Venus      - pos 4:09' - power: 45.59
  8: trans Jupiter [Leo] Squ natal (Tau) Sun        - pos 6:14' - power: 39.44
  9: trans Neptune (Ari) Squ natal (Can) Jupiter    - pos 3:56' - power: 39.28
 10: trans  Saturn (Ari) Squ natal (Can) Chiron     - neg 1:28' - power: 33.13
 11: trans Jupiter [Leo] Squ natal (Tau) Midheaven  - neg 4:28' - power: 32.50
 12: trans Jupiter [Leo] Squ natal [Sco] Pluto      - neg 2:32' - power: 30.58
 13: trans Mercury (Aqu) Opp natal (Leo) Ascendant  - neg 0:19' - power: 30.53
 14: trans  Saturn (Ari) Con natal (Ari) Vesta      - pos 2:27' - power: 28.42
 15: trans  Uranus (Gem) Sex natal (Pis) Venus      - pos 2:44' - power: 27.14
 16: trans Jupiter [Leo] Squ natal [Sco] Juno       - neg 0:42' - power: 26.96
 17: trans Jupiter [Leo] Con natal (Leo) East Point - pos 0:20' - power: 24.81
 18: trans     Sun (Pis) Sex natal (Tau) Sun        - neg 3:43' - power: 21.08
 19: trans  Saturn (Ari) Squ natal [Cap] Uranus     - pos 4:22' - power: 21.01
 20: trans  Saturn (Ari) Squ natal (Can) Ceres      - neg 3:09' - power: 19.17
 21: trans Mercury (Aqu) Squ natal (Tau) Midheaven  - pos 1:51' - power: 17.64
 22: trans Jupiter [Leo] Squ natal (Tau) Pallas     - neg 2:54' - power: 17.54
 23: trans   Venus (Aqu) Squ natal (Tau) Sun        - pos 5:35' - power: 16.30
 24: trans North N [Aqu] Squ natal (Sco) Lilith     - neg 0:44' - power: 15.00
 25: trans North N [Aqu] Squ natal [Sco] Juno       - pos 1:03' - power: 14.25
 26: trans Jupiter [Leo] Squ natal [Tau] Mercury    - pos 5:27' - power: 13.21
 27: trans Jupiter [Leo] Tri natal (Ari) Vesta      - pos 2:47' - power: 12.05
 28: trans     Sun (Pis) Tri natal [Sco] Pluto      - pos 0:00' - power: 11.98
 29: trans    Mars [Leo] Squ natal (Tau) Pallas     - pos 3:01' - power: 11.35
 30: trans  Saturn (Ari) Tri natal (Sag) Fortune    - pos 2:47' - power: 11.25
 31: trans Jupiter [Leo] Squ natal (Sco) Lilith     - pos 1:05' - power: 10.91
 32: trans Neptune (Ari) Squ natal [Cap] Uranus     - neg 6:00' - power: 10.23
 33: trans Jupiter [Leo] Tri natal [Ari] Vertex     - neg 3:06' - power:  8.69
 34: trans     Sun (Pis) Sex natal [Cap] Neptune    - pos 2:01' - power:  7.96
 35: trans    Mars [Leo] Con natal (Vir) Moon       - pos 7:29' - power:  7.85
 36: trans     Sun (Pis) Sex natal [Tau] Mercury    - neg 2:55' - power:  7.67
 37: trans Mercury (Aqu) Squ natal (Tau) Pallas     - pos 0:17' - power:  7.67
 38: trans    Mars [Leo] Tri natal [Ari] Vertex     - pos 2:49' - power:  6.34
 39: trans  Saturn (Ari) Squ natal (Can) Jupiter    - neg 6:26' - power:  5.66
 40: trans     Sun (Pis) Tri natal [Sco] Juno       - neg 1:49' - power:  5.55
 41: trans Mercury (Aqu) Sex natal [Ari] Vertex     - pos 0:29' - power:  4.33
 42: trans Mercury (Aqu) Squ natal [Sco] Juno       - pos 3:19' - power:  4.20
 43: trans     Sun (Pis) Tri natal (Can) Chiron     - neg 4:11' - power:  3.61
 44: trans Mercury (Aqu) Squ natal [Sco] Pluto      - pos 5:09' - power:  3.37
 45: trans     Sun (Pis) Con natal (Pis) Mars       - pos 7:07' - power:  2.76
 46: trans     Sun (Pis) Squ natal (Sag) Fortune    - pos 5:29' - power:  2.50
 47: trans  Saturn (Ari) Tri natal [Leo] South Node - neg 1:49' - power:  2.26
 48: trans   Pluto (Aqu) Sex natal (Sag) Fortune    - neg 4:41' - power:  1.85
 49: trans   Venus (Aqu) Squ natal [Tau] Mercury    - pos 6:22' - power:  1.61
 50: trans Mercury (Aqu) Squ natal (Sco) Lilith     - pos 1:31' - power:  1.52
 51: trans   Venus (Aqu) Sex natal (Sag) Fortune    - neg 3:48' - power:  1.29
 52: trans     Sun (Pis) Tri natal (Can) Ceres      - neg 5:52' - power:  1.20
 53: trans    Mars [Leo] Squ natal [Sco] Juno       - neg 6:38' - power:  1.02
 54: trans     Sun (Pis) Sex natal (Tau) Pallas     - pos 5:25' - power:  0.71

Sum power: 1163.18 - Average power: 21.54
Con:  7   Opp:  1   Squ: 29   Tri:  9   Sex:  8
Sun: 14   Moo:  2   Mer: 10   Ven:  5   Mar:  7   Jup: 13   Sat:  8   Ura:  4
Nep:  5   Plu:  5   Chi:  2   Cer:  2   Pal:  4   Jun:  5   Ves:  2   Nor:  2
Sou:  1   Lil:  3   For:  4   Ver:  3   Eas:  1   Asc:  3   Mid:  3
)TXT";

// The chart comes from low-latitude.dat and the aspects and orbs from settings.dat, applied in
// that order, with no startup folders.
TEST(RunEngine, VertexGoingBackwardsAsAstrologMarksIt) {
  EngineResult result = run({"-i", "low-latitude.dat", "-i", "settings.dat", "-T", "3", "7", "2027",
                             "-R"});
  ASSERT_EQ(result.exit_code, 0) << result.error;
  EXPECT_EQ(result.listing, kRetrogradeVertex);
}

// Astrolog places the Earth of a geocentric chart opposite the Sun, moving
// as the Sun moves, and lists it as any other object once switched on.
TEST(RunEngine, EarthOppositeTheSunAsAstrologListsIt) {
  // Each case pairs the switches appended after the common arguments with the full listing they
  // must give.
  struct Case {
    std::vector<std::string> switches;
    const char* listing;
  } cases[] = {
      {{"-R", "0"}, kNatalEarthListing},
      {{"-R", "0", "-RT", "0", "_YC"}, kBothEarthsListing},
  };
  // zone.dat is read in both cases, which puts the transit moment at Zone 1E, as both expected
  // headings show.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-i", "chart.dat", "-i", "settings.dat", "-i", "zone.dat",
                                      "-T", "3", "7", "2027"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    EngineResult result = run(args);
    // ASSERT inside the loop stops at the first case whose run fails, naming its first switch; a
    // listing mismatch in the first case still lets the second run.
    ASSERT_EQ(result.exit_code, 0) << c.switches[0] << ": " << result.error;
    // The switch count tells the cases apart in a failure: 2 for the natal-Earth case, 5 for both
    // Earths.
    EXPECT_EQ(result.listing, c.listing) << c.switches.size() << " switches";
  }
}

// Two transits of equal printed power, one to the Sun and one to the Earth
// opposite it, come in the order of Astrolog's arithmetic: here the Earth's
// orb is the smaller in the last bits (astrolog ... -T 9 23 2030 -R 0 _YC).
TEST(RunEngine, SunAndEarthOfEqualPowerInAstrologsOrder) {
  // Only the two leading lines are checked, as one substring, so the test fixes their order and
  // not the rest of the listing.
  EngineResult result = run({"-i", "chart.dat", "-i", "settings.dat", "-i", "zone.dat", "-T", "9",
                             "23", "2030", "-R", "0", "_YC"});
  ASSERT_EQ(result.exit_code, 0) << result.error;
  EXPECT_NE(result.listing.find(
                "  1: trans  Uranus (Gem) Squ natal (Vir) Earth      - pos 1:01' - power: 209.22\n"
                "  2: trans  Uranus (Gem) Squ natal (Pis) Sun        - neg 1:01' - power: 209.22\n"),
            std::string::npos)
      << result.listing;
}

// Where -z stands decides the transit moment: before -T it moves 0:00 to the
// chart's zone, after -T only the chart's own zone changes.
TEST(RunEngine, ZoneBeforeAndAfterTheChartAndTheDay) {
  // Each case gives arguments and a heading that must appear. Tracing the first four: chart.dat
  // alone gives Zone 8W; zone.dat before or after chart.dat gives Zone 1E; "-z -1" after -T leaves
  // 8W, since only the chart's own zone changes.
  struct Case {
    std::vector<std::string> args;
    const char* heading;
  } cases[] = {
      {{"-i", "chart.dat", "-T", "3", "7", "2027"}, "Transits at: Sun Mar  7, 2027 12:00am (ST Zone 8W)"},
      {{"-i", "zone.dat", "-i", "chart.dat", "-T", "3", "7", "2027"},
       "Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)"},
      {{"-i", "chart.dat", "-i", "zone.dat", "-T", "3", "7", "2027"},
       "Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)"},
      {{"-i", "chart.dat", "-T", "3", "7", "2027", "-z", "-1"},
       "Transits at: Sun Mar  7, 2027 12:00am (ST Zone 8W)"},
      {{"-i", "chart.dat", "-z0", "1", "-T", "3", "7", "2027"},
       "Transits at: Sun Mar  7, 2027 12:00am (DT Zone 8W)"},
      {{"-i", "chart.dat", "-T", "2", "29", "2000"}, "Transits at: Tue Feb 29, 2000 12:00am"},
      // Astrolog's calendar: the Julian leap rule before the reform, and the
      // ten days of October 1582 the reform dropped still counted (Julian).
      {{"-i", "chart.dat", "-T", "2", "29", "1500"}, "Transits at: Sat Feb 29, 1500 12:00am"},
      {{"-i", "chart.dat", "-T", "10", "5", "1582"}, "Transits at: Fri Oct  5, 1582 12:00am"},
  };
  // Each case runs in a new context, so a zone set by one case cannot reach the next.
  for (const Case& c : cases) {
    EngineResult result = run(c.args);
    ASSERT_EQ(result.exit_code, 0) << result.error;
    // The failure message names the second and last arguments, for example "chart.dat 2027",
    // enough to tell the cases apart.
    EXPECT_NE(result.listing.find(c.heading), std::string::npos) << c.args[1] << " " << c.args.back()
                                                                 << "\n" << result.listing;
  }
}

// Each case must fail with exit code 1, produce no listing, and give an error containing the
// fragment. Fragments such as "of switch -A out of range." fix only the part of the message that
// matters. The leap-day cases pair with the headings test: Feb 29 of 2000 and 1500 are taken,
// while 2100, 1900, 1700 and 1501 are refused.
TEST(RunEngine, RefusesLikeAstrolog) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"-i", "unknown.dat", "-i", "chart.dat", "-T", "1", "1", "2027"}, "unknown.dat: Unknown switch '-O'"},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-YQQ"}, "Unknown switch '-YQQ'"},
      {{"-i", "no-header.dat", "-i", "chart.dat", "-T", "1", "1", "2027"},
       "no-header.dat: The chart info file is not in any valid format."},
      {{"-i", "few.dat", "-i", "chart.dat", "-T", "1", "1", "2027"},
       "few.dat: Too few parameters to switch -Ao (1 given, 2 required)"},
      {{"-i", "missing.dat"}, "File 'missing.dat' not found."},
      {{"-i", "chart.dat", "-T", "4", "31", "2027"}, "Value 31 passed to parameter #2 of switch -T out of range."},
      {{"-i", "chart.dat", "-T", "2", "30", "2100"}, "Value 30 passed to parameter #2 of switch -T out of range."},
      // Days that never happened, refused as Astrolog 7.80 refuses them.
      {{"-i", "chart.dat", "-T", "2", "29", "2100"}, "Value 29 passed to parameter #2 of switch -T out of range."},
      {{"-i", "chart.dat", "-T", "2", "29", "1900"}, "Value 29 passed to parameter #2 of switch -T out of range."},
      {{"-i", "chart.dat", "-T", "2", "29", "1700"}, "Value 29 passed to parameter #2 of switch -T out of range."},
      {{"-i", "chart.dat", "-T", "2", "29", "1501"}, "Value 29 passed to parameter #2 of switch -T out of range."},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-A", "25"}, "of switch -A out of range."},
      // Astrolog takes years up to seven digits either side of zero.
      {{"-qa", "7", "29", "19911991", "18:20", "5E", "73E59", "40N44", "-T", "1", "1", "2027"},
       "Value 19911991 passed to parameter #3 of switch -qa out of range."},
      {{"-i", "chart.dat", "-T", "1", "1", "-10000000"},
       "Value -10000000 passed to parameter #3 of switch -T out of range."},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "=s"}, "sidereal zodiac"},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-ga"}, "aspect grid"},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-d"}, "another chart"},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-R", "40"}, "transit-engine cannot place it"},
      // Every object switched on: Astrolog lists the house cusps too.
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-R1", "-RT1"},
       "object 23 (2nd Cusp) is listed, but transit-engine cannot place it"},
      {{"-i", "chart.dat", "-T", "1", "1", "2027", "-T", "1", "1", "2027"}, "no transit listing"},
      {{"-i", "settings.dat", "-T", "1", "1", "2027"}, "no natal chart"},
  };
  // Every refusal runs in its own new context, so a file read in one case cannot change another.
  for (const Case& c : cases) {
    EngineResult result = run(c.args);
    // EXPECT rather than ASSERT, so every case is checked even after one fails.
    EXPECT_EQ(result.exit_code, 1) << c.message;
    EXPECT_TRUE(result.listing.empty()) << c.message;
    // Matched with find, so a message with a file prefix ("unknown.dat: ...") still matches its
    // fragment.
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.message << " / got: " << result.error;
  }
}

// Files read from `disk` as it stands at each read.
SwitchFiles files_of(const std::map<std::string, std::string>& disk) {
  // disk is captured by reference, so a context built earlier sees every later change to the map;
  // the map must outlive the contexts that read through it.
  return SwitchFiles{[&disk](const std::string& path) -> std::optional<std::string> {
                       auto found = disk.find(path);
                       if (found == disk.end()) return std::nullopt;
                       return found->second;
                     },
                     ""};
}

// A context kept from day to day gives what a new context (a new
// transit-engine process) gives, also when the chart or settings file
// changes between two days.
TEST(RunEngine, KeptContextFollowsChangedFiles) {
  // A private copy, so the steps below change no other test's files.
  std::map<std::string, std::string> disk = files();
  // The startup file starts without -Q, so the first step gives no warning; the last two steps
  // change it.
  disk["/opt/vx/astrolog.as"] = "@0102\n-YAo 1 1 1\n";
  // One context kept through all steps, with /opt/vx as its only startup folder.
  EngineContext kept(files_of(disk), {"/opt/vx"});
  // Only the two "-i" pairs come before -T, so every run goes through the cached leading request,
  // and each step must make it read its files again.
  const std::vector<std::string> args = {"-i", "settings.dat", "-i", "chart.dat",
                                         "-T", "3", "7", "2027"};
  // Each step writes one file's text before both runs. Some steps return a file to an earlier
  // text, refer settings.dat to orbs.dat before that file exists and then create and change
  // orbs.dat, or put an error in the startup file.
  struct Step {
    const char* what;
    const char* file;
    std::string text;
  } steps[] = {
      {"as given", "chart.dat", files()["chart.dat"]},
      {"natal chart moved by a day", "chart.dat",
       "@0102\n/qb Mar 15 1988 7:45am ST -1:00 16E22 48N12\n"},
      {"natal chart given back", "chart.dat", files()["chart.dat"]},
      {"tighter orbs", "settings.dat", "@0102\n-A 5\n-Ao 1 2\n-Ao 2 2\n-Ao 3 2\n"},
      {"true nodes", "settings.dat", "@0102\n-Yn\n"},
      {"settings file refused", "settings.dat", "@0102\n-Q\n"},
      {"settings from a file not there", "settings.dat", "@0102\n-i orbs.dat\n"},
      {"that file written", "orbs.dat", "@0102\n-A 5\n-Ao 1 2\n"},
      {"that file changed", "orbs.dat", "@0102\n-A 5\n-Ao 1 2\n-Ao 3 2\n"},
      {"startup file changed", "/opt/vx/astrolog.as", "@0102\n-YAo 1 1 1\n-z -1:00\n"},
      {"startup file with an error", "/opt/vx/astrolog.as", "@0102\n-Q\n"},
  };
  // Holds what the previous step showed, so that a step showing nothing new is caught.
  std::string previous;
  for (const Step& step : steps) {
    disk[step.file] = step.text;
    // The kept run comes first, so the fresh context cannot affect what the kept one caches.
    EngineResult from_kept = run_engine(args, kept);
    EngineContext fresh(files_of(disk), {"/opt/vx"});
    EngineResult from_fresh = run_engine(args, fresh);
    EXPECT_EQ(from_kept.exit_code, from_fresh.exit_code) << step.what;
    EXPECT_EQ(from_kept.warnings, from_fresh.warnings) << step.what;
    EXPECT_EQ(from_kept.error, from_fresh.error) << step.what;
    EXPECT_EQ(from_kept.listing, from_fresh.listing) << step.what;
    // What a step shows is its listing, error and warnings joined; a refused step still differs
    // through its error text.
    std::string seen = from_kept.listing + from_kept.error;
    for (const std::string& warning : from_kept.warnings) seen += warning;
    // Without this check, a kept context that ignored every change could pass, as long as the
    // first step matched.
    EXPECT_NE(seen, previous) << step.what << ": no change seen";
    previous = seen;
  }
}

// A kept context walking a table's days, each day's transits between two
// progressions, gives every listing a new context gives.
TEST(RunEngine, KeptContextWalkingDaysGivesWhatNewContextsGive) {
  // Runs 2 passes × 150 days × 4 modes through one kept context and compares each result with a
  // new context.
  std::map<std::string, std::string> disk = files();
  EngineContext kept(files_of(disk), {});
  for (int pass = 0; pass < 2; ++pass) {
    for (int day = 0; day < 150; ++day) {
      // Months of 28 days keep every date valid. Day 0 is 1/1, day 28 is 2/1, and day 149 is 6/10.
      int date = 1 + day % 28, month = 1 + day / 28;
      // "-T" gives a transit run. The other three words each stand before "-Tp", giving progressed
      // runs that differ only in that word, one after another on the same day.
      for (const char* mode : {"-T", "_p", "_p1", "_p0"}) {
        std::vector<std::string> args = {"-i", "settings.dat", "-i", "chart.dat"};
        if (std::string(mode) != "-T") args.push_back(mode);
        // Every run appends the same list of objects after -RT0, so consecutive runs differ only
        // in mode and date.
        args.insert(args.end(), {std::string(mode) == "-T" ? "-T" : "-Tp", std::to_string(month),
                                 std::to_string(date), "2031", "-RT0", "Sun", "Moo", "Mer", "Asc",
                                 "Mid", "For"});
        // The second pass goes back from June to January, so the kept natal and progressed charts
        // are also asked for earlier moments than the last.
        EngineResult from_kept = run_engine(args, kept);
        EngineContext fresh(files_of(disk), {});
        EngineResult from_fresh = run_engine(args, fresh);
        ASSERT_EQ(from_kept.exit_code, 0) << from_kept.error;
        // ASSERT stops at the first difference; the message gives the mode, date and pass.
        ASSERT_EQ(from_kept.listing, from_fresh.listing)
            << mode << " " << month << "/" << date << " pass " << pass;
      }
    }
  }
}

// A day's clocks are runs that begin with the same files and go on each in
// its own way; one kept context gives each what a new context gives, its
// startup file's warning included, however they take turns.
TEST(RunEngine, KeptContextRunsEachClockAsNew) {
  // The startup folder holds astrolog.as with -Q, so every run, fresh or kept, carries one warning
  // from it.
  std::map<std::string, std::string> disk = files();
  EngineContext kept(files_of(disk), {"/opt/vx"});
  // The same four leading words begin every run.
  const std::vector<std::string> lead = {"-i", "settings.dat", "-i", "chart.dat"};
  // The fifth tail is a refused date; the sixth begins with "-i zone.dat", which makes the leading
  // words six long, so the run after it must read the files again.
  const std::vector<std::vector<std::string>> tails = {
      {"-T", "3", "7", "2027"},
      {"_p", "-Tp", "3", "7", "2027", "-R", "-RT0", "Sun", "Moo"},
      {"_p0", "-Tp", "3", "7", "2027", "-R", "-RT0", "Sun", "Mar"},
      {"-T", "3", "8", "2027", "-A", "3"},
      {"-T", "2", "29", "2100"},
      {"-i", "zone.dat", "-T", "3", "8", "2027"},
      {"-T", "3", "9", "2027"},
  };
  // Two rounds, so a cached leading request is reused after runs whose leading words differed.
  for (int round = 0; round < 2; ++round) {
    for (const std::vector<std::string>& tail : tails) {
      std::vector<std::string> args = lead;
      args.insert(args.end(), tail.begin(), tail.end());
      std::string what = tail[0] + " " + tail[1] + " " + tail[2];
      EngineResult from_kept = run_engine(args, kept);
      EngineContext fresh(files_of(disk), {"/opt/vx"});
      EngineResult from_fresh = run_engine(args, fresh);
      // The fresh run must carry exactly one warning, the startup file's, including on the refused
      // date; the kept context must repeat it from its cache.
      ASSERT_EQ(from_fresh.warnings.size(), 1u) << what;
      EXPECT_EQ(from_kept.warnings, from_fresh.warnings) << what;
      EXPECT_EQ(from_kept.exit_code, from_fresh.exit_code) << what;
      EXPECT_EQ(from_kept.error, from_fresh.error) << what;
      // Listings compared in full, so a tail's switches must not leak into the runs after it.
      EXPECT_EQ(from_kept.listing, from_fresh.listing) << what;
    }
  }
}

// The startup file applies before the command line; an error in it only
// stops its reading, with a warning.
TEST(RunEngine, StartupFileFirstItsErrorsOnlyWarn) {
  // /nowhere has no astrolog.as, so /opt/vx's is read. Its switches before -Q apply, and -A 1
  // comes from the command line.
  EngineResult result = run({"-i", "chart.dat", "-T", "3", "7", "2027", "-A", "1"},
                            {"/nowhere", "/opt/vx"});
  ASSERT_EQ(result.exit_code, 0) << result.error;
  // Exactly one warning: the -Q in the startup file. The run still succeeds.
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_NE(result.warnings[0].find("/opt/vx/astrolog.as: Unknown switch '-Q'"), std::string::npos)
      << result.warnings[0];
  // The switches before -Q in the startup file, together with -A 1 from the command line, leave no
  // transit to list, so only the empty-list line is expected.
  EXPECT_NE(result.listing.find("Empty transit list."), std::string::npos)
      << "Con orb 1 from astrolog.as, -A 1:\n" << result.listing;
}

}  // namespace
}  // namespace transit_engine
