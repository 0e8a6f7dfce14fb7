#include "transit_events.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "body_motion.h"
#include "chart_values.h"
#include "progressions.h"
#include "transits.h"

namespace transit_engine {
namespace {

// The demo chart and its settings, as in examples/.
const char* const kDemoChart =
    "@0102\n/qb Mar 14 1988 7:45am ST -1:00 16E22 48N12\n/zi \"Mira Example\" \"Lindenau\"\n";
const char* const kDemoSettings =
    "@0102\n-z -1:00\n-z0 0\n-A 5\n-Ao 1 7\n-Ao 2 7\n-Ao 3 7\n-Ao 4 6\n-Ao 5 5\n";
// Astrolog's worked example: 29 Jul 1991 18:23, 5 h east, New York's place.
const char* const kOtherChart = "@0102\n-qa 7 29 1991 18:23 -5:00 73E59 40N45\n";
// The transiting Moon with a maximum orb of a tenth of a degree and no
// addition: against natal Mars (no addition) a Con lasts about 20 minutes.
const char* const kBriefMoon =
    "@0102\n-z -1:00\n-z0 0\n-RT Moon\n-Am Moon 0.1\n-Ad Moon 0\n";
// Con out to 29 degrees and the semisextile (30) on: at 28 degrees both
// fit, and the listing keeps the first, Con.
const char* const kTwoAspects = "@0102\n-z -1:00\n-z0 0\n-A 7\n-Ao 1 29\n";
// The Moon transiting too, the true node, which turns every few days, and
// the transiting Ascendant and Midheaven at the chart's place.
const char* const kFastMovers =
    "@0102\n-z -1:00\n-z0 0\n-zl 16E22 48N12\n-RT Moon Ascendant Midheaven\n=Yn\n";

std::map<std::string, std::string>& disk() {
  static std::map<std::string, std::string> files = {
      {"demo-chart.dat", kDemoChart},   {"demo-settings.dat", kDemoSettings},
      {"other-chart.dat", kOtherChart}, {"brief-moon.dat", kBriefMoon},
      {"two-aspects.dat", kTwoAspects}, {"fast-movers.dat", kFastMovers}};
  return files;
}

std::optional<std::string> read_file(const std::string& path) {
  auto found = disk().find(path);
  if (found == disk().end()) return std::nullopt;
  return found->second;
}

common::TablePass table_args(const std::string& settings, const std::string& chart) {
  return {settings, chart};
}

std::vector<WantedTransit> every_combination(const std::vector<std::string>& moving,
                                             const std::vector<std::string>& aspects) {
  const std::vector<std::string> natal = {"Sun", "Moo", "Mer", "Ven", "Mar", "Jup", "Sat",
                                          "Ura", "Nep", "Plu", "Asc", "Mid", "Nor"};
  std::vector<WantedTransit> wanted;
  for (const std::string& t : moving)
    for (const std::string& n : natal)
      for (const std::string& a : aspects) wanted.push_back({t, a, n});
  return wanted;
}

const std::vector<std::string> kPlanets = {"Sun", "Mer", "Ven", "Mar", "Jup",
                                           "Sat", "Ura", "Nep", "Plu"};
const std::vector<std::string> kMajor = {"Con", "Opp", "Squ", "Tri", "Sex"};

int object_of(const std::string& code) {
  for (int i = 0; i <= object::kLastCusp; ++i)
    if (std::string(object_name(i)).substr(0, 3) == code) return i;
  return -1;
}

int aspect_of(const std::string& code) {
  for (int i = 1; i <= kAspectKinds; ++i)
    if (code == aspect_code(i)) return i;
  return -1;
}

double signed_difference(double a, double b) {
  double d = normalize_degrees(a - b);
  return d > 180.0 ? d - 360.0 : d;
}

int sign_of(double x) { return (x > 0) - (x < 0); }

// An event as the reference finds it: a moment to a hundredth of a second.
struct ReferenceEvent {
  double seconds;
  EventKind kind;
  double orb;
};

// The slow reference: every wanted transit of one transiting body stepped
// through in fixed small steps, each change between two steps (of the
// listing's line, of the speed's sign, of the side of an exact angle)
// refined by bisection to 0.01 s; a station is the middle of the band where
// the speed's sign flickers, scanned at 0.01 s.
class Reference {
 public:
  Reference(const Settings& settings, const Ephemeris& ephemeris, const ChartPositions& natal,
            const ChartInfo& transit, int moving, double step)
      : settings_(settings), ephemeris_(ephemeris), natal_(natal), transit_(transit),
        moving_(moving), step_(step) {}

  // A progressed or directed point, placed at each moment as the -Tp
  // listing places it; its station's band is looked for `band_reach`
  // seconds either side, at every `band_step` seconds.
  void use_progressed_chart(const ChartRequest& natal_chart, const ChartPositions& natal_places,
                            const ProgressionSettings& progression, double band_reach,
                            double band_step) {
    progressed_ = [=, &ephemeris = ephemeris_](double jd) {
      return progressed_chart(ephemeris, natal_chart, natal_places, jd, progression)[moving_];
    };
    band_reach_ = band_reach;
    band_step_ = band_step;
  }

  std::map<std::size_t, std::vector<ReferenceEvent>> run(
      const std::vector<std::pair<std::size_t, WantedTransit>>& wanted, double first_jd,
      double end_jd) {
    struct One {
      std::size_t index;
      int natal, aspect;
      double limit;
      std::vector<double> exact_points;
    };
    std::vector<One> ones;
    for (const auto& [index, w] : wanted) {
      One one{index, object_of(w.natal), aspect_of(w.aspect), 0, {}};
      one.limit = max_orb(settings_, one.aspect, moving_, one.natal);
      double angle = aspect_angle(one.aspect), natal = natal_[one.natal].longitude;
      one.exact_points.push_back(natal + angle);
      if (angle != 0 && angle != 180) one.exact_points.push_back(natal - angle);
      ones.push_back(one);
    }
    auto line = [&](const One& one, const ObjectPosition& p) {
      return transit_of_pair(settings_, moving_, one.natal, p, natal_[one.natal]);
    };
    auto in_orb = [&](const One& one, const ObjectPosition& p) {
      std::optional<Transit> found = line(one, p);
      return found && found->aspect == one.aspect;
    };
    std::map<std::size_t, std::vector<ReferenceEvent>> found;
    double start = seconds_of_julian_day(first_jd), end = seconds_of_julian_day(end_jd);
    ObjectPosition first = at_jd(first_jd);
    for (const One& one : ones)
      if (in_orb(one, first))
        found[one.index].push_back({start, EventKind::kInOrbAtStart, std::fabs(line(one, first)->offset)});
    double t0 = start;
    ObjectPosition p0 = at(t0);
    while (t0 < end) {
      double t1 = std::min(t0 + step_, end);
      ObjectPosition p1 = at(t1);
      std::optional<double> turn;
      if (sign_of(p0.speed) != sign_of(p1.speed))
        turn = station(t0, t1, sign_of(p0.speed), sign_of(p1.speed));
      for (const One& one : ones) {
        std::vector<ReferenceEvent>& events = found[one.index];
        bool in0 = in_orb(one, p0), in1 = in_orb(one, p1);
        if (in0 != in1) {
          double t = bisect(t0, t1, [&](double t) { return in_orb(one, at(t)) == in1; });
          events.push_back({t, in1 ? EventKind::kEnters : EventKind::kLeaves, one.limit});
        }
        if (turn) {
          ObjectPosition p = at(*turn);
          if (in_orb(one, p))
            events.push_back({*turn, EventKind::kStation, std::fabs(line(one, p)->offset)});
        }
        for (double point : one.exact_points) {
          double d0 = signed_difference(p0.longitude, point);
          double d1 = signed_difference(p1.longitude, point);
          if (sign_of(d0) == sign_of(d1) || std::fabs(d0 - d1) > 90) continue;
          double t = bisect(t0, t1, [&](double t) {
            return sign_of(signed_difference(at(t).longitude, point)) != sign_of(d0);
          });
          // The line there at that moment, or within a second of it: where
          // the exact angle is also where another aspect's orb ends, the
          // line changes at the exact moment.
          if (in_orb(one, at(t)) || in_orb(one, at(t - 1)) || in_orb(one, at(t + 1)))
            events.push_back({t, EventKind::kExact, 0});
        }
      }
      t0 = t1;
      p0 = p1;
    }
    ObjectPosition last = at_jd(end_jd);
    for (const One& one : ones)
      if (in_orb(one, last))
        found[one.index].push_back({end, EventKind::kInOrbAtEnd, std::fabs(line(one, last)->offset)});
    return found;
  }

 private:
  ObjectPosition at(double seconds) const { return at_jd(julian_day_of_seconds(seconds)); }

  ObjectPosition at_jd(double jd) const {
    if (progressed_) return progressed_(jd);
    std::array<bool, object::kLastCusp + 1> wanted{};
    wanted[moving_] = true;
    return ephemeris_.chart(jd, transit_.longitude, transit_.latitude,
                            {settings_.true_nodes, settings_.fortune_checks_night},
                            wanted)[moving_];
  }

  // The first moment, to 0.01 s, at which `after` holds, knowing it fails
  // at `lo` and holds at `hi`.
  template <typename Test>
  static double bisect(double lo, double hi, Test after) {
    while (hi - lo > 0.01) {
      double middle = (lo + hi) / 2;
      if (after(middle)) hi = middle;
      else lo = middle;
    }
    return (lo + hi) / 2;
  }

  // The band as seen at every hundredth of a second since 1970 (a
  // progressed body's at every `band_step_`).
  double station(double lo, double hi, int before, int after) const {
    double turn = bisect(lo, hi, [&](double t) { return sign_of(at(t).speed) != before; });
    std::int64_t first = -1, last = -1;
    double grid = band_step_ * 100;
    std::int64_t from = std::llround(std::ceil(std::max(lo, turn - band_reach_) * 100 / grid));
    std::int64_t to = std::llround(std::floor(std::min(hi, turn + band_reach_) * 100 / grid));
    for (std::int64_t k = from; k <= to; ++k) {
      int sign = sign_of(at(seconds_of_hundredths(std::llround(k * grid))).speed);
      if (sign != before && first < 0) first = k;
      if (sign != after) last = k;
    }
    return seconds_of_hundredths(std::llround((first + last) * grid)) / 2;
  }

  const Settings& settings_;
  const Ephemeris& ephemeris_;
  const ChartPositions& natal_;
  ChartInfo transit_;
  int moving_;
  double step_;
  std::function<ObjectPosition(double)> progressed_;
  double band_reach_ = 15, band_step_ = 0.01;
};

struct Scenario {
  const char* name;
  std::string settings, chart;
  EventSpan span;
  std::vector<WantedTransit> wanted;
  double step;  // the reference's step, seconds
  common::Clock clock = common::kTransitClock;  // of every wanted transit
};

struct Outcome {
  EventSearchResult search;
  std::map<std::size_t, std::vector<ReferenceEvent>> reference;
};

Outcome run_scenario(const Scenario& scenario) {
  EngineContext context(SwitchFiles{read_file, ""}, {});
  common::TablePass args = table_args(scenario.settings, scenario.chart);
  Outcome outcome;
  std::vector<WantedTransit> wanted = scenario.wanted;
  for (WantedTransit& w : wanted) w.clock = scenario.clock;
  outcome.search = find_transit_events(args, context, scenario.span, wanted);

  std::vector<std::string> warnings;
  std::vector<std::string> first = {"-i", scenario.settings, "-i", scenario.chart, "-T",
                                    std::to_string(scenario.span.first_month),
                                    std::to_string(scenario.span.first_day),
                                    std::to_string(scenario.span.first_year), "-R"};
  std::vector<std::string> end = first;
  end[5] = std::to_string(scenario.span.end_month);
  end[6] = std::to_string(scenario.span.end_day);
  end[7] = std::to_string(scenario.span.end_year);
  RunRequest request = read_run_request(first, context, &warnings);
  RunRequest end_request = read_run_request(end, context, &warnings);
  if (scenario.clock != common::kTransitClock) {
    // The settings of the clock's own pass, written out here rather than
    // asked of table_pass.h: the progressed bodies let through -RT.
    std::vector<std::string> pass = {"-i", scenario.settings, "-i", scenario.chart,
                                     scenario.clock == common::kProgressedClock ? "_p" : "_p0",
                                     "-Tp", first[5], first[6], first[7], "-R", "-RT0"};
    for (const WantedTransit& w : scenario.wanted) pass.push_back(w.transiting);
    request.settings = read_run_request(pass, context, &warnings).settings;
  }
  const Settings& settings = request.settings;
  ChartPositions natal = context.natal_positions(
      chart_request(*request.natal, settings, settings.objects.natal_hidden));
  double first_jd = chart_request(*request.transit, settings, {}).jd_ut;
  double end_jd = chart_request(*end_request.transit, settings, {}).jd_ut;
  std::map<int, std::vector<std::pair<std::size_t, WantedTransit>>> by_body;
  for (std::size_t i = 0; i < scenario.wanted.size(); ++i) {
    const WantedTransit& w = scenario.wanted[i];
    if (settings.objects.transit_hidden[object_of(w.transiting)] ||
        settings.objects.natal_hidden[object_of(w.natal)])
      continue;
    by_body[object_of(w.transiting)].push_back({i, w});
  }
  for (const auto& [moving, wanted] : by_body) {
    double step = is_house_point(moving) ? scenario.step / 10 : scenario.step;
    Reference reference(settings, context.ephemeris(), natal, *request.transit, moving, step);
    if (scenario.clock != common::kTransitClock) {
      std::array<bool, kObjectSlots> shown{};
      ChartRequest natal_chart = chart_request(*request.natal, settings, shown);
      ChartPositions natal_places = context.ephemeris().chart(
          natal_chart.jd_ut, natal_chart.longitude_west, natal_chart.latitude, natal_chart.rules,
          natal_chart.wanted);
      std::fill(natal_chart.wanted.begin(), natal_chart.wanted.end(), false);
      natal_chart.wanted[moving] = true;
      double rate = settings.progression.rate;
      reference.use_progressed_chart(natal_chart, natal_places, settings.progression, 15 * rate,
                                     0.1);
    }
    for (auto& [index, events] : reference.run(wanted, first_jd, end_jd))
      outcome.reference[index] = std::move(events);
  }
  return outcome;
}

std::string describe(const WantedTransit& w) {
  return w.transiting + " " + w.aspect + " " + w.natal;
}

// Every event of the search matches one of the reference, of the same kind,
// within a second, with the same orb, and the other way round.
void expect_same_events(const Scenario& scenario, const Outcome& outcome) {
  ASSERT_EQ(outcome.search.exit_code, 0) << scenario.name << ": " << outcome.search.error;
  std::map<std::size_t, std::vector<TransitEvent>> searched;
  for (const TransitEvent& e : outcome.search.events) searched[e.wanted].push_back(e);
  for (std::size_t i = 0; i < scenario.wanted.size(); ++i) {
    const std::vector<TransitEvent>& got = searched[i];
    auto found = outcome.reference.find(i);
    std::vector<ReferenceEvent> want =
        found == outcome.reference.end() ? std::vector<ReferenceEvent>{} : found->second;
    std::string what = std::string(scenario.name) + ", " + describe(scenario.wanted[i]);
    std::vector<bool> matched(want.size());
    for (const TransitEvent& e : got) {
      bool match = false;
      for (std::size_t k = 0; k < want.size() && !match; ++k) {
        if (matched[k] || want[k].kind != e.kind) continue;
        // Entering and leaving are whole seconds at or after the crossing,
        // the reference's crossing is known to 0.01 s.
        double tolerance = e.kind == EventKind::kEnters || e.kind == EventKind::kLeaves ? 1.01 : 1.0;
        if (std::fabs(static_cast<double>(e.ut_seconds) - want[k].seconds) > tolerance) continue;
        matched[k] = match = true;
        EXPECT_NEAR(e.orb, want[k].orb, 1e-4) << what << ": orb at " << event_word(e.kind);
      }
      EXPECT_TRUE(match) << what << ": " << event_word(e.kind) << " at " << e.ut_seconds
                         << " not in the reference";
    }
    for (std::size_t k = 0; k < want.size(); ++k)
      EXPECT_TRUE(matched[k]) << what << ": the reference's " << event_word(want[k].kind)
                              << " at " << std::fixed << want[k].seconds << " not found";
  }
}

// Events of one wanted transit between an `enters` (or the start) and the
// next `leaves` (or the end).
std::vector<std::vector<EventKind>> windows_of(const EventSearchResult& result,
                                               std::size_t wanted) {
  std::vector<std::vector<EventKind>> windows;
  for (const TransitEvent& e : result.events) {
    if (e.wanted != wanted) continue;
    if (e.kind == EventKind::kEnters || e.kind == EventKind::kInOrbAtStart) windows.emplace_back();
    if (!windows.empty()) windows.back().push_back(e.kind);
  }
  return windows;
}

int count(const std::vector<EventKind>& kinds, EventKind kind) {
  return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

// True when some wanted transit has a window that `fits`.
template <typename Fits>
bool some_window(const Scenario& scenario, const EventSearchResult& result, Fits fits) {
  for (std::size_t i = 0; i < scenario.wanted.size(); ++i)
    for (const std::vector<EventKind>& window : windows_of(result, i))
      if (fits(window)) return true;
  return false;
}

TEST(TransitEvents, EveryKindAgreesWithTheSlowReferenceToASecond) {
  const Scenario kScenarios[] = {
      {"demo chart, 2027 to 2029, every planet and point", "demo-settings.dat", "demo-chart.dat",
       {1, 1, 2027, 1, 1, 2029}, every_combination(kPlanets, kMajor), 3600},
      {"another chart, Con out to 29 degrees and SSx", "two-aspects.dat", "other-chart.dat",
       {3, 5, 2027, 11, 20, 2027}, every_combination({"Mar", "Jup", "Plu"}, {"Con", "SSx", "Sex"}),
       3600},
      {"the transiting Moon with an orb of 0.1", "brief-moon.dat", "demo-chart.dat",
       {1, 1, 2027, 3, 1, 2027}, {{"Moo", "Con", "Mar"}, {"Moo", "Squ", "Mar"}}, 60},
      {"the Moon, the true node, the Ascendant and the Midheaven", "fast-movers.dat",
       "demo-chart.dat", {3, 1, 2027, 3, 4, 2027},
       every_combination({"Moo", "Asc", "Mid"}, kMajor), 300},
      {"the true node over a year", "fast-movers.dat", "demo-chart.dat",
       {1, 1, 2027, 1, 1, 2028}, every_combination({"Nor"}, kMajor), 1800},
  };
  for (const Scenario& scenario : kScenarios)
    expect_same_events(scenario, run_scenario(scenario));
}

// Progressed and directed points against the same reference, each moment
// placed as the -Tp listing of that clock places it: in and out of orb,
// every exact pass and, for a progressed body, its stations, to a second of
// real time. Mercury of the other chart, progressed, turns in August 2024,
// in orb of natal Jupiter and Pluto.
TEST(TransitEvents, ProgressedAndDirectedAgreeWithTheSlowReferenceToASecond) {
  const std::vector<std::string> kMoving = {"Sun", "Moo", "Mer", "Ven", "Mar", "Asc", "Mid"};
  const Scenario kScenarios[] = {
      {"progressed, another chart, 2024 to 2026", "demo-settings.dat", "other-chart.dat",
       {1, 1, 2024, 1, 1, 2026}, every_combination(kMoving, kMajor), 86400,
       common::kProgressedClock},
      {"directed, demo chart, 2027 to 2037", "demo-settings.dat", "demo-chart.dat",
       {1, 1, 2027, 1, 1, 2037}, every_combination({"Sun", "Moo", "Plu", "Asc", "Mid"}, kMajor),
       86400, common::kDirectedClock},
  };
  for (const Scenario& scenario : kScenarios) {
    Outcome outcome = run_scenario(scenario);
    expect_same_events(scenario, outcome);
    int stations = 0, exact = 0;
    for (const TransitEvent& e : outcome.search.events) {
      stations += e.kind == EventKind::kStation;
      exact += e.kind == EventKind::kExact;
    }
    EXPECT_GT(exact, 0) << scenario.name;
    if (scenario.clock == common::kProgressedClock) {
      EXPECT_GT(stations, 0) << scenario.name << ": a progressed station in orb";
    } else {
      EXPECT_EQ(stations, 0) << scenario.name << ": a directed point never turns";
    }
  }
}

// The cases the reference comparison above must have met, each named.
TEST(TransitEvents, TheComparedSpansHoldEveryHardCase) {
  Scenario demo{"demo", "demo-settings.dat", "demo-chart.dat", {1, 1, 2027, 1, 1, 2029},
                every_combination(kPlanets, kMajor), 0};
  EngineContext context(SwitchFiles{read_file, ""}, {});
  EventSearchResult result =
      find_transit_events(table_args(demo.settings, demo.chart), context, demo.span, demo.wanted);
  ASSERT_EQ(result.exit_code, 0) << result.error;
  EXPECT_TRUE(some_window(demo, result, [](const std::vector<EventKind>& w) {
    return count(w, EventKind::kExact) >= 3 && count(w, EventKind::kStation) >= 2;
  })) << "a retrograde transit: three exact passes and two stations in one window";
  EXPECT_TRUE(some_window(demo, result, [](const std::vector<EventKind>& w) {
    return count(w, EventKind::kExact) == 0 && count(w, EventKind::kStation) >= 1 &&
           count(w, EventKind::kEnters) == 1 && count(w, EventKind::kLeaves) == 1;
  })) << "a pass that turns in orb without perfecting";
  EXPECT_TRUE(some_window(demo, result, [](const std::vector<EventKind>& w) {
    return count(w, EventKind::kInOrbAtStart) == 1;
  })) << "a span that starts in orb";
  EXPECT_TRUE(some_window(demo, result, [](const std::vector<EventKind>& w) {
    return count(w, EventKind::kInOrbAtEnd) == 1;
  })) << "a span that ends in orb";

  Scenario moon{"moon", "brief-moon.dat", "demo-chart.dat", {1, 1, 2027, 3, 1, 2027},
                {{"Moo", "Con", "Mar"}}, 0};
  EventSearchResult brief =
      find_transit_events(table_args(moon.settings, moon.chart), context, moon.span, moon.wanted);
  ASSERT_EQ(brief.exit_code, 0) << brief.error;
  ASSERT_GE(brief.events.size(), 2u * 3);
  for (std::size_t i = 0; i + 2 < brief.events.size(); i += 3) {
    EXPECT_EQ(brief.events[i].kind, EventKind::kEnters);
    EXPECT_EQ(brief.events[i + 1].kind, EventKind::kExact);
    EXPECT_EQ(brief.events[i + 2].kind, EventKind::kLeaves);
    EXPECT_LT(brief.events[i + 2].ut_seconds - brief.events[i].ut_seconds, 3600)
        << "in orb for less than a day (an hour)";
  }

  // With Con out to 29 degrees, the semisextile of Jupiter to natal Mars
  // can only show between 29 and 33 degrees: it enters where Con leaves.
  Scenario two{"two", "two-aspects.dat", "other-chart.dat", {3, 5, 2027, 11, 20, 2027},
               {{"Mar", "Con", "Jup"}, {"Mar", "SSx", "Jup"}}, 0};
  EventSearchResult both =
      find_transit_events(table_args(two.settings, two.chart), context, two.span, two.wanted);
  ASSERT_EQ(both.exit_code, 0) << both.error;
  std::set<std::int64_t> con_edges, ssx_edges;
  for (const TransitEvent& e : both.events) {
    if (e.kind != EventKind::kEnters && e.kind != EventKind::kLeaves) continue;
    (e.wanted == 0 ? con_edges : ssx_edges).insert(e.ut_seconds);
  }
  int shared = 0;
  for (std::int64_t s : ssx_edges) shared += con_edges.count(s) ? 1 : 0;
  EXPECT_GE(shared, 1) << "SSx enters (or leaves) at the second Con leaves (enters)";
}

// The moment of a whole second, in the local clock of the -T listing, as
// "-Tt M D Y HH:MM:SS" takes it.
std::vector<std::string> listing_at(std::int64_t ut_seconds, double offset_hours) {
  std::int64_t local = ut_seconds + std::llround(offset_hours * 3600);
  std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  std::int64_t in_day = local - days * 86400;
  double jd = 2440587.5 + static_cast<double>(days) + 0.5;
  // Civil date of the Julian day number (Gregorian).
  long z = static_cast<long>(jd), a = z + 32044, b = (4 * a + 3) / 146097,
       c = a - 146097 * b / 4, d = (4 * c + 3) / 1461, e = c - 1461 * d / 4,
       m = (5 * e + 2) / 153;
  long day = e - (153 * m + 2) / 5 + 1, month = m + 3 - 12 * (m / 10),
       year = 100 * b + d - 4800 + m / 10;
  char time[64];
  std::snprintf(time, sizeof time, "%02ld:%02ld:%02ld", static_cast<long>(in_day / 3600),
                static_cast<long>(in_day / 60 % 60), static_cast<long>(in_day % 60));
  return {"-Tt", std::to_string(month), std::to_string(day), std::to_string(year), time};
}

// "Sat Squ Mar" for each line of a listing.
std::set<std::string> listed_transits(const std::string& listing) {
  std::set<std::string> listed;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t trans = line.find(": trans ");
    if (trans == std::string::npos) trans = line.find(": progr ");
    if (trans == std::string::npos) continue;
    std::istringstream words(line.substr(trans + 8));
    std::string t, t2, sign, aspect, natal_word, natal_sign, natal;
    words >> t;
    if (t == "North" || t == "South") words >> t2;
    words >> sign >> aspect >> natal_word >> natal_sign >> natal;
    listed.insert(t.substr(0, 3) + " " + aspect + " " + natal.substr(0, 3));
  }
  return listed;
}

bool listing_has(const std::string& listing, const WantedTransit& w) {
  return listed_transits(listing).count(describe(w)) > 0;
}

// The strict boundary: at the second of `enters` the listing made with
// -Tt has the line, a second before it has not; `leaves` the other way.
TEST(TransitEvents, EnteringAndLeavingAreTheListingsOwnSeconds) {
  EngineContext context(SwitchFiles{read_file, ""}, {});
  std::vector<WantedTransit> wanted = every_combination({"Sun", "Mar", "Sat"}, kMajor);
  EventSearchResult result = find_transit_events(table_args("demo-settings.dat", "demo-chart.dat"),
                                                 context, {1, 1, 2027, 1, 1, 2028}, wanted);
  ASSERT_EQ(result.exit_code, 0) << result.error;
  int checked = 0;
  for (const TransitEvent& e : result.events) {
    if (e.kind != EventKind::kEnters && e.kind != EventKind::kLeaves) continue;
    for (std::int64_t second : {e.ut_seconds - 1, e.ut_seconds}) {
      std::vector<std::string> args = {"-i", "demo-settings.dat", "-i", "demo-chart.dat"};
      for (const std::string& word : listing_at(second, result.local_offset_hours))
        args.push_back(word);
      args.push_back("-R");
      EngineResult run = run_engine(args, context);
      ASSERT_EQ(run.exit_code, 0) << run.error;
      bool in_orb = (second == e.ut_seconds) == (e.kind == EventKind::kEnters);
      EXPECT_EQ(listing_has(run.listing, wanted[e.wanted]), in_orb)
          << describe(wanted[e.wanted]) << " " << event_word(e.kind) << " at " << e.ut_seconds
          << ", listing at " << second;
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// The same of progressed and directed points: at the second of `enters`
// the -Ttp listing of the clock has the line, a second before it has not;
// `leaves` the other way.
TEST(TransitEvents, ProgressionsEnterAndLeaveAtTheListingsOwnSeconds) {
  struct Case {
    common::Clock clock;
    const char* mode;
    const char* chart;
    EventSpan span;
    std::vector<std::string> moving;
  } cases[] = {
      {common::kProgressedClock, "_p", "other-chart.dat", {1, 1, 2024, 1, 1, 2025},
       {"Sun", "Moo", "Mer", "Ven", "Mar", "Asc", "Mid"}},
      {common::kDirectedClock, "_p0", "demo-chart.dat", {1, 1, 2027, 1, 1, 2037},
       {"Sun", "Moo", "Mar", "Plu", "Asc", "Mid"}},
  };
  EngineContext context(SwitchFiles{read_file, ""}, {});
  for (const Case& c : cases) {
    std::vector<WantedTransit> wanted = every_combination(c.moving, kMajor);
    for (WantedTransit& w : wanted) w.clock = c.clock;
    EventSearchResult result = find_transit_events(table_args("demo-settings.dat", c.chart),
                                                   context, c.span, wanted);
    ASSERT_EQ(result.exit_code, 0) << result.error;
    int checked = 0;
    for (const TransitEvent& e : result.events) {
      if (e.kind != EventKind::kEnters && e.kind != EventKind::kLeaves) continue;
      for (std::int64_t second : {e.ut_seconds - 1, e.ut_seconds}) {
        std::vector<std::string> args = {"-i", "demo-settings.dat", "-i", c.chart, c.mode};
        std::vector<std::string> at = listing_at(second, result.local_offset_hours);
        at[0] = "-Ttp";
        args.insert(args.end(), at.begin(), at.end());
        args.insert(args.end(), {"-R", "-RT0"});
        args.insert(args.end(), c.moving.begin(), c.moving.end());
        EngineResult run = run_engine(args, context);
        ASSERT_EQ(run.exit_code, 0) << run.error;
        bool in_orb = (second == e.ut_seconds) == (e.kind == EventKind::kEnters);
        EXPECT_EQ(listing_has(run.listing, wanted[e.wanted]), in_orb)
            << c.mode << " " << describe(wanted[e.wanted]) << " " << event_word(e.kind)
            << " at " << e.ut_seconds << ", listing at " << second;
      }
      ++checked;
    }
    EXPECT_GT(checked, 20) << c.mode;
  }
}

// A table row made with builtin has a power above zero exactly when its
// moment lies in an enters..leaves interval of its column.
TEST(TransitEvents, EveryDailyListingAgreesWithTheWindows) {
  EngineContext context(SwitchFiles{read_file, ""}, {});
  std::vector<WantedTransit> wanted = every_combination(kPlanets, kMajor);
  EventSearchResult result = find_transit_events(table_args("demo-settings.dat", "demo-chart.dat"),
                                                 context, {1, 1, 2027, 1, 1, 2028}, wanted);
  ASSERT_EQ(result.exit_code, 0) << result.error;
  // Window edges of each wanted transit: in orb from an opening edge
  // (included) to a closing edge (excluded).
  std::vector<std::vector<std::pair<std::int64_t, bool>>> edges(wanted.size());
  for (const TransitEvent& e : result.events) {
    if (e.kind == EventKind::kEnters || e.kind == EventKind::kInOrbAtStart)
      edges[e.wanted].push_back({e.ut_seconds, true});
    if (e.kind == EventKind::kLeaves) edges[e.wanted].push_back({e.ut_seconds, false});
  }
  auto in_window = [&](std::size_t w, std::int64_t second) {
    bool in = false;
    for (const auto& [at, opens] : edges[w])
      if (at <= second) in = opens;
    return in;
  };
  int rows = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= days_in_month(2027, month); ++day) {
      EngineResult run = run_engine({"-i", "demo-settings.dat", "-i", "demo-chart.dat", "-T",
                                     std::to_string(month), std::to_string(day), "2027", "-R"},
                                    context);
      ASSERT_EQ(run.exit_code, 0) << run.error;
      // 0:00 at 1 h east.
      std::int64_t second = std::llround(
          seconds_of_julian_day(julian_day_ut(2027, month, day, -1)));
      std::set<std::string> listed = listed_transits(run.listing);
      for (std::size_t w = 0; w < wanted.size(); ++w)
        EXPECT_EQ(listed.count(describe(wanted[w])) > 0, in_window(w, second))
            << describe(wanted[w]) << " on " << day << "." << month << ".2027";
      ++rows;
    }
  }
  EXPECT_EQ(rows, 365);
}

TEST(TransitEvents, UnknownCodesAreErrorsObjectsNeverListedHaveNoEvents) {
  EngineContext context(SwitchFiles{read_file, ""}, {});
  common::TablePass args = table_args("demo-settings.dat", "demo-chart.dat");
  EventSpan year{1, 1, 2027, 1, 1, 2028};
  struct Case {
    WantedTransit wanted;
    const char* error;  // empty: no error and no events
  } const kCases[] = {
      {{"Xyz", "Con", "Sun"}, "unknown transiting object \"Xyz\""},
      {{"Sun", "Abc", "Sun"}, "unknown aspect \"Abc\""},
      {{"Sun", "Con", "Qqq"}, "unknown natal object \"Qqq\""},
      {{"Moo", "Con", "Sun"}, ""},  // the Moon does not transit in these settings
      {{"Sun", "Qui", "Sun"}, ""},  // -A 5: the quintile is off
  };
  for (const Case& c : kCases) {
    EventSearchResult result = find_transit_events(args, context, year, {c.wanted});
    EXPECT_EQ(result.exit_code, *c.error ? 1 : 0) << describe(c.wanted);
    EXPECT_EQ(result.error, c.error) << describe(c.wanted);
    EXPECT_TRUE(result.events.empty()) << describe(c.wanted);
  }
  EventSearchResult missing =
      find_transit_events(table_args("demo-settings.dat", "absent.dat"), context, year,
                          {{"Sun", "Con", "Sun"}});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_FALSE(missing.error.empty());
}

TEST(TransitEvents, SpanAndLocalClockAsTheListingPlacesThem) {
  EngineContext context(SwitchFiles{read_file, ""}, {});
  EventSearchResult result =
      find_transit_events(table_args("demo-settings.dat", "demo-chart.dat"), context,
                          {1, 1, 2027, 2, 1, 2027}, {{"Sun", "Con", "Mar"}});
  ASSERT_EQ(result.exit_code, 0) << result.error;
  EXPECT_EQ(result.local_offset_hours, 1) << "-z -1:00, standard time";
  // 1.1.2027 0:00 at 1 h east is 31.12.2026 23:00 UT; 1.2.2027 likewise.
  const std::int64_t kStart = 1798758000, kEnd = kStart + 31 * 86400;
  for (const TransitEvent& e : result.events) {
    EXPECT_GE(e.ut_seconds, kStart);
    EXPECT_LE(e.ut_seconds, kEnd);
    if (e.kind == EventKind::kInOrbAtStart) {
      EXPECT_EQ(e.ut_seconds, kStart);
    }
    if (e.kind == EventKind::kInOrbAtEnd) {
      EXPECT_EQ(e.ut_seconds, kEnd);
    }
  }
  for (EventKind kind : {EventKind::kEnters, EventKind::kExact, EventKind::kStation,
                         EventKind::kLeaves, EventKind::kInOrbAtStart, EventKind::kInOrbAtEnd})
    EXPECT_STRNE(event_word(kind), "?");
  EXPECT_STREQ(event_word(EventKind::kInOrbAtStart), "in orb at start");
}

}  // namespace
}  // namespace transit_engine
