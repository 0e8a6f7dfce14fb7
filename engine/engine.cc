/*
 * Turns one argument list into a transit listing in three stages. read_run_request builds the
 * request from the startup file, the leading "-i FILE" words and the rest of the arguments.
 * compute_run places the natal chart and the moving chart (transits, or a progressed chart for
 * -Tp) and finds the transits between them. format_run writes the text. EngineContext carries work
 * from run to run: the opened ephemeris, the last few natal charts, optional transit moments,
 * progressed charts and the parsed leading request, each reused only while its request compares
 * equal or its files load back the same. Anything thrown during a run becomes exit code 1 in
 * compute_run.
 */
#include "engine.h"

#include "listing.h"
#include "moment_cache.h"
#include "progressions.h"
#include "transits.h"

namespace transit_engine {
namespace {

// Tries each folder in order and applies only the first astrolog.as that loads. A failed apply
// becomes one warning, not an error. For example, with {"/nowhere", "/opt/vx"}, nothing loads from
// /nowhere, so /opt/vx/astrolog.as is applied and the search ends.
void read_startup_file(EngineContext& context, RunRequest* request,
                       std::vector<std::string>* warnings) {
  for (const std::string& folder : context.startup_folders()) {
    // program_context turns an unset $ASTROLOG into an empty entry; without this skip it would
    // become the path "/astrolog.as".
    if (folder.empty()) continue;
    std::string path = folder + "/astrolog.as";
    std::shared_ptr<const SwitchFile> file = context.files().load(path);
    if (!file) continue;
    std::string warning;
    if (!apply_startup_file(*file, path, context.files(), request, &warning))
      warnings->push_back(warning);
    // The search ends at the first file found, even when applying it failed, so later folders are
    // never read as a fallback.
    return;
  }
}

// All wanted objects are asked for in one call. Objects the ephemeris cannot place are reported in
// placed.missing instead of by a throw, so the caller decides whether that ends the run.
PlacedChart place_chart(const Ephemeris& ephemeris, const ChartRequest& request) {
  PlacedChart placed;
  placed.positions = ephemeris.chart(request.jd_ut, request.longitude_west, request.latitude,
                                     request.rules, request.wanted, &placed.missing);
  return placed;
}

// Hands on the message of an object not placed, or, for a caller that takes
// none, fails as the ephemeris does.
const ChartPositions& delivered(const PlacedChart& placed, std::string* missing) {
  // Only the first message reaches the caller: once *missing is filled, later charts leave it as
  // it is. So when the natal chart and then the transit chart both miss an object, the natal
  // chart's message is kept.
  if (!placed.missing.empty()) {
    if (!missing) throw EngineError("ephemeris: " + placed.missing);
    if (missing->empty()) *missing = placed.missing;
  }
  return placed.positions;
}

// The moving chart of -Tp: the natal chart is placed once with every object
// either side lists (solar arcs start from the natal places), and the Sun,
// Moon and Ascendant that Fortune comes from.
void compute_progressed(EngineContext& context, ComputedRun* run) {
  const RunRequest& request = run->request;
  const Settings& settings = request.settings;
  std::array<bool, kObjectSlots> hidden = settings.objects.natal_hidden;
  // An object is hidden for the natal placing only when both sides hide it, so one placing serves
  // the natal listing and the solar arc.
  for (int i = 0; i < kObjectSlots; ++i) hidden[i] = hidden[i] && settings.objects.transit_hidden[i];
  for (int i : {object::kSun, object::kMoon, object::kAscendant}) hidden[i] = false;
  ChartRequest natal_chart = chart_request(*request.natal, settings, hidden);
  // No missing slot is passed, so an object the ephemeris cannot place ends a -Tp run with
  // EngineError. The natal chart comes from the context's kept natals and is copied into the run.
  run->natal = context.natal_positions(natal_chart);
  // After placing, wanted is narrowed to the transit side's objects, so the moving chart lists
  // only those while run->natal keeps the union. Slots past kLastCusp keep their value.
  for (int i = 0; i <= object::kLastCusp; ++i)
    natal_chart.wanted[i] = !settings.objects.transit_hidden[i];
  // Only jd_ut is taken, and chart_request computes it from date, time, zone and DST alone, so the
  // hidden array passed here does not change it.
  double target_jd =
      chart_request(*request.transit, settings, settings.objects.transit_hidden).jd_ut;
  if (settings.progression.kind == ProgressionKind::kSolarArc) {
    // The natal places moved on: nothing to place.
    run->moving = progressed_chart(context.ephemeris(), natal_chart, run->natal, target_jd,
                                   settings.progression);
  } else {
    // Every other kind goes through the context's ProgressedCharts, which keeps charts across
    // runs; the natal positions are passed along so that it can place from them.
    run->moving = context.progressed_positions(
        Progression{natal_chart, run->natal, settings.progression}, target_jd);
  }
}

}  // namespace

// Converts local clock time to UT hours as time + zone - DST, with the zone counted in hours west.
// For example, 7:45 at zone -1:00, with effective_dst giving 0, is 7.75 - 1 = 6.75 hours UT on the
// chart's date.
ChartRequest chart_request(const ChartInfo& chart, const Settings& settings,
                           const std::array<bool, kObjectSlots>& hidden) {
  ChartRequest request;
  request.jd_ut = julian_day_ut(chart.date.year, chart.date.month, chart.date.day,
                                chart.time + chart.zone - effective_dst(chart.dst));
  request.longitude_west = chart.longitude;
  request.latitude = chart.latitude;
  request.rules = PositionRules{settings.true_nodes, settings.fortune_checks_night};
  // Only slots up to kLastCusp are set; any later slot keeps the default of a new ChartRequest.
  for (int i = 0; i <= object::kLastCusp; ++i) request.wanted[i] = !hidden[i];
  return request;
}

// Splits the arguments at the end of the leading "-i FILE" pairs. The pairs, together with the
// startup file, go through the context's cached leading request. The remaining words are applied
// onto a copy of that request, and check_request runs last so that it sees the whole request.
RunRequest read_run_request(const std::vector<std::string>& args, EngineContext& context,
                            std::vector<std::string>* warnings) {
  size_t lead = 0;
  while (lead + 1 < args.size() && args[lead] == "-i") lead += 2;
  RunRequest request = context.leading_request(args, lead, warnings);
  // The remaining words get an empty file name, so their messages carry no file prefix ("Unknown
  // switch '-YQQ'"), unlike those from a file ("unknown.dat: ...").
  apply_switch_line(SwitchLine(args.begin() + lead, args.end()), "", context.files(), &request);
  check_request(request);
  return request;
}

// The cached result of the leading words. loads pairs each file path read while applying them with
// what load returned, so a later run can tell whether any file changed. request and warnings are
// what reading them produced.
struct EngineContext::LeadingRequest {
  SwitchLine words;
  SwitchFileCache::Loads loads;
  RunRequest request;
  std::vector<std::string> warnings;
};

// Reuses the cached request only when the leading words are equal and every recorded file loads
// back the same result. Otherwise it reads again from the installed settings, exactly as a new
// context would. The cached warnings are appended on every call, so each run repeats the startup
// file's warning. The request is returned as a copy, so the caller can apply more switches without
// touching the cache.
RunRequest EngineContext::leading_request(const std::vector<std::string>& args, size_t lead,
                                          std::vector<std::string>* warnings) {
  SwitchLine words(args.begin(), args.begin() + lead);
  bool holds = leading_ && leading_->words == words;
  // Each file is read again as a run reads it; the same text gives the
  // same split file back.
  for (size_t i = 0; holds && i < leading_->loads.size(); ++i)
    holds = files_.load(leading_->loads[i].first) == leading_->loads[i].second;
  if (!holds) {
    // The old cache is dropped before reading, so a throw below leaves no cache at all and the
    // next run reads everything again.
    leading_.reset();
    auto fresh = std::make_unique<LeadingRequest>();
    fresh->words = std::move(words);
    fresh->request.settings = installed_settings();
    // From here on every load is recorded into fresh->loads; the record is switched off on both
    // the normal path and the throwing path.
    files_.note_loads(&fresh->loads);
    try {
      read_startup_file(*this, &fresh->request, &fresh->warnings);
      apply_switch_line(fresh->words, "", files_, &fresh->request);
    } catch (...) {
      // Recording stops before rethrowing, so later loads are not written into a record that is
      // about to be discarded.
      files_.note_loads(nullptr);
      throw;
    }
    files_.note_loads(nullptr);
    leading_ = std::move(fresh);
  }
  // The cached warnings are appended, not assigned, so anything already in *warnings stays first.
  warnings->insert(warnings->end(), leading_->warnings.begin(), leading_->warnings.end());
  return leading_->request;
}

EngineContext::EngineContext(SwitchFiles files, std::vector<std::string> startup_folders)
    : files_(std::move(files)), startup_folders_(std::move(startup_folders)) {}

EngineContext::~EngineContext() = default;

// Once switched on it stays on; a second call keeps the cache it already has.
void EngineContext::keep_transit_moments() {
  if (!moments_) moments_ = std::make_unique<MomentCache>();
}

// Without moments, transit_ is overwritten on each call, so the returned reference holds only
// until the next call. With moments, the lambda lets MomentCache place a chart when it needs one.
// Either way, missing is handled as for natal_positions.
const ChartPositions& EngineContext::transit_positions(const ChartRequest& request,
                                                       std::string* missing) {
  if (!moments_) {
    transit_ = place_chart(ephemeris(), request);
    return delivered(transit_, missing);
  }
  return delivered(
      moments_->positions(request, [&] { return place_chart(ephemeris(), request); }),
      missing);
}

const ChartPositions& EngineContext::progressed_positions(const Progression& progression,
                                                          double target_jd) {
  // The lambda places from the kept natal positions at whatever jd ProgressedCharts asks for; the
  // lambda captures progression by reference and is only used during this call.
  return progressed_.chart(progression, target_jd, [&](double jd) {
    return progressed_chart(ephemeris(), progression.natal_chart, progression.natal, jd,
                            progression.settings);
  });
}

const Ephemeris& EngineContext::ephemeris() {
  // Opened on first use, so runs that fail before placing anything never open the ephemeris.
  if (!ephemeris_) ephemeris_ = std::make_unique<Ephemeris>();
  return *ephemeris_;
}

// Searches the up to kKeptNatals kept charts. A hit hands out its earlier missing message again,
// or throws again when missing is null. A miss places the chart and appends it, dropping the
// oldest when four are kept, so a fifth distinct request drops the first. On a std::deque,
// push_back and pop_front leave references to the other entries valid.
const ChartPositions& EngineContext::natal_positions(const ChartRequest& request,
                                                     std::string* missing) {
  for (const PlacedNatal& natal : natals_) {
    if (natal.request == request) return delivered(natal.placed, missing);
  }
  // Placed before it is kept, so that a failure leaves nothing half placed.
  PlacedChart placed = place_chart(ephemeris(), request);
  if (natals_.size() == kKeptNatals) natals_.pop_front();
  natals_.push_back(PlacedNatal{request, std::move(placed)});
  return delivered(natals_.back().placed, missing);
}

// Each field is compared exactly, doubles included: a jd_ut differing in the last bit counts as
// another request and is placed again.
bool operator==(const ChartRequest& a, const ChartRequest& b) {
  return a.jd_ut == b.jd_ut && a.longitude_west == b.longitude_west &&
         a.latitude == b.latitude && a.rules.true_nodes == b.rules.true_nodes &&
         a.rules.fortune_checks_night == b.rules.fortune_checks_night && a.wanted == b.wanted;
}

// In a transit run the natal chart is placed before the transit chart, and both share
// ephemeris_message, so only the first missing object is reported. On failure, *run may be partly
// filled and output_path stays empty; callers must check exit_code before using *run.
EngineResult compute_run(const std::vector<std::string>& args, EngineContext& context,
                         ComputedRun* run) {
  EngineResult result;
  try {
    run->request = read_run_request(args, context, &result.warnings);
    const Settings& settings = run->request.settings;
    if (run->request.progressed) {
      compute_progressed(context, run);
    } else {
      // As Astrolog: the natal chart is placed first, and only the first
      // object that could not be placed is reported.
      run->natal = context.natal_positions(
          chart_request(*run->request.natal, settings, settings.objects.natal_hidden),
          &result.ephemeris_message);
      run->moving = context.transit_positions(
          chart_request(*run->request.transit, settings, settings.objects.transit_hidden),
          &result.ephemeris_message);
    }
    // Both branches leave run->moving and run->natal set, so transits are found the same way for
    // -T and -Tp.
    run->transits = find_transits(run->moving, run->natal, settings);
    result.output_path = run->request.output_path;
  } catch (const std::exception& error) {
    result.exit_code = 1;
    result.error = error.what();
    // A failed run reports only its error, not an ephemeris message gathered before the throw.
    result.ephemeris_message.clear();
  }
  return result;
}

std::string format_run(const ComputedRun& run) {
  return format_listing(run.request, run.transits, run.moving, run.natal);
}

// The listing is formatted only after a run that succeeded, so a failed run's result carries an
// empty listing.
EngineResult run_engine(const std::vector<std::string>& args, EngineContext& context) {
  ComputedRun run;
  EngineResult result = compute_run(args, context, &run);
  if (result.exit_code == 0) result.listing = format_run(run);
  return result;
}

}  // namespace transit_engine
