/*
 * Tests the progression code at two levels. Whole engine runs are fed a small set of switch files
 * held in memory; their listings must equal the pasted reference listings character for character,
 * and bad progression switches must be refused. The pure helpers progression_moment, directed and
 * fortune_of are then checked against hand-worked numbers. Every engine run goes through run,
 * which builds a new EngineContext on each call with read_file as its only source of files, so no
 * test reads the disk.
 */
#include "progressions.h"

#include <map>

#include <gtest/gtest.h>

#include "engine.h"

namespace transit_engine {
namespace {

// The demo chart and settings (examples/).
std::optional<std::string> read_file(const std::string& path) {
  // The map is static and const, so it is built once and shared by every run. Only "chart.dat"
  // (the natal moment, zone and place) and "settings.dat" (the transit zone, the aspect count and
  // the orbs) exist. The cases name them with -i, and the listings below depend on exactly these
  // contents, so editing either file means pasting new expected listings.
  static const std::map<std::string, std::string> kFiles = {
      {"chart.dat", R"TXT(@0102  ; Natal chart of a made-up person for the Vantelorix demo
; -qb MONTH DAY YEAR TIME DST ZONE LONGITUDE LATITUDE
; zone is hours west of Greenwich, so Central European Time is -1:00
/qb Mar 14 1988 7:45am ST -1:00 16E22 48N12
/zi "Mira Example" "Lindenau"
)TXT"},
      {"settings.dat", R"TXT(@0102  ; Settings for the Vantelorix demo
-z -1:00      ; transits at 0:00 in the chart's own zone (Central European Time)
-z0 0         ; standard time
-A 5          ; Con, Opp, Squ, Tri, Sex
-Ao 1 7       ; orbs in degrees (the Sun and the Moon each add one)
-Ao 2 7
-Ao 3 7
-Ao 4 6       ; a little tighter than the default 7
-Ao 5 5       ; and 6
-YQ 0         ; a display setting (no scroll limit), passed over by transit-engine
)TXT"},
  };
  // The lookup is by exact name, with no path or extension handling, so "chart.dat" matches but
  // "./chart.dat" does not.
  auto found = kFiles.find(path);
  // Any name not in the map yields nullopt, so a case that names another file gets no contents
  // from this reader.
  if (found == kFiles.end()) return std::nullopt;
  // The content is copied out of the static map into the returned optional, so the map itself is
  // never handed out or changed.
  return found->second;
}

// Every test that runs the engine goes through here. The result carries exit_code, error and
// listing, which the tests below read.
EngineResult run(const std::vector<std::string>& args) {
  // A new context is made per call, so switches and state of one case sit in a different context
  // object from the next. The empty second argument of SwitchFiles and the empty braces are the
  // same for every case.
  EngineContext context(SwitchFiles{read_file, ""}, {});
  // run_engine takes the words as they would follow the program name on a command line; the tests
  // pass no program name.
  return run_engine(args, context);
}

// One engine run and the listing it must produce.
struct ListingCase {
  // A label printed with every failure, so a mismatch names the case rather than its index.
  const char* what;
  // The command words in order; "-i" pairs name files served by read_file.
  std::vector<std::string> args;
  // The whole expected listing, trailing newline included, compared with EngineResult::listing by
  // plain string equality.
  const char* astrolog;  // its listing, lines not cut (_Y8)
};

// Real Astrolog 7.80 output, pasted: each case run as
//   SE_EPHE_PATH=/usr/share/libswe/ephe astrolog ARGS _Y8
// with Astrolog's stock astrolog.as beside it.
const ListingCase kListings[] = {
    {"secondary: the progressed Moon and angles",
     {"-i", "chart.dat", "-i", "settings.dat", "-Tp", "3", "7", "2027", "-RT0", "Moo", "Asc", "Mid"},
     R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: progr    Moon (Can) Opp natal (Cap) Mars       - neg 0:26' - power:  7.56
  2: progr    Moon (Can) Opp natal (Cap) Midheaven  - neg 4:34' - power:  5.13
  3: progr    Moon (Can) Tri natal [Sco] Pluto      - neg 1:16' - power:  3.92
  4: progr    Moon (Can) Opp natal (Cap) Neptune    - neg 3:39' - power:  3.48
  5: progr Ascenda (Gem) Squ natal (Pis) Sun        - neg 4:06' - power:  2.92
  6: progr    Moon (Can) Sex natal (Tau) Ascendant  - pos 4:45' - power:  2.49
  7: progr    Moon (Can) Sex natal (Tau) Venus      - pos 4:55' - power:  1.08
  8: progr Midheav (Aqu) Squ natal [Sco] Pluto      - pos 5:41' - power:  0.30

Sum power: 26.87 - Average power: 3.36
Con:  0   Opp:  3   Squ:  2   Tri:  1   Sex:  2
Sun:  1   Moo:  6   Mer:  0   Ven:  1   Mar:  1   Jup:  0   Sat:  0   Ura:  0
Nep:  1   Plu:  2   Nor:  0   Asc:  2   Mid:  2
)TXT"},
    {"secondary: -RT Moo lists the progressed Moon, Nod drops the North Node",
     {"-i", "settings.dat", "-i", "chart.dat", "-Tp", "3", "7", "2027", "-A", "3", "-RT", "Moo", "Nod"},
     R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: progr   Pluto [Sco] Opp natal (Tau) Ascendant  - neg 2:34' - power: 126.28
  2: progr Jupiter (Tau) Con natal (Tau) Ascendant  - pos 1:15' - power: 123.11
  3: progr Neptune [Cap] Con natal (Cap) Neptune    - pos 0:11' - power: 87.57 R
  4: progr   Pluto [Sco] Con natal [Sco] Pluto      - pos 0:53' - power: 87.17 R
  5: progr  Uranus [Cap] Con natal (Cap) Saturn     - pos 1:00' - power: 85.68
  6: progr  Saturn [Cap] Con natal (Cap) Saturn     - pos 0:31' - power: 80.88 R
  7: progr  Uranus [Cap] Con natal (Cap) Uranus     - pos 0:04' - power: 79.18 R
  8: progr    Mars (Aqu) Squ natal (Tau) Ascendant  - neg 1:25' - power: 63.74
  9: progr   Pluto [Sco] Opp natal (Tau) Venus      - neg 2:44' - power: 60.76
 10: progr Jupiter (Tau) Con natal (Tau) Venus      - pos 1:25' - power: 59.77
 11: progr  Saturn [Cap] Con natal (Cap) Uranus     - pos 1:36' - power: 53.96
 12: progr Neptune [Cap] Con natal (Cap) Mars       - pos 3:54' - power: 49.73
 13: progr     Sun (Tau) Squ natal (Aqu) Moon       - pos 1:21' - power: 42.49
 14: progr Jupiter (Tau) Opp natal [Sco] Pluto      - neg 2:13' - power: 32.76
 15: progr    Mars (Aqu) Squ natal (Tau) Venus      - neg 1:35' - power: 30.92
 16: progr  Uranus [Cap] Squ natal (Pis) Sun        - neg 7:00' - power: 29.67
 17: progr Mercury (Tau) Squ natal (Aqu) Moon       - pos 3:13' - power: 23.89
 18: progr    Mars (Aqu) Squ natal [Sco] Pluto      - neg 2:03' - power: 22.60
 19: progr     Sun (Tau) Con natal (Tau) Jupiter    - pos 1:08' - power: 21.41
 20: progr Mercury (Tau) Con natal (Tau) Ascendant  - pos 4:39' - power: 13.36
 21: progr Mercury (Tau) Con natal (Tau) Jupiter    - pos 3:01' - power: 11.38
 22: progr     Sun (Tau) Con natal (Tau) Ascendant  - pos 6:31' - power:  9.18
 23: progr    Moon (Can) Opp natal (Cap) Mars       - neg 0:26' - power:  7.56
 24: progr Mercury (Tau) Con natal (Tau) Venus      - pos 4:29' - power:  7.16
 25: progr    Moon (Can) Opp natal (Cap) Midheaven  - neg 4:34' - power:  5.13
 26: progr     Sun (Tau) Con natal (Tau) Venus      - pos 6:21' - power:  5.11
 27: progr   Venus (Gem) Squ natal (Pis) Sun        - neg 7:21' - power:  4.36
 28: progr    Moon (Can) Opp natal (Cap) Neptune    - neg 3:39' - power:  3.48

Sum power: 1228.24 - Average power: 43.87
Con: 15   Opp:  6   Squ:  7
Sun:  6   Moo:  5   Mer:  4   Ven:  6   Mar:  5   Jup:  5   Sat:  4   Ura:  5
Nep:  4   Plu:  6   Nor:  0   Asc:  5   Mid:  1
)TXT"},
    {"solar arc directions (_p0)",
     {"-i", "chart.dat", "-i", "settings.dat", "_p0", "-Tp", "3", "7", "2027", "-RT0", "Sun", "Moo", "Nod", "Asc", "Mid", "For"},
     R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: progr North N [Tau] Squ natal (Aqu) Moon       - pos 1:16' - power: 85.97
  2: progr     Sun (Tau) Squ natal (Aqu) Moon       - pos 1:54' - power: 39.44
  3: progr North N [Tau] Tri natal (Cap) Saturn     - pos 0:20' - power: 37.23
  4: progr North N [Tau] Con natal (Tau) Jupiter    - pos 1:04' - power: 34.64
  5: progr     Sun (Tau) Con natal (Tau) Jupiter    - pos 1:41' - power: 19.70
  6: progr     Sun (Tau) Tri natal (Cap) Saturn     - pos 0:57' - power: 12.93
  7: progr     Sun (Tau) Con natal (Tau) Ascendant  - pos 5:59' - power: 12.60
  8: progr North N [Tau] Tri natal (Cap) Uranus     - pos 1:25' - power: 10.44
  9: progr    Moon (Pis) Sex natal (Tau) Ascendant  - neg 1:05' - power:  9.81
 10: progr     Sun (Tau) Tri natal (Cap) Uranus     - pos 2:02' - power:  8.50
 11: progr     Sun (Tau) Con natal (Tau) Venus      - pos 5:49' - power:  6.82
 12: progr    Moon (Pis) Sex natal (Cap) Neptune    - neg 0:00' - power:  4.79
 13: progr    Moon (Pis) Sex natal (Tau) Venus      - neg 1:15' - power:  4.74
 14: progr    Moon (Pis) Tri natal [Sco] Pluto      - neg 2:23' - power:  3.17
 15: progr Midheav (Aqu) Con natal (Aqu) Mercury    - pos 0:06' - power:  2.46
 16: progr    Moon (Pis) Sex natal (Cap) Mars       - neg 4:06' - power:  1.90
 17: progr Ascenda (Gem) Squ natal (Pis) Sun        - neg 6:03' - power:  1.46
 18: progr Fortune (Ari) Squ natal (Aqu) Moon       - neg 6:03' - power:  1.21
 19: progr     Sun (Tau) Sex natal (Aqu) Mercury    - pos 5:35' - power:  1.03
 20: progr Fortune (Ari) Sex natal (Aqu) Mercury    - neg 2:22' - power:  0.79
 21: progr Midheav (Aqu) Sex natal (Cap) Uranus     - neg 3:39' - power:  0.32
 22: progr Midheav (Aqu) Sex natal (Tau) Jupiter    - pos 4:00' - power:  0.30
 23: progr Fortune (Ari) Con natal (Tau) Jupiter    - pos 6:15' - power:  0.26
 24: progr Fortune (Ari) Squ natal (Cap) Midheaven  - pos 6:43' - power:  0.12
 25: progr Midheav (Aqu) Sex natal (Cap) Saturn     - neg 4:44' - power:  0.08
 26: progr Fortune (Ari) Tri natal (Cap) Uranus     - neg 5:55' - power:  0.02

Sum power: 300.73 - Average power: 11.57
Con:  6   Opp:  0   Squ:  5   Tri:  6   Sex:  9
Sun:  8   Moo:  8   Mer:  3   Ven:  2   Mar:  1   Jup:  4   Sat:  3   Ura:  4
Nep:  1   Plu:  1   Nor:  4   Asc:  3   Mid:  5
)TXT"},
    {"solar arc houses (_p1)",
     {"-i", "chart.dat", "-i", "settings.dat", "_p1", "-Tp", "3", "7", "2027", "-RT0", "Moo", "Asc", "Mid", "For", "Ver", "Eas"},
     R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: progr    Moon (Can) Opp natal (Cap) Mars       - neg 0:26' - power:  7.56
  2: progr    Moon (Can) Opp natal (Cap) Midheaven  - neg 4:34' - power:  5.13
  3: progr  Vertex (Sco) Tri natal (Pis) Sun        - neg 0:32' - power:  4.15
  4: progr    Moon (Can) Tri natal [Sco] Pluto      - neg 1:16' - power:  3.92
  5: progr    Moon (Can) Opp natal (Cap) Neptune    - neg 3:39' - power:  3.48
  6: progr East Po (Gem) Tri natal (Aqu) Moon       - neg 0:39' - power:  2.92
  7: progr    Moon (Can) Sex natal (Tau) Ascendant  - pos 4:45' - power:  2.49
  8: progr Midheav (Aqu) Con natal (Aqu) Mercury    - pos 0:06' - power:  2.46
  9: progr Fortune (Leo) Opp natal (Aqu) Mercury    - neg 1:50' - power:  1.47
 10: progr Ascenda (Gem) Squ natal (Pis) Sun        - neg 6:03' - power:  1.46
 11: progr  Vertex (Sco) Squ natal (Aqu) Mercury    - pos 2:50' - power:  1.19
 12: progr    Moon (Can) Sex natal (Tau) Venus      - pos 4:55' - power:  1.08
 13: progr Fortune (Leo) Tri natal (Tau) Jupiter    - neg 2:03' - power:  0.99
 14: progr Fortune (Leo) Tri natal (Cap) Uranus     - pos 1:42' - power:  0.86
 15: progr Fortune (Leo) Tri natal (Cap) Saturn     - pos 2:47' - power:  0.80
 16: progr Midheav (Aqu) Sex natal (Cap) Uranus     - neg 3:39' - power:  0.32
 17: progr  Vertex (Sco) Tri natal [Pis] North Node - neg 1:09' - power:  0.31
 18: progr Midheav (Aqu) Sex natal (Tau) Jupiter    - pos 4:00' - power:  0.30
 19: progr Midheav (Aqu) Sex natal (Cap) Saturn     - neg 4:44' - power:  0.08

Sum power: 40.96 - Average power: 2.16
Con:  1   Opp:  4   Squ:  2   Tri:  7   Sex:  5
Sun:  2   Moo:  7   Mer:  3   Ven:  1   Mar:  1   Jup:  2   Sat:  2   Ura:  2
Nep:  1   Plu:  1   Nor:  1   Asc:  2   Mid:  5
)TXT"},
    {"-pd 30: a month for a day",
     {"-i", "chart.dat", "-i", "settings.dat", "-pd", "30", "-Tp", "3", "7", "2027", "-RT0", "Sun", "Moo", "Mer"},
     R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: progr Mercury (Gem) Squ natal (Pis) Sun        - neg 1:33' - power: 38.61
  2: progr     Sun (Can) Sex natal (Tau) Ascendant  - pos 1:04' - power: 24.63
  3: progr    Moon (Gem) Squ natal (Pis) Sun        - neg 1:34' - power: 19.81
  4: progr     Sun (Can) Opp natal (Cap) Neptune    - neg 0:01' - power: 15.94
  5: progr     Sun (Can) Sex natal (Tau) Venus      - pos 1:14' - power: 11.90
  6: progr     Sun (Can) Opp natal (Cap) Mars       - neg 4:07' - power:  9.69
  7: progr     Sun (Can) Tri natal [Sco] Pluto      - pos 2:24' - power:  7.88
  8: progr Mercury (Gem) Squ natal [Pis] North Node - neg 0:56' - power:  4.22
  9: progr    Moon (Gem) Squ natal [Pis] North Node - neg 0:56' - power:  2.73
 10: progr Mercury (Gem) Tri natal (Aqu) Mercury    - neg 4:57' - power:  2.09
 11: progr    Moon (Gem) Tri natal (Aqu) Mercury    - neg 4:57' - power:  1.75

Sum power: 139.25 - Average power: 12.66
Con:  0   Opp:  2   Squ:  4   Tri:  3   Sex:  2
Sun:  7   Moo:  3   Mer:  5   Ven:  1   Mar:  1   Jup:  0   Sat:  0   Ura:  0
Nep:  1   Plu:  1   Nor:  2   Asc:  1   Mid:  0
)TXT"},
    {"-pC 27.3: houses slower than the bodies",
     {"-i", "chart.dat", "-i", "settings.dat", "-pC", "27.3", "-Tp", "3", "7", "2027", "-RT0", "Asc", "Mid", "For", "Ver"},
     R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: progr  Vertex (Pis) Con natal (Pis) Sun        - pos 2:32' - power:  5.12
  2: progr Midheav (Gem) Squ natal (Pis) Sun        - pos 1:37' - power:  4.78
  3: progr Ascenda (Vir) Opp natal (Pis) Sun        - neg 2:31' - power:  4.11
  4: progr Ascenda (Vir) Tri natal (Aqu) Moon       - pos 4:33' - power:  1.31
  5: progr Midheav (Gem) Tri natal (Aqu) Mercury    - neg 1:45' - power:  1.06
  6: progr  Vertex (Pis) Sex natal (Cap) Midheaven  - pos 3:09' - power:  0.83
  7: progr Ascenda (Vir) Squ natal (Cap) Uranus     - pos 4:25' - power:  0.59
  8: progr Ascenda (Vir) Squ natal (Cap) Saturn     - pos 5:29' - power:  0.43
  9: progr Midheav (Gem) Opp natal (Cap) Uranus     - neg 5:18' - power:  0.39
 10: progr Midheav (Gem) Opp natal (Cap) Saturn     - neg 6:23' - power:  0.18
 11: progr  Vertex (Pis) Con natal [Pis] North Node - pos 1:55' - power:  0.05

Sum power: 18.83 - Average power: 1.71
Con:  2   Opp:  3   Squ:  3   Tri:  2   Sex:  1
Sun:  3   Moo:  1   Mer:  1   Ven:  0   Mar:  0   Jup:  0   Sat:  2   Ura:  2
Nep:  0   Plu:  0   Nor:  1   Asc:  4   Mid:  5
)TXT"},
    {"-pC 2 with solar arc directions: half the arc for the houses",
     {"-i", "chart.dat", "-i", "settings.dat", "-pC", "2", "_p0", "-Tp", "3", "7", "2027", "-RT0", "Asc", "Mid", "For", "Jup"},
     R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: progr Midheav (Aqu) Squ natal (Tau) Ascendant  - pos 1:10' - power:  3.33
  2: progr Ascenda (Tau) Tri natal (Aqu) Moon       - neg 2:37' - power:  2.34
  3: progr Midheav (Aqu) Squ natal (Tau) Venus      - pos 1:00' - power:  1.71
  4: progr Ascenda (Tau) Squ natal (Aqu) Mercury    - pos 1:03' - power:  1.70
  5: progr Ascenda (Tau) Sex natal (Pis) Sun        - pos 4:27' - power:  1.16
  6: progr Midheav (Aqu) Con natal (Aqu) Moon       - pos 6:42' - power:  1.01
  7: progr Fortune (Ari) Squ natal (Cap) Saturn     - pos 3:30' - power:  1.00
  8: progr Fortune (Ari) Sex natal (Aqu) Moon       - pos 4:27' - power:  0.97
  9: progr Fortune (Ari) Squ natal (Cap) Neptune    - neg 4:32' - power:  0.56
 10: progr Fortune (Ari) Squ natal (Cap) Uranus     - pos 4:35' - power:  0.55
 11: progr Midheav (Aqu) Squ natal [Sco] Pluto      - neg 4:39' - power:  0.54
 12: progr Midheav (Aqu) Squ natal (Tau) Jupiter    - neg 6:30' - power:  0.14

Sum power: 15.00 - Average power: 1.25
Con:  1   Opp:  0   Squ:  8   Tri:  1   Sex:  2
Sun:  1   Moo:  3   Mer:  1   Ven:  1   Mar:  0   Jup:  1   Sat:  1   Ura:  1
Nep:  1   Plu:  1   Nor:  0   Asc:  4   Mid:  5
)TXT"},
    {"-pd -365.25 with solar arc directions: backwards",
     {"-i", "chart.dat", "-i", "settings.dat", "-pd", "-365.25", "_p0", "-Tp", "3", "7", "2027", "-RT0", "Sun", "Mar"},
     R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
  1: progr    Mars (Sag) Sex natal (Aqu) Moon       - neg 4:06' - power: 23.68
  2: progr     Sun (Aqu) Squ natal [Sco] Pluto      - pos 2:34' - power: 10.84
  3: progr     Sun (Aqu) Squ natal (Tau) Ascendant  - neg 6:03' - power:  9.70
  4: progr     Sun (Aqu) Squ natal (Tau) Venus      - neg 6:13' - power:  4.43

Sum power: 48.66 - Average power: 12.16
Con:  0   Opp:  0   Squ:  3   Tri:  0   Sex:  1
Sun:  3   Moo:  1   Mer:  0   Ven:  1   Mar:  1   Jup:  0   Sat:  0   Ura:  0
Nep:  0   Plu:  1   Nor:  0   Asc:  1   Mid:  0
)TXT"},
    {"-Ttp with a time, natal points by -R0 with Nod",
     {"-q", "7", "29", "1991", "18:23", "-zl", "-73.9857", "40.7484", "-z", "-5", "-Ttp", "2", "20", "2026", "12:00", "-R0", "Sun", "Moo", "Nod", "-RT", "Moo"},
     R"TXT(Astrolog 7.80 chart for Mon Jul 29, 1991  6:23pm (ST Zone 5E)  73:59E 40:44N

Transits at: Fri Feb 20, 2026 12:00pm (ST Zone 5E)
  1: progr  Uranus [Cap] Sex natal (Pis) Moon       - neg 2:53' - power: 87.97
  2: progr  Saturn [Aqu] Opp natal (Leo) Sun        - neg 4:52' - power: 81.90
  3: progr     Sun (Vir) Opp natal (Pis) Moon       - neg 2:05' - power: 38.35
  4: progr   Pluto (Sco) Sex natal [Cap] North Node - pos 0:07' - power: 35.12
  5: progr    Mars (Lib) Sex natal (Leo) Sun        - neg 5:23' - power: 20.67
  6: progr    Moon (Gem) Squ natal (Pis) Moon       - pos 6:48' - power:  4.88
  7: progr North N [Cap] Con natal [Cap] North Node - pos 1:49' - power:  3.18 R
  8: progr    Moon (Gem) Sex natal (Leo) Sun        - neg 7:55' - power:  0.15

Sum power: 272.22 - Average power: 34.03
Con:  1   Opp:  2   Squ:  1   Tri:  0   Sex:  4
Sun:  4   Moo:  5   Nor:  3
)TXT"},
    {"_p1: Fortune by night, as the natal Ascendant has it",
     {"-qa", "Oct", "21", "1973", "2:13", "0", "144E16", "47S23", "-z", "3E", "_p1", "-Tp", "10", "27", "2059", "-RT0", "For", "Asc", "-R0", "Sun", "Moo", "Sat", "Asc"},
     R"TXT(Astrolog 7.80 chart for Sun Oct 21, 1973  2:13am (ST Zone 3E) 144:16E 47:23S

Transits at: Mon Oct 27, 2059 12:00am (ST Zone 3E)
  1: progr Fortune (Can) Opp natal (Cap) Ascendant  - neg 0:17' - power:  3.84
  2: progr Ascenda (Ari) Squ natal [Can] Saturn     - pos 0:00' - power:  2.00
  3: progr Ascenda (Ari) Squ natal (Cap) Ascendant  - neg 3:59' - power:  1.72
  4: progr Fortune (Can) Con natal [Can] Saturn     - pos 3:41' - power:  1.18

Sum power: 8.74 - Average power: 2.19
Con:  1   Opp:  1   Squ:  2   Tri:  0   Sex:  0
Sun:  0   Moo:  0   Sat:  2   Asc:  4
)TXT"},
};

// For each case the exit code is checked with ASSERT, so the first run that fails ends the whole
// test; a listing that differs only fails its own case, and the loop goes on to the rest.
TEST(RunEngine, ProgressedListingsAsAstrologWritesThem) {
  for (const ListingCase& c : kListings) {
    // Each call builds its own context through run, so the order of the cases in kListings does
    // not change what any one of them produces.
    EngineResult result = run(c.args);
    // The engine's error text is printed beside the label, so a refusal that should not happen
    // shows its own message.
    ASSERT_EQ(result.exit_code, 0) << c.what << ": " << result.error;
    // A one-character difference anywhere (spacing, a power figure, a summary count) fails the
    // case, because the comparison is of the full text.
    EXPECT_EQ(result.listing, c.astrolog) << c.what;
  }
}

// As Astrolog 7.80 refuses them, or, where it would draw another chart or
// list nothing, as the engine must.
TEST(RunEngine, RefusesProgressionSwitchesLikeAstrolog) {
  // Each case pairs command words with a fragment of the expected error. The fragment only has to
  // occur somewhere in the error text, so the engine may wrap it in more words. Every case must
  // also end with exit code 1 and no listing at all.
  const struct {
    // The words as run_engine receives them, including the "-i chart.dat" that supplies a natal
    // chart.
    std::vector<std::string> args;
    // Matched with std::string::find, so a fragment such as "Switch -p (another chart)" passes
    // whatever text follows it.
    const char* message;
  } kCases[] = {
      {{"-i", "chart.dat", "-pd", "0", "-Tp", "3", "7", "2027"},
       "Value 0 passed to switch -pd out of range."},
      {{"-i", "chart.dat", "-pC", "0", "-Tp", "3", "7", "2027"},
       "Value 0 passed to switch -pC out of range."},
      {{"-i", "chart.dat", "-pd", "x", "-Tp", "3", "7", "2027"},
       "Bad value passed to parameter #1 of switch -pd"},
      {{"-i", "chart.dat", "-p", "1", "1", "2000", "-Tp", "3", "7", "2027"},
       "Switch -p (another chart)"},
      {{"-i", "chart.dat", "=p0", "1", "1", "2000", "-Tp", "3", "7", "2027"},
       "Switch -p0 (another chart)"},
      // -T and -Tp switch the same listing: the second turns it off again.
      {{"-i", "chart.dat", "-T", "3", "7", "2027", "-Tp", "3", "7", "2027"},
       "no transit listing asked for"},
      {{"-i", "chart.dat", "-Tpt", "3", "7", "2027", "12:00"}, "Unknown switch '-Tpt'"},
  };
  // Each case runs in its own context through run, so a refusal in one case cannot leave state
  // that changes the next.
  for (const auto& c : kCases) {
    // The words are joined only to print the failing command line with each expectation; the
    // result has a trailing space.
    std::string joined;
    for (const std::string& word : c.args) joined += word + " ";
    // The run itself gets the words as a vector, not the joined string.
    EngineResult result = run(c.args);
    // Exit code 1 is required exactly; 0 or any other code fails the case.
    EXPECT_EQ(result.exit_code, 1) << joined;
    // npos means the fragment was not found; the actual error is printed beside the command so the
    // difference can be seen.
    EXPECT_NE(result.error.find(c.message), std::string::npos) << joined << ": " << result.error;
    // A refused run must print nothing, so a half-written listing before the error would fail
    // here.
    EXPECT_TRUE(result.listing.empty()) << joined;
  }
}

// Worked numbers: 3652.4219 / 365.24219 = 10, so bodies_jd is natal + 10 and arc is 10. A cusp
// factor of 2 gives house_days 10 / 2 = 5. With rate -365.24219 and cusp factor -1, days is -10
// and house_days is -10 / -1 = +10, so the bodies run backwards while the houses run forwards.
TEST(ProgressionMoment, RateAndCuspFactor) {
  // A fractional Julian day, so a sum that dropped natal_jd or mixed up the two moments would show
  // in the comparison.
  const double natal = 2447234.78125;
  const struct {
    const char* what;
    // days_after_birth is added to natal to make the target, so the difference the code divides is
    // exactly this value.
    double days_after_birth, rate, cusp_factor;
    // Expected in ProgressionMoment field order: bodies_jd, houses_jd, arc, houses_arc.
    ProgressionMoment expected;
  } kCases[] = {
      {"ten years, a day a year", 3652.4219, 365.24219, 1, {natal + 10, natal + 10, 10, 10}},
      {"houses at half the speed", 3652.4219, 365.24219, 2, {natal + 10, natal + 5, 10, 5}},
      {"a month a day", 300, 30, 1, {natal + 10, natal + 10, 10, 10}},
      {"a negative rate runs backwards", 3652.4219, -365.24219, -1,
       {natal - 10, natal + 10, -10, 10}},
  };
  // Each case starts from a default ProgressionSettings and sets only rate and cusp_factor;
  // progression_moment reads no other field, so the default kind does not matter here.
  for (const auto& c : kCases) {
    ProgressionSettings settings;
    settings.rate = c.rate;
    settings.cusp_factor = c.cusp_factor;
    // target minus natal gives back days_after_birth up to rounding, which is why the checks below
    // allow 1e-9 instead of testing equality.
    ProgressionMoment got = progression_moment(natal, natal + c.days_after_birth, settings);
    // bodies_jd is natal_jd + days, so for the negative rate it lands ten days before the birth.
    EXPECT_NEAR(got.bodies_jd, c.expected.bodies_jd, 1e-9) << c.what;
    EXPECT_NEAR(got.houses_jd, c.expected.houses_jd, 1e-9) << c.what;
    // The arc in degrees is the same number as the day offset, since both come from the same
    // division.
    EXPECT_NEAR(got.arc, c.expected.arc, 1e-9) << c.what;
    EXPECT_NEAR(got.houses_arc, c.expected.houses_arc, 1e-9) << c.what;
  }
}

// The chosen objects move by the arc. Sun 355 + 10 = 365 wraps to 5, and Pluto 10 + 10 = 20. Moon
// is not in which and keeps 100. Speeds are untouched, because the result starts as a full copy of
// natal and only longitude is rewritten.
TEST(Directed, MovesTheChosenObjectsOnlyAndKeepsSpeeds) {
  ChartPositions natal{};
  natal[object::kSun] = {355, 1};
  natal[object::kPluto] = {10, -0.02};
  natal[object::kMoon] = {100, 13};
  // Value-initialised, so every flag starts false; only the two set on the next line are moved.
  std::array<bool, object::kLastCusp + 1> which{};
  which[object::kSun] = which[object::kPluto] = true;
  // A positive arc of 10 degrees; the wrap past 360 happens inside directed through
  // normalize_degrees.
  ChartPositions moved = directed(natal, 10, which);
  EXPECT_DOUBLE_EQ(moved[object::kSun].longitude, 5) << "past 360";
  EXPECT_DOUBLE_EQ(moved[object::kPluto].longitude, 20);
  // Pluto's negative speed stays as it is, since directed never writes speed.
  EXPECT_DOUBLE_EQ(moved[object::kPluto].speed, -0.02) << "a retrograde body stays so";
  EXPECT_DOUBLE_EQ(moved[object::kMoon].longitude, 100) << "not chosen";
}

// Night is when normalize_degrees(Sun - Ascendant) < 180. Sun 300: 300 - 100 = 200, so day, and
// 100 + 50 - 300 = -150 normalises to 210. Sun 150: 150 - 100 = 50, so night, and 100 + 150 - 50 =
// 200.
TEST(FortuneOf, ReversedByNight) {
  // Only the Ascendant, Sun and Moon are set, as fortune_of reads no other object.
  ChartPositions chart{};
  chart[object::kAscendant].longitude = 100;
  chart[object::kMoon].longitude = 50;
  chart[object::kSun].longitude = 300;  // above the horizon: day
  EXPECT_DOUBLE_EQ(fortune_of(chart, true), 210) << "Asc + Moon - Sun";
  // The Sun moves so that Sun - Ascendant falls below 180, which flips the case to night.
  chart[object::kSun].longitude = 150;  // below: night
  EXPECT_DOUBLE_EQ(fortune_of(chart, true), 200) << "Asc + Sun - Moon";
  // With checks_night false the night test is skipped, so the day formula gives 100 + 50 - 150 = 0
  // even with the Sun at 150.
  EXPECT_DOUBLE_EQ(fortune_of(chart, false), 0) << "-YP 1: the day formula always";
}

}  // namespace
}  // namespace transit_engine
