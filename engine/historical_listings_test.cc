/*
 * Checks the engine's transit listings for charts and transit days outside the years the ephemeris
 * files cover, against reference listings pasted above. The switch files named after -i are served
 * from an in-memory map through read_file, which goes into each EngineContext as its reader, and
 * words splits each argument string into the vector run_engine takes. The first test runs each
 * case on a fresh context and compares the exit code, the whole listing and the start of the
 * ephemeris message. The second keeps one context over three runs and checks that each run repeats
 * the message. The third sweeps the years 1000 to 3000, checking only that every run succeeds.
 */
#include "engine.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Charts and transit days outside the years Debian's ephemeris files cover
// (1800 to 2400): the Sun, the Moon and the planets come from the library's
// analytical ephemeris, Chiron and the asteroids from nowhere. Each listing
// is real Astrolog 7.80 output with the same files, pasted, lines not cut:
//   SE_EPHE_PATH=/usr/share/libswe/ephe astrolog SWITCHES _Y8
// with the chart and settings files below; the message is what Astrolog
// wrote on standard error (empty: none).

namespace transit_engine {
namespace {

// Kepler's chart of 1571: Chiron and the four asteroids are beyond the files and stand at 0 Aries without motion:
//   -i kepler.dat -i settings.dat -T 3 7 2027 -R
const char* const kKepler1571 = R"TXT(Astrolog 7.80 chart for Kepler
Thu Dec 27, 1571  2:37pm (ST Zone 0:35W) Weil der Stadt   8:52E 48:45N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 8W)
  1: trans  Uranus (Gem) Con natal (Gem) Moon       - pos 2:38' - power: 167.54
  2: trans  Saturn (Ari) Squ natal (Cap) Sun        - neg 1:42' - power: 165.09
  3: trans   Pluto (Aqu) Tri natal (Gem) Moon       - neg 1:41' - power: 142.27
  4: trans Neptune (Ari) Sex natal (Gem) Moon       - pos 1:12' - power: 134.63
  5: trans  Saturn (Ari) Squ natal (Can) Ascendant  - neg 3:33' - power: 68.87
  6: trans Neptune (Ari) Squ natal (Cap) Mercury    - neg 2:13' - power: 61.39
  7: trans   Pluto (Aqu) Tri natal (Lib) Mars       - neg 1:58' - power: 50.39
  8: trans     Sun (Pis) Sex natal (Cap) Sun        - pos 1:00' - power: 38.55
  9: trans Neptune (Ari) Con natal <Ari> Chiron     - pos 3:25' - power: 34.48
 10: trans Neptune (Ari) Con natal <Ari> Vesta      - pos 3:25' - power: 28.74
 11: trans Neptune (Ari) Con natal <Ari> Juno       - pos 3:25' - power: 28.74
 12: trans Neptune (Ari) Con natal <Ari> Pallas     - pos 3:25' - power: 28.74
 13: trans Neptune (Ari) Con natal <Ari> Ceres      - pos 3:25' - power: 28.74
 14: trans Neptune (Ari) Opp natal (Lib) Mars       - neg 4:52' - power: 27.38
 15: trans Neptune (Ari) Tri natal [Leo] North Node - neg 0:40' - power: 22.40
 16: trans  Uranus (Gem) Sex natal <Ari> Chiron     - pos 1:59' - power: 21.61
 17: trans  Saturn (Ari) Squ natal (Cap) Venus      - neg 4:50' - power: 21.54
 18: trans   Venus (Aqu) Tri natal (Gem) Moon       - neg 2:34' - power: 21.34
 19: trans  Uranus (Gem) Opp natal (Sco) Fortune    - neg 2:37' - power: 19.98
 20: trans  Uranus (Gem) Tri natal [Aqu] South Node - neg 0:45' - power: 18.71
 21: trans    Mars [Leo] Sex natal [Gem] Neptune    - pos 1:08' - power: 18.55
 22: trans     Sun (Pis) Con natal (Pis) Jupiter    - pos 2:06' - power: 18.39
 23: trans  Uranus (Gem) Sex natal <Ari> Vesta      - pos 1:59' - power: 18.01
 24: trans  Uranus (Gem) Sex natal <Ari> Juno       - pos 1:59' - power: 18.01
 25: trans  Uranus (Gem) Sex natal <Ari> Pallas     - pos 1:59' - power: 18.01
 26: trans  Uranus (Gem) Sex natal <Ari> Ceres      - pos 1:59' - power: 18.01
 27: trans Neptune (Ari) Squ natal (Cap) Uranus     - neg 5:15' - power: 17.95
 28: trans  Saturn (Ari) Sex natal (Gem) East Point - neg 0:20' - power: 17.36
 29: trans Jupiter [Leo] Squ natal (Sco) Saturn     - neg 5:13' - power: 15.16
 30: trans  Saturn (Ari) Squ natal (Cap) Uranus     - pos 5:07' - power: 15.00
 31: trans  Saturn (Ari) Opp natal (Lib) Mars       - neg 5:30' - power: 14.92
 32: trans    Mars [Leo] Squ natal (Sco) Vertex     - pos 1:25' - power: 12.76
 33: trans   Venus (Aqu) Tri natal (Lib) Mars       - neg 1:05' - power: 11.06
 34: trans     Sun (Pis) Sex natal (Cap) Venus      - neg 2:07' - power:  9.67
 35: trans     Sun (Pis) Con natal (Pis) Midheaven  - pos 5:58' - power:  9.52
 36: trans     Sun (Pis) Tri natal (Sco) Saturn     - pos 2:42' - power:  9.20
 37: trans Neptune (Ari) Tri natal (Sco) Fortune    - pos 4:03' - power:  8.76
 38: trans  Uranus (Gem) Opp natal (Sco) Vertex     - neg 5:36' - power:  6.38
 39: trans     Sun (Pis) Con natal (Pis) Pluto      - pos 5:27' - power:  6.37
 40: trans Mercury (Aqu) Tri natal [Gem] Neptune    - pos 2:10' - power:  6.11
 41: trans    Mars [Leo] Squ natal (Sco) Fortune    - pos 4:23' - power:  5.96
 42: trans Neptune (Ari) Squ natal (Can) Ascendant  - pos 6:49' - power:  4.57
 43: trans     Sun (Pis) Tri natal (Can) Ascendant  - neg 6:16' - power:  3.13
 44: trans Mercury (Aqu) Squ natal (Sco) Vertex     - neg 4:44' - power:  2.07
 45: trans   Venus (Aqu) Opp natal (Leo) Lilith     - neg 1:27' - power:  1.96
 46: trans Jupiter [Leo] Sex natal [Gem] Neptune    - neg 4:47' - power:  1.45
 47: trans     Sun (Pis) Squ natal [Gem] Neptune    - pos 7:19' - power:  1.35
 48: trans   Venus (Aqu) Squ natal (Sco) Saturn     - neg 6:36' - power:  1.03

Sum power: 1421.83 - Average power: 29.62
Con:  9   Opp:  5   Squ: 13   Tri: 10   Sex: 11
Sun: 10   Moo:  4   Mer:  3   Ven:  6   Mar:  7   Jup:  3   Sat:  9   Ura: 11
Nep: 16   Plu:  3   Chi:  2   Cer:  2   Pal:  2   Jun:  2   Ves:  2   Nor:  1
Sou:  1   Lil:  1   For:  3   Ver:  3   Eas:  1   Asc:  3   Mid:  1
)TXT";

// Newton's chart of 1642:
//   -i newton.dat -i settings.dat -T 3 7 2027 -R
const char* const kNewton1642 = R"TXT(Astrolog 7.80 chart for Newton
Thu Dec 25, 1642  1:38am (ST Zone 0:02W) Woolsthorpe   0:38W 52:48N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 8W)
  1: trans Neptune (Ari) Squ natal (Cap) Sun        - neg 0:03' - power: 267.92
  2: trans North N [Aqu] Con natal (Aqu) Moon       - pos 0:10' - power: 176.90
  3: trans Jupiter [Leo] Opp natal (Aqu) Moon       - neg 0:10' - power: 146.78
  4: trans North N [Aqu] Tri natal (Lib) Ascendant  - pos 0:01' - power: 88.56
  5: trans Jupiter [Leo] Sex natal (Lib) Ascendant  - pos 0:18' - power: 84.43
  6: trans   Pluto (Aqu) Squ natal (Tau) Mars       - neg 1:35' - power: 77.17
  7: trans North N [Aqu] Con natal (Aqu) Venus      - pos 0:02' - power: 73.37
  8: trans  Uranus (Gem) Con natal [Gem] Pluto      - pos 0:44' - power: 71.47
  9: trans Jupiter [Leo] Opp natal (Aqu) Venus      - neg 0:23' - power: 56.70
 10: trans  Uranus (Gem) Opp natal (Sag) Neptune    - neg 1:20' - power: 51.70
 11: trans Neptune (Ari) Sex natal [Gem] Pluto      - neg 0:40' - power: 46.67
 12: trans  Saturn (Ari) Tri natal (Sag) Mercury    - pos 1:39' - power: 37.95
 13: trans Mercury (Aqu) Con natal (Aqu) Moon       - pos 2:26' - power: 34.72
 14: trans Neptune (Ari) Con natal <Ari> Chiron     - pos 3:25' - power: 34.48
 15: trans Neptune (Ari) Tri natal (Sag) Neptune    - pos 2:46' - power: 29.06
 16: trans  Saturn (Ari) Opp natal (Lib) Ascendant  - neg 5:32' - power: 29.00
 17: trans Neptune (Ari) Con natal <Ari> Vesta      - pos 3:25' - power: 28.74
 18: trans Neptune (Ari) Con natal <Ari> Juno       - pos 3:25' - power: 28.74
 19: trans Neptune (Ari) Con natal <Ari> Pallas     - pos 3:25' - power: 28.74
 20: trans Neptune (Ari) Con natal <Ari> Ceres      - pos 3:25' - power: 28.74
 21: trans    Mars [Leo] Opp natal (Aqu) Moon       - neg 5:45' - power: 27.98
 22: trans  Uranus (Gem) Squ natal (Vir) Fortune    - pos 1:37' - power: 24.57
 23: trans   Pluto (Aqu) Tri natal [Gem] Pluto      - neg 3:34' - power: 24.19
 24: trans Jupiter [Leo] Squ natal (Sco) Uranus     - neg 3:48' - power: 21.87
 25: trans  Uranus (Gem) Sex natal <Ari> Chiron     - pos 1:59' - power: 21.61
 26: trans  Uranus (Gem) Sex natal <Ari> Vesta      - pos 1:59' - power: 18.01
 27: trans  Uranus (Gem) Sex natal <Ari> Juno       - pos 1:59' - power: 18.01
 28: trans  Uranus (Gem) Sex natal <Ari> Pallas     - pos 1:59' - power: 18.01
 29: trans  Uranus (Gem) Sex natal <Ari> Ceres      - pos 1:59' - power: 18.01
 30: trans     Sun (Pis) Con natal (Pis) Saturn     - pos 2:43' - power: 16.50
 31: trans Mercury (Aqu) Tri natal (Lib) Ascendant  - pos 2:18' - power: 14.77
 32: trans Mercury (Aqu) Con natal (Aqu) Venus      - pos 2:13' - power: 13.62
 33: trans  Saturn (Ari) Sex natal (Aqu) Moon       - neg 5:24' - power: 12.85
 34: trans     Sun (Pis) Con natal (Pis) Jupiter    - pos 4:02' - power: 12.39
 35: trans   Venus (Aqu) Squ natal (Tau) Mars       - neg 2:28' - power: 11.62
 36: trans     Sun (Pis) Tri natal (Sco) Uranus     - pos 1:17' - power:  9.80
 37: trans     Sun (Pis) Squ natal (Sag) Mercury    - pos 4:22' - power:  9.06
 38: trans    Mars [Leo] Opp natal (Aqu) Venus      - neg 5:32' - power:  8.29
 39: trans    Mars [Leo] Squ natal (Sag) Neptune    - pos 5:40' - power:  6.05
 40: trans   Pluto (Aqu) Squ natal (Tau) Vertex     - pos 6:24' - power:  3.41
 41: trans   Venus (Aqu) Tri natal [Gem] Pluto      - neg 4:27' - power:  2.76
 42: trans Jupiter [Leo] Squ natal (Tau) Vertex     - pos 6:18' - power:  2.35
 43: trans     Sun (Pis) Sex natal (Tau) Vertex     - neg 3:47' - power:  2.21
 44: trans   Venus (Aqu) Squ natal (Tau) Vertex     - pos 5:31' - power:  1.52
 45: trans Mercury (Aqu) Squ natal (Sco) Uranus     - pos 6:25' - power:  1.05
 46: trans   Venus (Aqu) Sex natal (Sag) Mercury    - neg 4:55' - power:  0.19

Sum power: 1742.53 - Average power: 37.88
Con: 12   Opp:  6   Squ: 11   Tri:  7   Sex: 10
Sun:  6   Moo:  5   Mer:  7   Ven:  8   Mar:  5   Jup:  6   Sat:  4   Ura: 11
Nep: 11   Plu:  7   Chi:  2   Cer:  2   Pal:  2   Jun:  2   Ves:  2   Nor:  3
Sou:  0   Lil:  0   For:  1   Ver:  4   Eas:  0   Asc:  4   Mid:  0
)TXT";

// Goethe's chart of 1749:
//   -i goethe.dat -i settings.dat -T 3 7 2027 -R
const char* const kGoethe1749 = R"TXT(Astrolog 7.80 chart for Goethe
Thu Aug 28, 1749 12:00pm (ST Zone 0:35W) Frankfurt   8:41E 50:07N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 8W)
  1: trans  Uranus (Gem) Squ natal (Vir) Sun        - pos 3:13' - power: 143.46
  2: trans  Uranus (Gem) Opp natal (Sag) Ascendant  - neg 1:43' - power: 120.53
  3: trans Neptune (Ari) Squ natal (Cap) Mars       - neg 0:08' - power: 88.15
  4: trans Neptune (Ari) Tri natal (Sag) Ascendant  - pos 3:09' - power: 64.07
  5: trans Jupiter [Leo] Opp natal [Aqu] Uranus     - neg 0:14' - power: 46.35
  6: trans North N [Aqu] Con natal [Aqu] Uranus     - pos 0:34' - power: 42.54
  7: trans    Mars [Leo] Con natal (Leo) Mercury    - pos 1:03' - power: 42.46
  8: trans  Uranus (Gem) Opp natal (Sco) Pluto      - neg 2:49' - power: 38.11
  9: trans     Sun (Pis) Con natal (Pis) Moon       - pos 3:54' - power: 35.37
 10: trans Neptune (Ari) Con natal <Ari> Chiron     - pos 3:25' - power: 34.48
 11: trans Neptune (Ari) Con natal <Ari> Vesta      - pos 3:25' - power: 28.74
 12: trans Neptune (Ari) Con natal <Ari> Juno       - pos 3:25' - power: 28.74
 13: trans Neptune (Ari) Con natal <Ari> Pallas     - pos 3:25' - power: 28.74
 14: trans Neptune (Ari) Con natal <Ari> Ceres      - pos 3:25' - power: 28.74
 15: trans  Saturn (Ari) Squ natal (Can) Vertex     - neg 0:10' - power: 27.32
 16: trans Jupiter [Leo] Squ natal (Sco) Saturn     - neg 3:50' - power: 27.12
 17: trans   Pluto (Aqu) Tri natal (Gem) Fortune    - pos 1:20' - power: 23.30
 18: trans  Uranus (Gem) Sex natal <Ari> Chiron     - pos 1:59' - power: 21.61
 19: trans    Mars [Leo] Squ natal (Sag) Ascendant  - pos 5:17' - power: 19.49
 20: trans  Uranus (Gem) Sex natal <Ari> Vesta      - pos 1:59' - power: 18.01
 21: trans  Uranus (Gem) Sex natal <Ari> Juno       - pos 1:59' - power: 18.01
 22: trans  Uranus (Gem) Sex natal <Ari> Pallas     - pos 1:59' - power: 18.01
 23: trans  Uranus (Gem) Sex natal <Ari> Ceres      - pos 1:59' - power: 18.01
 24: trans Neptune (Ari) Tri natal (Sco) Pluto      - pos 4:15' - power: 15.69
 25: trans    Mars [Leo] Squ natal (Sco) Pluto      - pos 4:11' - power: 12.85
 26: trans     Sun (Pis) Tri natal (Sco) Saturn     - pos 1:18' - power: 12.19
 27: trans  Uranus (Gem) Squ natal (Leo) Mercury    - neg 5:57' - power: 11.81
 28: trans    Mars [Leo] Tri natal (Sag) East Point - neg 0:14' - power: 10.60
 29: trans Mercury (Aqu) Con natal [Aqu] Uranus     - pos 2:51' - power:  9.47
 30: trans  Uranus (Gem) Con natal (Gem) Fortune    - pos 5:40' - power:  7.62
 31: trans     Sun (Pis) Tri natal [Can] South Node - pos 0:25' - power:  6.44
 32: trans Mercury (Aqu) Opp natal (Leo) Mercury    - neg 4:22' - power:  6.01
 33: trans   Venus (Aqu) Tri natal (Gem) Fortune    - pos 0:27' - power:  4.99
 34: trans  Uranus (Gem) Tri natal (Vir) Venus      - neg 5:31' - power:  4.73
 35: trans Neptune (Ari) Sex natal (Gem) Fortune    - pos 4:14' - power:  4.09
 36: trans    Mars [Leo] Opp natal [Aqu] Uranus     - neg 6:10' - power:  3.77
 37: trans     Sun (Pis) Tri natal (Can) Vertex     - neg 2:53' - power:  3.53
 38: trans     Sun (Pis) Opp natal (Vir) Midheaven  - neg 7:14' - power:  2.84
 39: trans Mercury (Aqu) Squ natal (Sco) Saturn     - pos 6:27' - power:  1.25
 40: trans Neptune (Ari) Opp natal (Vir) Venus      - neg 6:57' - power:  0.61
 41: trans Jupiter [Leo] Con natal (Leo) Mercury    - pos 6:59' - power:  0.12

Sum power: 1079.96 - Average power: 26.34
Con: 11   Opp:  7   Squ:  8   Tri:  9   Sex:  6
Sun:  6   Moo:  1   Mer:  7   Ven:  3   Mar:  6   Jup:  3   Sat:  4   Ura: 15
Nep: 10   Plu:  4   Chi:  2   Cer:  2   Pal:  2   Jun:  2   Ves:  2   Nor:  1
Sou:  1   Lil:  0   For:  4   Ver:  2   Eas:  1   Asc:  3   Mid:  1
)TXT";

// A chart of 1550 without -R: nothing beyond the files is listed, no message; the Moon as Astrolog places it (delta T of the files):
//   -i c1550.dat -i settings.dat -T 3 7 2027
const char* const kChart1550 = R"TXT(Astrolog 7.80 chart for Test 1550
Thu May  1, 1550 12:00pm (ST Zone 1E) Berlin  13:24E 52:31N

Transits at: Sun Mar  7, 2027 12:00am (ST Zone 8W)
  1: trans Jupiter [Leo] Squ natal (Tau) Sun        - neg 0:53' - power: 159.95
  2: trans North N [Aqu] Squ natal (Tau) Sun        - pos 0:32' - power: 147.04
  3: trans  Uranus (Gem) Squ natal (Vir) Ascendant  - neg 1:50' - power: 117.95
  4: trans North N [Aqu] Squ natal (Tau) Midheaven  - pos 0:01' - power: 88.84
  5: trans Jupiter [Leo] Squ natal (Tau) Midheaven  - neg 0:22' - power: 85.28
  6: trans    Mars [Leo] Squ natal (Sco) Moon       - pos 1:12' - power: 84.97
  7: trans   Pluto (Aqu) Squ natal (Tau) Neptune    - pos 0:17' - power: 76.76
  8: trans Neptune (Ari) Con natal (Ari) Mars       - pos 2:15' - power: 76.11
  9: trans  Uranus (Gem) Con natal (Gem) Jupiter    - pos 1:56' - power: 72.37
 10: trans Neptune (Ari) Sex natal (Gem) Jupiter    - pos 0:30' - power: 60.63
 11: trans   Pluto (Aqu) Con natal (Aqu) Saturn     - pos 3:43' - power: 58.46
 12: trans  Uranus (Gem) Opp natal (Sco) Moon       - neg 5:49' - power: 54.53
 13: trans  Uranus (Gem) Sex natal (Ari) Mars       - pos 0:50' - power: 49.94
 14: trans   Pluto (Aqu) Tri natal (Gem) Jupiter    - neg 2:23' - power: 45.08
 15: trans    Mars [Leo] Squ natal (Tau) Sun        - pos 5:02' - power: 44.36
 16: trans Mercury (Aqu) Squ natal (Tau) Sun        - neg 1:43' - power: 37.65
 17: trans  Saturn (Ari) Sex natal [Gem] Venus      - neg 1:35' - power: 35.86
 18: trans Neptune (Ari) Opp natal [Vir] Uranus     - neg 3:52' - power: 32.06
 19: trans    Mars [Leo] Tri natal (Ari) Mercury    - neg 0:11' - power: 29.00
 20: trans  Uranus (Gem) Tri natal [Vir] Uranus     - neg 2:27' - power: 28.34
 21: trans  Uranus (Gem) Squ natal (Aqu) Pluto      - pos 3:59' - power: 27.44
 22: trans    Mars [Leo] Con natal (Vir) Ascendant  - pos 5:10' - power: 25.98
 23: trans  Uranus (Gem) Tri natal [Lib] North Node - neg 0:21' - power: 24.51
 24: trans     Sun (Pis) Sex natal (Tau) Sun        - pos 3:25' - power: 23.03
 25: trans    Mars [Leo] Opp natal (Aqu) Pluto      - neg 3:01' - power: 18.18
 26: trans Mercury (Aqu) Squ natal (Sco) Moon       - neg 4:31' - power: 17.40
 27: trans Mercury (Aqu) Squ natal (Tau) Midheaven  - neg 2:14' - power: 16.29
 28: trans Jupiter [Leo] Squ natal (Sco) Moon       - pos 7:08' - power: 16.19
 29: trans   Venus (Aqu) Con natal (Aqu) Saturn     - pos 2:50' - power: 13.37
 30: trans   Venus (Aqu) Squ natal (Tau) Neptune    - neg 0:36' - power: 13.16
 31: trans  Saturn (Ari) Sex natal (Aqu) Saturn     - pos 3:45' - power: 13.12
 32: trans    Mars [Leo] Squ natal (Tau) Midheaven  - pos 5:33' - power: 12.29
 33: trans     Sun (Pis) Sex natal (Tau) Midheaven  - pos 2:53' - power: 11.65
 34: trans     Sun (Pis) Squ natal [Gem] Venus      - neg 4:17' - power:  9.25
 35: trans   Venus (Aqu) Tri natal (Gem) Jupiter    - neg 3:16' - power:  6.12
 36: trans Neptune (Ari) Opp natal [Lib] North Node - neg 1:47' - power:  4.69
 37: trans Mercury (Aqu) Sex natal (Ari) Mercury    - pos 3:31' - power:  3.56
 38: trans   Venus (Aqu) Tri natal [Gem] Venus      - pos 5:00' - power:  2.23
 39: trans Mercury (Aqu) Con natal (Aqu) Pluto      - pos 6:20' - power:  1.51
 40: trans   Pluto (Aqu) Tri natal [Gem] Venus      - pos 5:53' - power:  1.35

Sum power: 1646.49 - Average power: 41.16
Con:  6   Opp:  4   Squ: 16   Tri:  7   Sex:  7
Sun:  8   Moo:  4   Mer:  7   Ven:  8   Mar:  8   Jup:  7   Sat:  5   Ura:  9
Nep:  6   Plu:  7   Nor:  4   Asc:  2   Mid:  5
)TXT";

// Transits of 1570 with the transiting Chiron switched on:
//   -i chart.dat -i settings.dat -T 6 1 1570 -R -RT Chiron
const char* const kTransits1570 = R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Thu Jun  1, 1570 12:00am (ST Zone 8W)
  1: trans   Pluto (Pis) Con natal (Pis) Sun        - pos 1:11' - power: 319.49
  2: trans Neptune (Gem) Squ natal (Pis) Sun        - neg 2:55' - power: 171.42
  3: trans  Chiron <Ari> Sex natal (Aqu) Moon       - neg 0:59' - power: 94.02
  4: trans  Uranus [Cap] Con natal (Cap) Saturn     - pos 0:31' - power: 92.52
  5: trans  Uranus [Cap] Con natal (Cap) Uranus     - pos 1:35' - power: 61.74 R
  6: trans  Saturn [Lib] Squ natal (Cap) Midheaven  - pos 2:55' - power: 61.24
  7: trans  Saturn [Lib] Squ natal (Cap) Mars       - neg 1:13' - power: 57.80
  8: trans   Pluto (Pis) Squ natal (Gem) Chiron     - pos 0:32' - power: 55.36
  9: trans  Chiron <Ari> Con natal (Pis) Sun        - pos 6:05' - power: 53.65
 10: trans   Venus (Gem) Squ natal (Pis) Sun        - pos 0:56' - power: 47.69
 11: trans  Uranus [Cap] Tri natal (Tau) Jupiter    - neg 1:15' - power: 47.46
 12: trans Neptune (Gem) Con natal (Gem) Chiron     - pos 2:16' - power: 45.53
 13: trans   Pluto (Pis) Con natal [Pis] North Node - pos 0:33' - power: 44.86
 14: trans  Chiron <Ari> Squ natal (Cap) Saturn     - neg 1:55' - power: 43.53
 15: trans  Chiron <Ari> Squ natal (Cap) Uranus     - neg 0:50' - power: 42.20
 16: trans  Saturn [Lib] Con natal (Lib) Vertex     - pos 0:10' - power: 34.09
 17: trans   Pluto (Pis) Tri natal (Can) Vesta      - pos 0:45' - power: 32.74
 18: trans Neptune (Gem) Sex natal (Ari) Juno       - neg 0:16' - power: 31.85
 19: trans     Sun (Gem) Squ natal (Pis) Sun        - neg 4:14' - power: 31.72
 20: trans    Mars (Vir) Tri natal (Cap) Mars       - pos 0:12' - power: 28.97
 21: trans Neptune (Gem) Sex natal (Ari) East Point - neg 0:21' - power: 22.19
 22: trans Jupiter [Aqu] Squ natal [Sco] Pluto      - pos 4:30' - power: 17.04
 23: trans North N [Vir] Tri natal (Cap) Saturn     - neg 1:14' - power: 17.03
 24: trans    Mars (Vir) Sex natal [Sco] Pluto      - neg 1:30' - power: 16.73
 25: trans Jupiter [Aqu] Tri natal (Lib) Vertex     - pos 1:23' - power: 13.82
 26: trans  Saturn [Lib] Squ natal (Cap) Neptune    - neg 5:18' - power: 13.48
 27: trans    Mars (Vir) Tri natal (Cap) Midheaven  - pos 4:20' - power: 12.43
 28: trans    Mars (Vir) Opp natal (Pis) Fortune    - neg 2:05' - power: 11.24
 29: trans   Pluto (Pis) Sex natal (Cap) Midheaven  - pos 4:31' - power: 10.86
 30: trans   Venus (Gem) Con natal (Gem) Chiron     - pos 1:34' - power: 10.46
 31: trans Neptune (Gem) Squ natal (Pis) Fortune    - pos 5:02' - power: 10.09
 32: trans    Mars (Vir) Tri natal (Tau) Ascendant  - pos 4:59' - power: 10.06
 33: trans    Mars (Vir) Tri natal (Cap) Neptune    - neg 3:53' - power:  8.44
 34: trans     Sun (Gem) Con natal (Gem) Chiron     - pos 3:35' - power:  8.25
 35: trans   Venus (Gem) Tri natal (Aqu) Mercury    - neg 2:27' - power:  7.97
 36: trans Mercury (Gem) Squ natal (Pis) Fortune    - pos 0:00' - power:  6.40
 37: trans     Sun (Gem) Sex natal (Ari) Juno       - neg 1:36' - power:  5.50
 38: trans  Saturn [Lib] Opp natal (Ari) Juno       - neg 5:58' - power:  5.10
 39: trans Mercury (Gem) Tri natal (Lib) Vertex     - neg 0:28' - power:  4.42
 40: trans     Sun (Gem) Squ natal (Pis) Fortune    - pos 3:43' - power:  4.28
 41: trans    Mars (Vir) Tri natal (Tau) Venus      - pos 5:09' - power:  4.20
 42: trans  Uranus [Cap] Sex natal (Aqu) Ceres      - neg 4:24' - power:  3.51
 43: trans   Venus (Gem) Tri natal (Aqu) Ceres      - neg 3:11' - power:  3.16
 44: trans Jupiter [Aqu] Sex natal (Ari) Juno       - pos 4:24' - power:  2.68
 45: trans     Sun (Gem) Sex natal (Ari) East Point - neg 1:40' - power:  2.65
 46: trans     Sun (Gem) Tri natal (Lib) Vertex     - neg 4:11' - power:  2.40
 47: trans Neptune (Gem) Tri natal (Lib) Vertex     - neg 5:31' - power:  2.17
 48: trans   Venus (Gem) Opp natal (Cap) Uranus     - neg 6:00' - power:  2.05
 49: trans   Venus (Gem) Squ natal [Pis] North Node - pos 1:33' - power:  2.01
 50: trans   Venus (Gem) Sex natal (Ari) Juno       - pos 3:34' - power:  1.93
 51: trans   Pluto (Pis) Con natal (Pis) Fortune    - pos 6:46' - power:  1.61
 52: trans  Chiron <Ari> Squ natal (Gem) Chiron     - neg 6:44' - power:  1.36
 53: trans   Venus (Gem) Sex natal (Leo) Lilith     - neg 1:33' - power:  1.19
 54: trans North N [Vir] Tri natal (Tau) Jupiter    - pos 1:58' - power:  0.58
 55: trans  Chiron <Ari> Sex natal (Aqu) Pallas     - neg 4:53' - power:  0.47
 56: trans Mercury (Gem) Squ natal (Pis) Sun        - neg 7:57' - power:  0.25

Sum power: 1645.89 - Average power: 29.39
Con: 10   Opp:  3   Squ: 16   Tri: 15   Sex: 12
Sun: 12   Moo:  1   Mer:  4   Ven:  9   Mar:  9   Jup:  5   Sat:  8   Ura:  7
Nep:  8   Plu:  8   Chi: 11   Cer:  2   Pal:  1   Jun:  5   Ves:  1   Nor:  4
Sou:  0   Lil:  1   For:  5   Ver:  5   Eas:  2   Asc:  1   Mid:  3
)TXT";

// Transits of 1700: the transiting Chiron stays hidden, so no message:
//   -i chart.dat -i settings.dat -T 6 1 1700 -R
const char* const kTransits1700 = R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Tue Jun  1, 1700 12:00am (ST Zone 8W)
  1: trans   Pluto (Leo) Squ natal (Tau) Ascendant  - pos 0:23' - power: 188.94
  2: trans Jupiter [Aqu] Con natal (Aqu) Moon       - pos 0:58' - power: 164.47
  3: trans  Uranus (Can) Sex natal (Tau) Ascendant  - pos 0:18' - power: 112.42
  4: trans   Pluto (Leo) Squ natal (Tau) Venus      - pos 0:33' - power: 92.09
  5: trans North N [Vir] Tri natal (Tau) Ascendant  - pos 0:27' - power: 69.56
  6: trans    Mars [Sco] Opp natal (Tau) Ascendant  - neg 1:50' - power: 59.03
  7: trans  Uranus (Can) Opp natal (Cap) Neptune    - neg 0:47' - power: 56.79
  8: trans  Uranus (Can) Sex natal (Tau) Venus      - pos 0:28' - power: 54.21
  9: trans Jupiter [Aqu] Squ natal (Tau) Jupiter    - neg 0:46' - power: 53.33
 10: trans  Saturn (Pis) Sex natal (Cap) Mars       - neg 0:10' - power: 50.69
 11: trans Neptune (Ari) Squ natal (Cap) Neptune    - neg 2:37' - power: 44.98
 12: trans   Pluto (Leo) Squ natal [Sco] Pluto      - pos 3:05' - power: 44.67
 13: trans   Venus (Can) Tri natal (Pis) Sun        - pos 0:31' - power: 37.44
 14: trans  Saturn (Pis) Tri natal [Sco] Pluto      - pos 1:32' - power: 31.16
 15: trans North N [Vir] Tri natal (Tau) Venus      - pos 0:37' - power: 31.03
 16: trans    Mars [Sco] Con natal [Sco] Pluto      - pos 1:38' - power: 30.61
 17: trans    Mars [Sco] Opp natal (Tau) Venus      - neg 2:00' - power: 28.57
 18: trans  Saturn (Pis) Con natal (Pis) Fortune    - pos 2:03' - power: 24.74
 19: trans North N [Vir] Tri natal (Cap) Neptune    - pos 0:38' - power: 24.30
 20: trans  Uranus (Can) Opp natal (Cap) Mars       - neg 4:52' - power: 24.19
 21: trans  Uranus (Can) Tri natal [Sco] Pluto      - pos 3:09' - power: 22.70
 22: trans Jupiter [Aqu] Con natal (Aqu) Pallas     - pos 2:55' - power: 21.82
 23: trans    Mars [Sco] Sex natal (Cap) Neptune    - neg 0:43' - power: 20.49
 24: trans Neptune (Ari) Squ natal (Cap) Saturn     - pos 5:25' - power: 20.23
 25: trans   Pluto (Leo) Opp natal (Aqu) Pallas     - neg 4:21' - power: 18.85
 26: trans Neptune (Ari) Sex natal (Aqu) Pallas     - pos 2:27' - power: 17.20
 27: trans Mercury (Tau) Tri natal (Cap) Midheaven  - pos 1:13' - power: 14.34
 28: trans  Saturn (Pis) Sex natal (Cap) Midheaven  - neg 4:18' - power: 10.88
 29: trans    Mars [Sco] Sex natal (Cap) Mars       - pos 3:21' - power:  9.81
 30: trans   Venus (Can) Con natal (Can) Vesta      - pos 0:57' - power:  9.72
 31: trans Mercury (Tau) Sex natal (Pis) Sun        - neg 4:28' - power:  9.10
 32: trans  Saturn (Pis) Sex natal (Cap) Neptune    - pos 3:55' - power:  9.05
 33: trans   Venus (Can) Opp natal (Aqu) Moon       - neg 6:32' - power:  8.16
 34: trans Neptune (Ari) Squ natal (Cap) Uranus     - pos 6:30' - power:  5.13
 35: trans   Venus (Can) Squ natal (Ari) Juno       - pos 3:10' - power:  4.93
 36: trans Neptune (Ari) Squ natal (Cap) Mars       - neg 6:43' - power:  3.58
 37: trans    Mars [Sco] Squ natal (Aqu) Pallas     - neg 5:48' - power:  3.40
 38: trans  Uranus (Can) Squ natal (Lib) Vertex     - pos 6:17' - power:  3.27
 39: trans   Venus (Can) Opp natal (Cap) Midheaven  - neg 6:13' - power:  2.97
 40: trans   Venus (Can) Tri natal [Pis] North Node - pos 1:08' - power:  2.87
 41: trans     Sun (Gem) Squ natal (Pis) Fortune    - neg 5:16' - power:  2.72
 42: trans Jupiter [Aqu] Squ natal (Tau) Venus      - pos 6:44' - power:  2.27
 43: trans     Sun (Gem) Tri natal (Lib) Vertex     - pos 4:48' - power:  1.89
 44: trans Jupiter [Aqu] Squ natal (Tau) Ascendant  - pos 6:54' - power:  1.69
 45: trans    Mars [Sco] Tri natal (Pis) Fortune    - pos 5:14' - power:  1.51
 46: trans Mercury (Tau) Sex natal (Pis) Fortune    - pos 3:28' - power:  1.46
 47: trans     Sun (Gem) Tri natal (Aqu) Pallas     - pos 5:46' - power:  1.31
 48: trans Mercury (Tau) Tri natal (Cap) Mars       - pos 5:21' - power:  1.29
 49: trans Mercury (Tau) Sex natal (Can) Vesta      - pos 4:03' - power:  1.13
 50: trans   Venus (Can) Squ natal (Tau) Jupiter    - neg 6:45' - power:  0.63

Sum power: 1457.67 - Average power: 29.15
Con:  5   Opp:  7   Squ: 15   Tri: 12   Sex: 11
Sun:  5   Moo:  2   Mer:  5   Ven: 12   Mar: 12   Jup:  7   Sat:  6   Ura:  7
Nep: 10   Plu:  8   Chi:  0   Cer:  0   Pal:  5   Jun:  1   Ves:  2   Nor:  4
Sou:  0   Lil:  0   For:  4   Ver:  2   Eas:  0   Asc:  5   Mid:  3
)TXT";

// Transits of 2450 with the transiting Chiron switched on:
//   -i chart.dat -i settings.dat -T 6 1 2450 -R -RT Chiron
const char* const kTransits2450 = R"TXT(Astrolog 7.80 chart for Mira Example
Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N

Transits at: Wed Jun  1, 2450 12:00am (ST Zone 8W)
  1: trans  Uranus (Gem) Squ natal (Pis) Sun        - neg 0:18' - power: 230.81
  2: trans Neptune [Sco] Squ natal (Aqu) Moon       - neg 3:05' - power: 138.09
  3: trans Jupiter (Tau) Con natal (Tau) Ascendant  - pos 1:21' - power: 120.90
  4: trans  Chiron <Ari> Sex natal (Aqu) Moon       - neg 0:59' - power: 94.02
  5: trans  Saturn (Vir) Tri natal (Tau) Ascendant  - pos 1:22' - power: 81.06
  6: trans   Pluto (Leo) Opp natal (Aqu) Mercury    - neg 2:07' - power: 69.63
  7: trans Jupiter (Tau) Con natal (Tau) Venus      - pos 1:11' - power: 62.23
  8: trans  Uranus (Gem) Con natal (Gem) Chiron     - pos 0:20' - power: 57.12
  9: trans Neptune [Sco] Opp natal (Tau) Ascendant  - neg 4:47' - power: 56.73
 10: trans  Chiron <Ari> Con natal (Pis) Sun        - pos 6:05' - power: 53.65
 11: trans   Pluto (Leo) Tri natal (Tau) Jupiter    - neg 1:45' - power: 52.92
 12: trans Neptune [Sco] Opp natal (Tau) Jupiter    - neg 2:53' - power: 52.90
 13: trans   Pluto (Leo) Tri natal (Cap) Uranus     - pos 1:25' - power: 45.77
 14: trans   Pluto (Leo) Tri natal (Cap) Saturn     - pos 2:29' - power: 43.78
 15: trans  Chiron <Ari> Squ natal (Cap) Saturn     - neg 1:55' - power: 43.53
 16: trans  Chiron <Ari> Squ natal (Cap) Uranus     - neg 0:50' - power: 42.20
 17: trans  Saturn (Vir) Tri natal (Cap) Neptune    - neg 0:15' - power: 40.15
 18: trans   Pluto (Leo) Opp natal (Aqu) Ceres      - neg 1:23' - power: 40.04
 19: trans Neptune [Sco] Squ natal (Aqu) Pallas     - pos 0:49' - power: 39.73
 20: trans  Saturn (Vir) Tri natal (Tau) Venus      - pos 1:32' - power: 39.08
 21: trans Neptune [Sco] Sex natal (Cap) Saturn     - neg 2:09' - power: 38.41
 22: trans  Uranus (Gem) Squ natal [Pis] North Node - pos 0:18' - power: 33.73
 23: trans Neptune [Sco] Opp natal (Tau) Venus      - neg 4:37' - power: 30.50
 24: trans Jupiter (Tau) Squ natal (Aqu) Moon       - pos 6:31' - power: 27.63
 25: trans  Saturn (Vir) Sex natal [Sco] Pluto      - pos 2:06' - power: 24.27
 26: trans  Uranus (Gem) Tri natal (Aqu) Mercury    - neg 3:41' - power: 23.04
 27: trans Jupiter (Tau) Tri natal (Cap) Neptune    - neg 2:27' - power: 21.23
 28: trans  Uranus (Gem) Sex natal (Leo) Lilith     - neg 0:19' - power: 20.16
 29: trans North N [Tau] Squ natal (Leo) Lilith     - neg 0:20' - power: 20.00
 30: trans Neptune [Sco] Sex natal (Cap) Uranus     - neg 3:13' - power: 19.12
 31: trans  Saturn (Vir) Tri natal (Cap) Mars       - pos 3:49' - power: 18.98
 32: trans North N [Tau] Tri natal [Vir] South Node - neg 0:19' - power: 18.83
 33: trans Jupiter (Tau) Squ natal (Aqu) Pallas     - pos 2:36' - power: 18.79
 34: trans  Uranus (Gem) Sex natal (Ari) Juno       - pos 2:19' - power: 16.00
 35: trans Jupiter (Tau) Opp natal [Sco] Pluto      - neg 4:50' - power: 14.84
 36: trans    Mars (Leo) Squ natal [Sco] Pluto      - neg 3:57' - power: 13.92
 37: trans Mercury (Tau) Sex natal (Pis) Sun        - neg 3:49' - power: 13.04
 38: trans   Venus (Can) Sex natal (Tau) Ascendant  - pos 2:36' - power: 12.96
 39: trans Mercury (Tau) Tri natal (Cap) Midheaven  - pos 1:52' - power: 12.38
 40: trans   Venus (Can) Opp natal (Cap) Neptune    - neg 1:29' - power: 11.32
 41: trans   Venus (Can) Opp natal (Cap) Mars       - neg 2:35' - power: 11.32
 42: trans    Mars (Leo) Sex natal (Lib) Vertex     - neg 0:49' - power: 10.00
 43: trans   Venus (Can) Tri natal [Sco] Pluto      - pos 0:52' - power:  9.22
 44: trans  Uranus (Gem) Tri natal (Aqu) Ceres      - neg 4:25' - power:  7.86
 45: trans Jupiter (Tau) Con natal (Tau) Jupiter    - pos 6:19' - power:  7.27 R
 46: trans   Venus (Can) Sex natal (Tau) Venus      - pos 2:46' - power:  6.03
 47: trans  Saturn (Vir) Opp natal (Pis) Fortune    - neg 5:42' - power:  5.16
 48: trans     Sun (Gem) Squ natal (Pis) Fortune    - neg 4:35' - power:  3.40
 49: trans   Venus (Can) Squ natal (Lib) Vertex     - pos 3:59' - power:  3.09
 50: trans Jupiter (Tau) Tri natal (Cap) Saturn     - pos 5:35' - power:  3.07
 51: trans    Mars (Leo) Tri natal (Ari) Juno       - neg 4:57' - power:  2.59
 52: trans     Sun (Gem) Tri natal (Lib) Vertex     - pos 4:07' - power:  2.47
 53: trans Mercury (Tau) Sex natal (Can) Vesta      - pos 3:24' - power:  1.91
 54: trans   Venus (Can) Tri natal (Pis) Fortune    - neg 4:28' - power:  1.37
 55: trans  Chiron <Ari> Squ natal (Gem) Chiron     - neg 6:44' - power:  1.36
 56: trans   Venus (Can) Opp natal (Cap) Midheaven  - neg 6:44' - power:  1.02
 57: trans Mercury (Tau) Sex natal (Pis) Fortune    - pos 4:07' - power:  0.83
 58: trans     Sun (Gem) Tri natal (Aqu) Pallas     - pos 6:27' - power:  0.58
 59: trans  Chiron <Ari> Sex natal (Aqu) Pallas     - neg 4:53' - power:  0.47

Sum power: 1892.48 - Average power: 32.08
Con:  5   Opp: 10   Squ: 13   Tri: 18   Sex: 13
Sun:  6   Moo:  3   Mer:  6   Ven: 12   Mar:  5   Jup: 11   Sat: 10   Ura: 10
Nep: 10   Plu:  9   Chi:  8   Cer:  2   Pal:  4   Jun:  2   Ves:  1   Nor:  3
Sou:  1   Lil:  2   For:  4   Ver:  3   Eas:  0   Asc:  4   Mid:  2
)TXT";

// Maps each bare file name, as it appears after -i in the arguments, to that file's full text. The
// names carry no folder, so read_file matches them only by exact name. For example, "chart.dat" is
// found, but "./chart.dat" is not.
std::map<std::string, std::string>& files() {
  // A function-local static is built on the first call and lives for the rest of the program.
  // Every test and every read_file call therefore shares this one map, and its construction is
  // thread-safe under C++11 rules.
  static std::map<std::string, std::string> texts = {
      {"settings.dat", R"TXT(@0102  ; Settings for the Vantelorix demo
-A 5          ; Con, Opp, Squ, Tri, Sex
-Ao 1 7       ; orbs in degrees (the Sun or Moon adds one)
-Ao 2 7
-Ao 3 7
-Ao 4 6       ; a little tighter than the default 7
-Ao 5 5       ; and 6
-YQ 0         ; a switch transit-engine does not know: passed over in files
)TXT"},
      {"chart.dat", R"TXT(@0102  ; Natal chart of a made-up person for the Vantelorix demo
; -qb MONTH DAY YEAR TIME DST ZONE LONGITUDE LATITUDE
; zone is hours west of Greenwich, so Central European Time is -1:00
/qb Mar 14 1988 7:45am ST -1:00 16E22 48N12
/zi "Mira Example" "Lindenau"
)TXT"},
      {"kepler.dat", R"TXT(@0102
/qb Dec 27 1571 2:37pm ST -0:35 8E52 48N45
/zi "Kepler" "Weil der Stadt"
)TXT"},
      {"newton.dat", R"TXT(@0102
/qb Dec 25 1642 1:38am ST 0:02 0W38 52N48
/zi "Newton" "Woolsthorpe"
)TXT"},
      {"goethe.dat", R"TXT(@0102
/qb Aug 28 1749 12:00pm ST -0:35 8E41 50N07
/zi "Goethe" "Frankfurt"
)TXT"},
      {"c1550.dat", R"TXT(@0102
/qb May 1 1550 12:00pm ST -1:00 13E24 52N31
/zi "Test 1550" "Berlin"
)TXT"},
  };
  // Returned by reference, so read_file searches the map itself rather than a fresh copy made on
  // each call.
  return texts;
}

// The reader handed to SwitchFiles. It takes a path and gives back that file's text, or an empty
// optional when the name is not a key of the map. The lookup looks only in the map, so the result
// is the same from any working directory.
std::optional<std::string> read_file(const std::string& path) {
  // find is used rather than operator[], because operator[] would insert an empty text for an
  // unknown name. That entry would then make a later lookup of the same name look like a present,
  // empty file.
  auto found = files().find(path);
  // An unknown name, for example one mistyped in a case's arguments, comes back as an empty
  // optional rather than as an empty string. This keeps "no such file" apart from "file with no
  // text".
  if (found == files().end()) return std::nullopt;
  // Copies the stored text into the returned optional, so the engine cannot change the entry in
  // the shared map.
  return found->second;
}

// Splits an argument string on the space character alone, the way a shell would split these
// unquoted case strings. Runs of spaces count as one separator, and leading or trailing spaces
// give no empty words. Tabs are not separators, and an empty or all-space line gives an empty
// vector. No quoting is understood, so an argument containing a space would be cut in two. For
// example, "-RT Chiron Ceres" gives {"-RT", "Chiron", "Ceres"}.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> result;
  size_t at = 0;
  // at moves to the first non-space at or after its current position. Once only spaces, or
  // nothing, remain, the result is npos and the loop ends.
  while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
    // For the last word there is no later space, so end is npos.
    size_t end = line.find(' ', at);
    // When end is npos, end - at is a very large count, and substr clamps it to the rest of the
    // string. Traced on "-T 6": at=0 and end=2 give "-T"; then at moves to 3, end is npos, and the
    // word is "6".
    result.push_back(line.substr(at, end - at));
    // After the last word, at becomes npos. find_first_not_of from a position at or past the end
    // returns npos, so the loop stops without a special case.
    at = end;
  }
  // Words come back in their order in the line, which run_engine needs because switches such as -T
  // take the words that follow them.
  return result;
}

// Each case runs the engine exactly as the pasted command line ran. It then requires the listing
// to match byte for byte, and requires the ephemeris message to be present or absent as the
// reference run's standard error was.
TEST(HistoricalListings, AsAstrologWritesThemWithTheSameFiles) {
  // One row per reference run: the argument string, the listing that run printed, and the
  // ephemeris file that its message names.
  struct Case {
    const char* args;
    const char* listing;
    const char* message_file;  // the file named in the message, or none
  } cases[] = {
      {"-i kepler.dat -i settings.dat -T 3 7 2027 -R", kKepler1571, "seas_12.se1"},
      {"-i newton.dat -i settings.dat -T 3 7 2027 -R", kNewton1642, "seas_12.se1"},
      {"-i goethe.dat -i settings.dat -T 3 7 2027 -R", kGoethe1749, "seas_12.se1"},
      {"-i c1550.dat -i settings.dat -T 3 7 2027", kChart1550, nullptr},
      {"-i chart.dat -i settings.dat -T 6 1 1570 -R -RT Chiron", kTransits1570, "seas_12.se1"},
      {"-i chart.dat -i settings.dat -T 6 1 1700 -R", kTransits1700, nullptr},
      {"-i chart.dat -i settings.dat -T 6 1 2450 -R -RT Chiron", kTransits2450, "seas_24.se1"},
  };
  // The cases run in order, and an ASSERT failure ends the test at the first case whose run fails
  // outright.
  for (const Case& c : cases) {
    // A fresh context for each case, so nothing one case's run leaves in a context can change the
    // next case's listing or message. The second argument of SwitchFiles stays empty here, as it
    // does in every test below.
    EngineContext context(SwitchFiles{read_file, ""}, {});
    // words turns the case's argument string into the separate switches and values that run_engine
    // reads, for example "-T", "3", "7", "2027".
    EngineResult result = run_engine(words(c.args), context);
    // ASSERT rather than EXPECT: comparing the listing of a run that failed would only bury the
    // engine's error text, which is shown here with the arguments.
    ASSERT_EQ(result.exit_code, 0) << c.args << ": " << result.error;
    // A whole-string comparison. Every line, the padding of the columns, the sums and counts, and
    // the final newline before the raw string's closing delimiter must all match. Because the raw
    // literal starts right after its opening delimiter, the expected text begins with the title
    // line and has no leading newline.
    EXPECT_EQ(result.listing, c.listing) << c.args;
    // With no file named, the message must be empty. Otherwise the else branch checks only the
    // message's start. rfind with a start position of 0 can match only at index 0, so it returns 0
    // exactly when the message begins with the library's not-found text for that file. The folder
    // after PATH is left unchecked, because it depends on where the library searched.
    if (c.message_file == nullptr) {
      EXPECT_EQ(result.ephemeris_message, "") << c.args;
    } else {
      // The folder in the message is wherever the library looked.
      EXPECT_EQ(result.ephemeris_message.rfind(std::string("SwissEph file '") + c.message_file +
                                                   "' not found in PATH '", 0),
                0u)
          << c.args << ": " << result.ephemeris_message;
    }
  }
}

// A context kept from run to run (as vantelorix keeps one) gives every run
// the message again, though the chart is placed only once.
TEST(HistoricalListings, EveryRunOfAKeptContextHasTheMessage) {
  // One context serves all three runs below, unlike the first test, which builds a new one per
  // case.
  EngineContext context(SwitchFiles{read_file, ""}, {});
  // Called once, before the first run, so all three runs go through the context in its kept mode.
  // Each run's message is then checked on its own, whether or not the run was the first on this
  // context.
  context.keep_transit_moments();
  // Day 5, then 6, then 5 again. The third run repeats a moment the context has already handled,
  // so a message given only for moments not yet seen would fail on that run.
  for (const char* day : {"5", "6", "5"}) {
    // The arguments are built by concatenation. For day "6", the string is "-i chart.dat -i
    // settings.dat -T 6 6 1570 -R -RT Chiron", which asks for transits on 6 June 1570 with the
    // transiting Chiron switched on.
    EngineResult result = run_engine(
        words(std::string("-i chart.dat -i settings.dat -T 6 ") + day + " 1570 -R -RT Chiron"),
        context);
    // A failed run makes the checks below it meaningless, so the test stops there and shows the
    // engine's error.
    ASSERT_EQ(result.exit_code, 0) << result.error;
    // A plain search for the file name anywhere in the message is enough here; the exact prefix is
    // already checked in the first test.
    EXPECT_NE(result.ephemeris_message.find("seas_12.se1"), std::string::npos) << day;
    // The two spaces before Chiron match the listing's right-aligned name column, where a
    // six-letter name takes a seven-character field. The angle brackets around Ari are how the
    // pasted listings mark Chiron and the asteroids left at 0 Aries when the files do not reach a
    // moment. The check therefore shows the transiting Chiron is still listed, unplaced, on every
    // run.
    EXPECT_NE(result.listing.find("trans  Chiron <Ari>"), std::string::npos) << day;
  }
}

// Where the files end, the positions of the planets must not fail.
TEST(HistoricalListings, ChartsFromTheYear1000To3000AreListed) {
  // One context is reused for every year without keep_transit_moments, so any failure that depends
  // on what an earlier year left behind shows up as well.
  EngineContext context(SwitchFiles{read_file, ""}, {});
  // Steps of 125 years from 1000 reach exactly 3000 after 16 steps, so 17 transit days are tried.
  // Five of them (1875, 2000, 2125, 2250 and 2375) fall inside the years the files cover, and the
  // other twelve fall outside.
  for (int year = 1000; year <= 3000; year += 125) {
    // Chiron and the four asteroids are switched on as transiting objects. They have no analytical
    // fallback, so in every year outside the files the run must list them as unplaced rather than
    // stop.
    std::string day = "-i chart.dat -i settings.dat -T 6 1 " + std::to_string(year) + " -R -RT Chiron Ceres Pallas Juno Vesta";
    // The natal chart of chart.dat is within the files each time, so only the transit day changes
    // between runs.
    EngineResult result = run_engine(words(day), context);
    // EXPECT rather than ASSERT, so every year is tried and each failing year is reported on its
    // own. Only the exit code is checked, because these runs have no reference listings to compare
    // against.
    EXPECT_EQ(result.exit_code, 0) << year << ": " << result.error;
  }
}

}  // namespace
}  // namespace transit_engine
