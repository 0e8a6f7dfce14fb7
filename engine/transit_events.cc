#include "transit_events.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "body_motion.h"
#include "engine_error.h"
#include "transits.h"

namespace transit_engine {
namespace {

struct WantedAspect {
  std::size_t wanted;
  int aspect;
};

// A transiting body and a natal point that some wanted transits share.
struct Pair {
  int natal = 0;
  ObjectPosition natal_position;
  std::vector<WantedAspect> wanted;
};

// A longitude of the transiting body where a line of `pair` may appear or
// disappear (the edge of some aspect's orb), or where `aspect` is exact.
struct Target {
  double longitude;  // [0, 360)
  std::size_t pair;
  int aspect;
  bool exact;
};

struct SpanMoments {
  double first_jd, end_jd;
  std::int64_t first, end;  // whole seconds
};

std::optional<int> object_of_code(const std::string& code) {
  for (int i = 0; i <= object::kLastCusp; ++i)
    if (std::string(object_name(i)).substr(0, 3) == code) return i;
  return std::nullopt;
}

std::optional<int> aspect_of_code(const std::string& code) {
  for (int i = 1; i <= kAspectKinds; ++i)
    if (code == aspect_code(i)) return i;
  return std::nullopt;
}

// The search for one transiting body against the natal points it is
// wanted with.
class BodySearch {
 public:
  BodySearch(const Settings& settings, const BodyMotion& motion, std::vector<Pair> pairs,
             const SpanMoments& span, std::vector<TransitEvent>* events)
      : settings_(settings), motion_(motion), pairs_(std::move(pairs)), span_(span),
        events_(events) {
    make_targets();
  }

  // In orb at the span's start, and the first sample.
  void start() {
    in_orb_at(span_.first_jd, span_.first, EventKind::kInOrbAtStart);
    before_ = motion_.first_sample(static_cast<double>(span_.first));
  }

  // Every event up to `until` (seconds), in the order found.
  void advance(double until) {
    while (before_.seconds < until) {
      MotionSample after =
          motion_.sample(std::min(before_.seconds + motion_.sample_step(), until), before_);
      interval(before_, after, 0);
      before_ = after;
    }
  }

  // In orb at the span's end.
  void finish() { in_orb_at(span_.end_jd, span_.end, EventKind::kInOrbAtEnd); }

 private:
  static int sign_of(double x) { return (x > 0) - (x < 0); }

  // Every edge of an orb that can change the pair's line: those of the
  // aspects up to the last one wanted (an earlier aspect that fits takes
  // the line), and the exact angles of the wanted ones.
  void make_targets() {
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
      const Pair& pair = pairs_[p];
      int last = 0;
      for (const WantedAspect& w : pair.wanted) last = std::max(last, w.aspect);
      last = std::min(last, settings_.aspects.count);
      for (int aspect = 1; aspect <= last; ++aspect) {
        double limit = max_orb(settings_, aspect, motion_.object(), pair.natal);
        if (!(limit > 0)) continue;
        for (double separation : {aspect_angle(aspect) - limit, aspect_angle(aspect) + limit})
          if (separation > 0 && separation < 180) add_targets(p, aspect, separation, false);
      }
      for (const WantedAspect& w : pair.wanted) add_targets(p, w.aspect, aspect_angle(w.aspect), true);
    }
    std::sort(targets_.begin(), targets_.end(),
              [](const Target& a, const Target& b) { return a.longitude < b.longitude; });
    targets_.erase(std::unique(targets_.begin(), targets_.end(),
                               [](const Target& a, const Target& b) {
                                 return a.longitude == b.longitude && a.pair == b.pair &&
                                        a.aspect == b.aspect && a.exact == b.exact;
                               }),
                   targets_.end());
  }

  void add_targets(std::size_t pair, int aspect, double separation, bool exact) {
    double natal = pairs_[pair].natal_position.longitude;
    targets_.push_back({normalize_degrees(natal + separation), pair, aspect, exact});
    targets_.push_back({normalize_degrees(natal - separation), pair, aspect, exact});
  }

  // Between two samples: a station splits the interval; two stations
  // hidden between samples show as motion against the speed, and the
  // interval is halved until they are found.
  void interval(const MotionSample& a, const MotionSample& b, int depth) {
    if (!motion_.speed_is_real()) return crossings(a, b);
    int sa = sign_of(a.speed), sb = sign_of(b.speed);
    if (sa != 0 && sb != 0 && sa != sb) {
      // Placing a station to the band's middle costs hundreds of positions
      // for a slow body: only done when it is an event. In the seconds
      // between, the body moves by a billionth of a degree or so.
      BodyMotion::Turn turn = motion_.turn(a, b);
      double moment = turn.middle();
      if (any_line_at(motion_.at(moment))) {
        moment = motion_.station(a, b, turn);
        station(moment, sb < 0);
      }
      MotionSample turning = motion_.sample(moment, a);
      crossings(a, turning);
      crossings(turning, b);
      return;
    }
    int moved = sign_of(b.longitude - a.longitude);
    if (moved == 0 || moved == sa || depth >= 24) return crossings(a, b);
    MotionSample middle = motion_.sample((a.seconds + b.seconds) / 2, a);
    interval(a, middle, depth + 1);
    interval(middle, b, depth + 1);
  }

  // Every target longitude passed between a and b, where the body moves one
  // way only; each passage is taken once, at the later end of the interval
  // in time.
  void crossings(const MotionSample& a, const MotionSample& b) {
    if (b.longitude == a.longitude || targets_.empty()) return;
    bool forward = b.longitude > a.longitude;
    double low = std::min(a.longitude, b.longitude), high = std::max(a.longitude, b.longitude);
    for (double turn = std::floor(low / 360) * 360; turn <= high; turn += 360) {
      auto from = std::lower_bound(targets_.begin(), targets_.end(), low - turn,
                                   [](const Target& t, double v) { return t.longitude < v; });
      for (auto it = from; it != targets_.end() && it->longitude + turn <= high; ++it) {
        double target = it->longitude + turn;
        bool inside = forward ? target > low : target < high;
        if (!inside) continue;
        double moment = motion_.crossing(a, b, target);
        if (it->exact) exact(*it, moment);
        else edge(*it, moment);
      }
    }
  }

  // The aspect of the pair's line at a whole second; 0 for none.
  int aspect_at(std::int64_t second, std::size_t pair) {
    const Pair& p = pairs_[pair];
    std::optional<Transit> line = transit_of_pair(settings_, motion_.object(), p.natal,
                                                  position_at(second), p.natal_position);
    return line ? line->aspect : 0;
  }

  const ObjectPosition& position_at(std::int64_t second) {
    auto found = positions_.find(second);
    if (found != positions_.end()) return found->second;
    if (positions_.size() > 64) positions_.clear();
    return positions_[second] = motion_.at(static_cast<double>(second));
  }

  void add(std::int64_t second, EventKind kind, std::size_t wanted, double orb, bool retrograde) {
    events_->push_back({second, kind, wanted, orb, retrograde});
  }

  // Rounded to the nearest second; where the exact angle is also where
  // another aspect's orb ends, the line begins or ends at the exact moment,
  // and the second on the other side of it has the line.
  void exact(const Target& target, double moment) {
    std::int64_t second = std::llround(moment);
    if (aspect_at(second, target.pair) != target.aspect) {
      std::int64_t other = second + (static_cast<double>(second) < moment ? 1 : -1);
      if (aspect_at(other, target.pair) != target.aspect) return;
      second = other;
    }
    if (second < span_.first || second > span_.end) return;
    bool retrograde = position_at(second).speed < 0;
    for (const WantedAspect& w : pairs_[target.pair].wanted)
      if (w.aspect == target.aspect) add(second, EventKind::kExact, w.wanted, 0, retrograde);
  }

  // An orb's edge crossed at `moment`: the line changes between the two
  // whole seconds around it, or, when the crossing falls close to a whole
  // second, possibly at the next pair of seconds.
  void edge(const Target& target, double moment) {
    std::int64_t second = static_cast<std::int64_t>(std::floor(moment));
    double fraction = moment - static_cast<double>(second);
    change(target.pair, second, second + 1);
    if (fraction < 0.01) change(target.pair, second - 1, second);
    if (fraction > 0.99) change(target.pair, second + 1, second + 2);
  }

  void change(std::size_t pair, std::int64_t before, std::int64_t after) {
    if (after <= span_.first || after > span_.end) return;
    int was = aspect_at(before, pair), is = aspect_at(after, pair);
    if (was == is) return;
    for (const WantedAspect& w : pairs_[pair].wanted) {
      bool in_before = was == w.aspect, in_after = is == w.aspect;
      if (in_before == in_after) continue;
      add(after, in_after ? EventKind::kEnters : EventKind::kLeaves, w.wanted,
          max_orb(settings_, w.aspect, motion_.object(), pairs_[pair].natal),
          position_at(after).speed < 0);
    }
  }

  void station(double moment, bool turns_retrograde) {
    std::int64_t second = std::llround(moment);
    if (second < span_.first || second > span_.end) return;
    lines_at(position_at(second), second, EventKind::kStation, turns_retrograde);
  }

  void in_orb_at(double jd, std::int64_t second, EventKind kind) {
    ObjectPosition position = motion_.at_julian_day(jd);
    lines_at(position, second, kind, position.speed < 0);
  }

  bool any_line_at(const ObjectPosition& position) const {
    for (const Pair& pair : pairs_) {
      std::optional<Transit> line = transit_of_pair(settings_, motion_.object(), pair.natal,
                                                    position, pair.natal_position);
      if (!line) continue;
      for (const WantedAspect& w : pair.wanted)
        if (w.aspect == line->aspect) return true;
    }
    return false;
  }

  // An event for each wanted transit whose line the listing has with the
  // body at `position`, with its orb.
  void lines_at(const ObjectPosition& position, std::int64_t second, EventKind kind,
                bool retrograde) {
    for (const Pair& pair : pairs_) {
      std::optional<Transit> line = transit_of_pair(settings_, motion_.object(), pair.natal,
                                                    position, pair.natal_position);
      if (!line) continue;
      for (const WantedAspect& w : pair.wanted)
        if (w.aspect == line->aspect) add(second, kind, w.wanted, std::fabs(line->offset), retrograde);
    }
  }

  const Settings& settings_;
  BodyMotion motion_;
  std::vector<Pair> pairs_;
  SpanMoments span_;
  std::vector<TransitEvent>* events_;
  std::vector<Target> targets_;
  std::map<std::int64_t, ObjectPosition> positions_;
  MotionSample before_;
};

// The span is searched a month at a time, every body in turn, so that
// events come out in time order while only a month's worth is held.
constexpr double kChunkSeconds = 30 * 86400.0;
// A crossing near a month's end may give an event a second or so after
// it, a station a few seconds: events that close are held for the next
// month.
constexpr std::int64_t kHeldSeconds = 60;

auto event_key(const TransitEvent& e) { return std::make_tuple(e.ut_seconds, e.wanted, e.kind); }

// Sorts `found`, drops the same event found twice, and hands on those
// before `limit`, keeping the rest.
void hand_on(std::vector<TransitEvent>* found, std::int64_t limit, const EventSink& sink) {
  std::sort(found->begin(), found->end(),
            [](const TransitEvent& a, const TransitEvent& b) { return event_key(a) < event_key(b); });
  found->erase(std::unique(found->begin(), found->end(),
                           [](const TransitEvent& a, const TransitEvent& b) {
                             return event_key(a) == event_key(b);
                           }),
               found->end());
  std::size_t handed = 0;
  while (handed < found->size() && (*found)[handed].ut_seconds < limit) sink((*found)[handed++]);
  found->erase(found->begin(), found->begin() + static_cast<std::ptrdiff_t>(handed));
}

// The moment of 0:00 of a day, as the table pass's run for that day reads it.
RunRequest request_for_day(const common::TablePass& pass, int month, int day, int year,
                           EngineContext& context, std::vector<std::string>* warnings) {
  common::Date date{static_cast<std::uint32_t>(day), static_cast<std::uint32_t>(month),
                    static_cast<std::uint32_t>(year)};
  return read_run_request(common::table_pass_arguments(pass, date), context, warnings);
}

// The settings of a progressed or directed pass for the wanted moving
// bodies, as the table's pass of that clock reads them for the span's first
// day.
RunRequest clock_request(const common::TablePass& pass, const EventSpan& span, common::Clock clock,
                         std::uint32_t moving, EngineContext& context) {
  common::Date date{static_cast<std::uint32_t>(span.first_day),
                    static_cast<std::uint32_t>(span.first_month),
                    static_cast<std::uint32_t>(span.first_year)};
  std::vector<std::string> ignored;
  return read_run_request(common::clock_pass_arguments(pass, date, clock, moving), context,
                          &ignored);
}

// The flags (common/bodies.h) of the moving bodies wanted on `clock`.
std::uint32_t moving_flags(const std::vector<WantedTransit>& wanted, common::Clock clock) {
  std::uint32_t flags = 0;
  for (const WantedTransit& w : wanted) {
    int row = common::body_row(w.transiting);
    if (w.clock == clock && row >= 0) flags |= common::kBodies[row].flag;
  }
  return flags;
}

double transit_jd(const RunRequest& request) {
  return chart_request(*request.transit, request.settings,
                       request.settings.objects.transit_hidden)
      .jd_ut;
}

// Transiting object -> natal object -> the wanted transits of that pair.
using WantedByBody = std::map<int, std::map<int, std::vector<WantedAspect>>>;

WantedByBody group_wanted(const std::vector<WantedTransit>& wanted, const Settings& settings,
                          common::Clock clock) {
  WantedByBody grouped;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const WantedTransit& w = wanted[i];
    if (w.clock != clock) continue;
    std::optional<int> moving = object_of_code(w.transiting);
    std::optional<int> aspect = aspect_of_code(w.aspect);
    std::optional<int> natal = object_of_code(w.natal);
    if (!moving) throw EngineError("unknown transiting object \"" + w.transiting + "\"");
    if (!aspect) throw EngineError("unknown aspect \"" + w.aspect + "\"");
    if (!natal) throw EngineError("unknown natal object \"" + w.natal + "\"");
    if (settings.objects.transit_hidden[*moving] || settings.objects.natal_hidden[*natal]) continue;
    grouped[*moving][*natal].push_back({i, *aspect});
  }
  return grouped;
}

// The searches of `clock`'s wanted transits, one per moving body, on the
// settings of `run`, that clock's pass.
void add_searches(const RunRequest& run, common::Clock clock,
                  const std::vector<WantedTransit>& wanted, const SpanMoments& moments,
                  EngineContext& context, std::vector<TransitEvent>* found,
                  std::vector<std::unique_ptr<BodySearch>>* searches) {
  const Settings& settings = run.settings;
  WantedByBody grouped = group_wanted(wanted, settings, clock);
  if (grouped.empty()) return;
  ChartRequest natal_chart = chart_request(*run.natal, settings, settings.objects.natal_hidden);
  const ChartPositions natal = context.natal_positions(natal_chart);
  PositionRules rules{settings.true_nodes, settings.fortune_checks_night};
  MotionClock motion_clock;
  double longitude_west = run.transit->longitude, latitude = run.transit->latitude;
  ChartPositions moving_natal{};
  if (clock != common::kTransitClock) {
    const ProgressionSettings& progression = settings.progression;
    motion_clock.kind = progression.kind == ProgressionKind::kSolarArc ? MotionClock::kDirected
                                                                       : MotionClock::kProgressed;
    motion_clock.natal_jd = natal_chart.jd_ut;
    motion_clock.rate = progression.rate;
    motion_clock.cusp_factor = progression.cusp_factor;
    longitude_west = natal_chart.longitude_west;
    latitude = natal_chart.latitude;
    // Solar arcs start from the natal places of the moving points.
    ChartRequest moving_chart = natal_chart;
    for (const auto& entry : grouped) moving_chart.wanted[entry.first] = true;
    moving_natal = context.ephemeris().chart(moving_chart.jd_ut, moving_chart.longitude_west,
                                             moving_chart.latitude, moving_chart.rules,
                                             moving_chart.wanted);
  }
  for (const auto& [moving, by_natal] : grouped) {
    std::vector<Pair> pairs;
    for (const auto& [natal_object, aspects] : by_natal)
      pairs.push_back({natal_object, natal[natal_object], aspects});
    motion_clock.natal_longitude = moving_natal[moving].longitude;
    BodyMotion motion(context.ephemeris(), moving, rules, longitude_west, latitude, motion_clock);
    searches->push_back(
        std::make_unique<BodySearch>(settings, motion, std::move(pairs), moments, found));
  }
}

}  // namespace

const char* event_word(EventKind kind) {
  switch (kind) {
    case EventKind::kEnters: return "enters";
    case EventKind::kExact: return "exact";
    case EventKind::kStation: return "station";
    case EventKind::kLeaves: return "leaves";
    case EventKind::kInOrbAtStart: return "in orb at start";
    case EventKind::kInOrbAtEnd: return "in orb at end";
  }
  return "?";
}

EventSearchResult find_transit_events(const common::TablePass& pass,
                                      EngineContext& context, const EventSpan& span,
                                      const std::vector<WantedTransit>& wanted,
                                      const EventSink& sink) {
  EventSearchResult result;
  try {
    RunRequest request = request_for_day(pass, span.first_month, span.first_day,
                                         span.first_year, context, &result.warnings);
    std::vector<std::string> ignored;
    RunRequest end_request =
        request_for_day(pass, span.end_month, span.end_day, span.end_year, context, &ignored);
    const ChartInfo& transit = *request.transit;
    result.local_offset_hours = effective_dst(transit.dst) - transit.zone;

    SpanMoments moments;
    moments.first_jd = transit_jd(request);
    moments.end_jd = transit_jd(end_request);
    moments.first = std::llround(seconds_of_julian_day(moments.first_jd));
    moments.end = std::llround(seconds_of_julian_day(moments.end_jd));
    if (moments.end < moments.first) throw EngineError("the span ends before it begins");

    std::vector<TransitEvent> found;
    std::vector<std::unique_ptr<BodySearch>> searches;
    // The clocks' settings must outlive their searches.
    std::vector<std::unique_ptr<RunRequest>> clock_requests;
    for (int c = 0; c < common::kClockCount; ++c) {
      common::Clock clock = static_cast<common::Clock>(c);
      bool any = false;
      for (const WantedTransit& w : wanted) any = any || w.clock == clock;
      if (!any) continue;
      std::uint32_t moving_wanted = moving_flags(wanted, clock);
      const RunRequest* clock_run = &request;
      if (clock != common::kTransitClock) {
        clock_requests.push_back(std::make_unique<RunRequest>(
            clock_request(pass, span, clock, moving_wanted, context)));
        clock_run = clock_requests.back().get();
      }
      add_searches(*clock_run, clock, wanted, moments, context, &found, &searches);
    }
    for (auto& search : searches) search->start();
    double end = static_cast<double>(moments.end);
    for (double until = static_cast<double>(moments.first); until < end;) {
      until = std::min(until + kChunkSeconds, end);
      for (auto& search : searches) search->advance(until);
      hand_on(&found, static_cast<std::int64_t>(until) - kHeldSeconds, sink);
    }
    for (auto& search : searches) search->finish();
    hand_on(&found, std::numeric_limits<std::int64_t>::max(), sink);
  } catch (const std::exception& error) {
    result.exit_code = 1;
    result.error = error.what();
  }
  return result;
}

EventSearchResult find_transit_events(const common::TablePass& pass,
                                      EngineContext& context, const EventSpan& span,
                                      const std::vector<WantedTransit>& wanted) {
  std::vector<TransitEvent> events;
  EventSearchResult result = find_transit_events(
      pass, context, span, wanted, [&](const TransitEvent& e) { events.push_back(e); });
  if (result.exit_code == 0) result.events = std::move(events);
  return result;
}

}  // namespace transit_engine
