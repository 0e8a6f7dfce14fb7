/*
 * Applies lines of switches to a RunRequest in the order they are read. Each word becomes a
 * SwitchCall whose name is looked up in kSwitches. A handled switch changes settings, charts or
 * flags; the other kinds only take their values, so the next switch can be found, or fail when
 * they would change the listing. A -i switch reads another file through the shared cache and
 * applies it with a nested Applier that writes into the same request. Order matters, because
 * charts copy the default zone, daylight saving and place when their switch is read. check_request
 * judges the finished request.
 */
#include "switches.h"

#include <cstring>

#include "chart_values.h"
#include "ephemeris.h"

namespace transit_engine {
namespace {

// Switch files may name other switch files; this stops a file naming itself.
constexpr int kMaxFileDepth = 16;

class Applier;
using Handler = void (*)(Applier&, SwitchCall&);

// How a switch is taken: by its own handler; as a number of values passed
// over; as "FIRST LAST value..." passed over; or as a switch that draws
// another chart, taken only while it does not switch that chart on.
enum class Kind { kHandled, kValues, kRangeValues, kOtherChart };

// values counts the words taken for kValues and kOtherChart. handle is set only for kHandled
// entries and is null for the rest.
struct SwitchEntry {
  const char* name;
  Kind kind;
  int values;
  Handler handle;
};

// Flags whose other state would change the listing in ways not implemented:
// the state Astrolog is installed with, and what the other state does.
struct FixedFlag {
  const char* name;
  bool installed;
  const char* what;
};

// Each flag's current state lives in RunRequest::fixed_flags and is seeded from installed the
// first time its switch is read.
const FixedFlag kFixedFlags[] = {
    {"b", true, "Astrolog's own older formulas instead of the ephemeris files"},
    {"b0", false, "positions to the second"},
    {"s", false, "sidereal zodiac"},
    {"Ys", false, "positions in the plane of the solar system"},
    {"Yd", false, "European date format"},
    {"Yt", false, "24-hour times"},
    {"Yr", false, "rounded positions"},
    {"Yz1", false, "zone and daylight saving combined"},
    {"X", false, "graphics"},
};

// Nested appliers share the cache and the request and differ only in depth, so a file's switches
// act as if they were written in place of its -i.
class Applier {
 public:
  Applier(SwitchFileCache& files, RunRequest* request, int depth)
      : files_(files), request_(*request), depth_(depth) {}

  void apply(const SwitchLine& words, const std::string& file);
  void include(SwitchCall& call, const std::string& path);
  RunRequest& request() { return request_; }
  Settings& settings() { return request_.settings; }

 private:
  SwitchFileCache& files_;
  RunRequest& request_;
  int depth_;
};

// --- values ---------------------------------------------------------------

CalendarDay take_date(SwitchCall& call) {
  CalendarDay date;
  std::string month = call.value(1);
  std::optional<int> parsed_month = parse_month(month);
  if (!parsed_month) call.bad_value(1);
  date.month = *parsed_month;
  std::string day = call.value(2);
  std::optional<int> parsed_day = parse_integer(day);
  if (!parsed_day) call.bad_value(2);
  date.day = *parsed_day;
  std::string year = call.value(3);
  std::optional<int> parsed_year = parse_integer(year);
  if (!parsed_year) call.bad_value(3);
  date.year = *parsed_year;
  if (date.year < kEarliestYear || date.year > kLatestYear) call.out_of_range(3, year);
  if (!is_valid_date(date.year, date.month, date.day)) call.out_of_range(2, day);
  return date;
}

template <typename T>
T take(SwitchCall& call, int parameter, std::optional<T> (*parse)(const std::string&)) {
  std::optional<T> parsed = parse(call.value(parameter));
  if (!parsed) call.bad_value(parameter);
  return *parsed;
}

// --- charts and the moment --------------------------------------------------

// -q MONTH DAY YEAR TIME, -qa ... ZONE LON LAT, -qb ... DST ZONE LON LAT.
void handle_chart(Applier& applier, SwitchCall& call) {
  const Settings& settings = applier.settings();
  // Starting from the defaults gives plain -q the default daylight saving, zone and place.
  ChartInfo chart{{}, 0, settings.default_dst, settings.default_zone,
                  settings.default_longitude, settings.default_latitude};
  chart.date = take_date(call);
  chart.time = take<double>(call, 4, parse_time);
  // at counts parameter numbers. -qa reads zone, longitude and latitude as 5 to 7; -qb reads
  // daylight saving as 5 and shifts those three to 6 to 8.
  int at = 5;
  if (call.name() == "qa") chart.dst = 0;
  if (call.name() == "qb") chart.dst = take<double>(call, at++, parse_dst);
  if (call.name() != "q") {
    chart.zone = take<double>(call, at++, parse_zone);
    chart.longitude = take<double>(call, at++, parse_longitude);
    chart.latitude = take<double>(call, at, parse_latitude);
  }
  // The new chart replaces any earlier natal chart as a whole.
  applier.request().natal = chart;
}

void handle_name(Applier& applier, SwitchCall& call) {
  applier.request().name = call.value(1);
  applier.request().place = call.value(2);
}

// -z ZONE sets the default zone and the chart's; without a value the chart
// alone moves one hour east.
void handle_zone(Applier& applier, SwitchCall& call) {
  std::optional<std::string> next = call.peek();
  // Only a word that parses as a zone is taken; any other word is left for the next switch.
  std::optional<double> zone = next ? parse_zone(*next) : std::nullopt;
  std::optional<ChartInfo>& natal = applier.request().natal;
  if (!zone) {
    // Zones count west positive, so subtracting an hour moves the chart east. The default zone is
    // left as it was.
    if (natal) natal->zone -= 1;
    return;
  }
  call.skip();
  applier.settings().default_zone = *zone;
  if (natal) natal->zone = *zone;
}

// -z0 DST sets the default daylight saving and the chart's; without a value
// it switches the default between standard and daylight time.
void handle_dst(Applier& applier, SwitchCall& call) {
  std::optional<std::string> next = call.peek();
  std::optional<double> dst = next ? parse_dst(*next) : std::nullopt;
  if (dst) {
    call.skip();
  } else {
    // The autodetect value counts as 0 here. So from the installed state a bare -z0 gives 1, from
    // 1 it gives 0, and any other nonzero value also gives 0.
    dst = effective_dst(applier.settings().default_dst) == 0 ? 1.0 : 0.0;
  }
  applier.settings().default_dst = *dst;
  // The natal chart, if there is one, follows the default. A transit chart already recorded keeps
  // what it took.
  if (applier.request().natal) applier.request().natal->dst = *dst;
}

void handle_location(Applier& applier, SwitchCall& call) {
  double longitude = take<double>(call, 1, parse_longitude);
  double latitude = take<double>(call, 2, parse_latitude);
  applier.settings().default_longitude = longitude;
  applier.settings().default_latitude = latitude;
  if (std::optional<ChartInfo>& natal = applier.request().natal) {
    natal->longitude = longitude;
    natal->latitude = latitude;
  }
}

// -T MONTH DAY YEAR, -Tt MONTH DAY YEAR TIME: the transit chart takes the
// default zone, daylight saving and place as they stand now. -Tp and -Ttp
// take the same moment as the one to progress the natal chart to; they
// switch the same listing as -T.
void handle_transits(Applier& applier, SwitchCall& call) {
  const Settings& settings = applier.settings();
  // The transit chart copies the defaults as they stand now. -z, -z0 and -zl read later do not
  // reach it.
  ChartInfo chart{{}, 0, settings.default_dst, settings.default_zone,
                  settings.default_longitude, settings.default_latitude};
  chart.date = take_date(call);
  // Plain -T and -Tp leave the time at 0.
  if (call.name() == "Tt" || call.name() == "Ttp") chart.time = take<double>(call, 4, parse_time);
  // The listing toggles under a bare prefix, so two bare -T switches leave it off, though the
  // second one's chart is still recorded.
  call.apply_flag(&applier.request().transit_listing);
  // This is set from the name alone, whatever the prefix, so a later -T clears an earlier -Tp.
  applier.request().progressed = call.name().back() == 'p';
  applier.request().transit = chart;
}

// _p, _p0, _p1 choose secondary progressions, solar arc directions or solar
// arc houses for -Tp; with ":" they take the date of a progressed chart
// first. Otherwise they draw that chart.
void handle_progression_kind(Applier& applier, SwitchCall& call) {
  // A "-" or "=" prefix would draw the progressed chart, so only "_" and ":" get past here. ":"
  // takes a date and drops it.
  if (call.prefix() != '_' && call.prefix() != ':') call.not_implemented("another chart");
  if (call.prefix() == ':') take_date(call);
  const std::string& name = call.name();
  // Plain _p chooses secondary progressions.
  applier.settings().progression.kind = name == "p0"   ? ProgressionKind::kSolarArc
                                        : name == "p1" ? ProgressionKind::kSolarArcCusps
                                                       : ProgressionKind::kSecondary;
}

// -pd DAYS, -pC FACTOR: any number but zero.
void handle_progression_rate(Applier& applier, SwitchCall& call) {
  double value = call.number(1);
  // Negative values pass; only zero is refused.
  if (value == 0) call.fail("Value 0 passed to switch " + call.shown() + " out of range.");
  ProgressionSettings& progression = applier.settings().progression;
  (call.name() == "pd" ? progression.rate : progression.cusp_factor) = value;
}

// --- objects ----------------------------------------------------------------

void set_hidden(char prefix, bool* hidden) {
  // This is the same mapping as SwitchCall::apply_flag, applied to a hidden flag, so "=" hides and
  // "_" lists.
  if (prefix == '=') *hidden = true;
  else if (prefix == '_') *hidden = false;
  else if (prefix != ':') *hidden = !*hidden;
}

// -R [OBJECT...], -R0 [OBJECT...], -R1 [OBJECT...] and the same with T for
// the transiting side. Plain -R without objects toggles the minor objects
// 11 to 21 except the North Node.
void handle_restrict(Applier& applier, SwitchCall& call) {
  const std::string& name = call.name();
  // The second letter tells the sides apart: "RT", "RT0" and "RT1" change transiting bodies, while
  // "R", "R0" and "R1" change natal points.
  bool transit = name.size() > 1 && name[1] == 'T';
  std::array<bool, kObjectSlots>& hidden = transit
      ? applier.settings().objects.transit_hidden
      : applier.settings().objects.natal_hidden;
  // For -R and -RT the last character is a letter, so mode is neither '0' nor '1'.
  char mode = name.back();
  // -R0 hides every slot and -R1 lists every slot, before any named object is changed.
  if (mode == '0' || mode == '1') hidden.fill(mode == '0');
  std::vector<int> named;
  // Takes words while they parse as objects. The first other word ends the list and is left for
  // the next switch.
  while (std::optional<std::string> next = call.peek()) {
    std::optional<int> object = parse_object(*next);
    if (!object) break;
    named.push_back(*object);
    call.skip();
  }
  if (named.empty() && mode != '0' && mode != '1') {
    for (int i = object::kChiron; i <= object::kEastPoint; ++i)
      if (i != object::kNorthNode) set_hidden(call.prefix(), &hidden[i]);
  }
  // After -R0 or -R1, each named object is toggled whatever the prefix, so -R0 Sun hides
  // everything and then lists the Sun. After plain -R or -RT, the switch's prefix applies to each
  // named object.
  for (int object : named) set_hidden(mode == '0' || mode == '1' ? '-' : call.prefix(), &hidden[object]);
}

// -YR FIRST LAST FLAG..., -YRT ...: 0 lists the object, anything else hides it.
void handle_restrict_range(Applier& applier, SwitchCall& call) {
  bool transit = call.name() == "YRT";
  // The range is checked before any flag is read: first runs from 0 to the last slot, and last
  // from first to the last slot.
  int first = call.integer(1, 0, kObjectSlots - 1);
  int last = call.integer(2, first, kObjectSlots - 1);
  for (int i = first; i <= last; ++i) {
    // Flag parameters are numbered from 3. For example, -YR 1 3 0 1 0 lists slot 1, hides slot 2
    // and lists slot 3, using parameters 3 to 5.
    bool hidden = call.number(i - first + 3) != 0;
    (transit ? applier.settings().objects.transit_hidden
             : applier.settings().objects.natal_hidden)[i] = hidden;
  }
}

// -RA ASPECT...: toggles aspects off and on again.
void handle_restrict_aspects(Applier& applier, SwitchCall& call) {
  int count = 0;
  // Words are taken by the same rule as in handle_restrict, but as aspects.
  while (std::optional<std::string> next = call.peek()) {
    std::optional<int> aspect = parse_aspect(*next);
    if (!aspect) break;
    set_hidden(call.prefix(), &applier.settings().aspects.hidden[*aspect]);
    call.skip();
    ++count;
  }
  // Named aspects are changed before this check, so the failure comes only when no word after -RA
  // is an aspect.
  if (count == 0) call.not_implemented("restricting every aspect at once");
}

// --- aspects, orbs and weights ----------------------------------------------

// -A N looks for aspects 1..N, showing again those up to N and hiding the rest.
void handle_aspect_count(Applier& applier, SwitchCall& call) {
  AspectSettings& aspects = applier.settings().aspects;
  int count = call.integer(1, 0, kAspectKinds);
  // Every aspect's hidden flag is reset, so earlier -RA changes are lost. For example, -A 3 shows
  // aspects 1 to 3 and hides the rest.
  for (int i = 1; i <= kAspectKinds; ++i) aspects.hidden[i] = i > count;
  aspects.count = count;
}

// -Ao ASPECT ORB, -Am OBJECT ORB, -Ad OBJECT ADDITION.
void handle_single_orb(Applier& applier, SwitchCall& call) {
  Settings& settings = applier.settings();
  // -Ao reads an aspect, while -Am and -Ad read an object; each then takes one number as parameter
  // 2.
  if (call.name() == "Ao") {
    int aspect = call.aspect(1);
    settings.aspects.orb[aspect] = call.number(2);
    return;
  }
  int object = call.object(1);
  double value = call.number(2);
  (call.name() == "Am" ? settings.objects.max_orb : settings.objects.orb_addition)[object] = value;
}

// -YAo, -YjA FIRST LAST VALUE... over aspects; -YAm, -YAd, -Yj, -YjT over
// objects.
void handle_table(Applier& applier, SwitchCall& call) {
  Settings& settings = applier.settings();
  const std::string& name = call.name();
  bool by_aspect = name == "YAo" || name == "YjA";
  // Aspect tables run over 1..kAspectKinds because slot 0 is unused; object tables run over every
  // slot.
  int low = by_aspect ? 1 : 0, high = by_aspect ? kAspectKinds : kObjectSlots - 1;
  int first = call.integer(1, low, high);
  int last = call.integer(2, first, high);
  // Any name not listed falls through to the transiting weights, and among the table entries only
  // -YjT reaches it.
  double* table = name == "YAo"   ? settings.aspects.orb.data()
                  : name == "YjA" ? settings.aspects.weight.data()
                  : name == "YAm" ? settings.objects.max_orb.data()
                  : name == "YAd" ? settings.objects.orb_addition.data()
                  : name == "Yj"  ? settings.objects.natal_weight.data()
                                  : settings.objects.transit_weight.data();
  // Values are parameters 3 onward. A bad value throws after the earlier slots of the range have
  // already been written.
  for (int i = first; i <= last; ++i) table[i] = call.number(i - first + 3);
}

void handle_smart_cusps(Applier& applier, SwitchCall& call) {
  call.apply_flag(&applier.settings().smart_cusps);
}

void handle_true_nodes(Applier& applier, SwitchCall& call) {
  call.apply_flag(&applier.settings().true_nodes);
}

// -YP 0 reverses Fortune by night, -YP 1 never does.
void handle_fortune(Applier& applier, SwitchCall& call) {
  // Only -1 reaches the check below; 0 and 1 choose the two formulas that are implemented.
  int formula = call.integer(1, -1, 1);
  if (formula < 0) call.not_implemented("Fortune by the reversed formula always");
  applier.settings().fortune_checks_night = formula == 0;
}

// --- the orb word and the aspect grid ---------------------------------------

void handle_orb_kind(Applier& applier, SwitchCall& call) {
  // 0, 1 and 2 map to OrbWord in its declared order: kSide, kApproach, kWaxing.
  int kind = call.integer(1, 0, 2);
  applier.settings().orb_word = static_cast<OrbWord>(kind);
}

// -g, and -ga / -gx, which switch their orb word and the grid together.
void handle_grid(Applier& applier, SwitchCall& call) {
  // With ":" the grid switches change nothing and take no values.
  if (call.prefix() == ':') return;
  RunRequest& request = applier.request();
  if (call.name() != "g") {
    OrbWord word = call.name() == "ga" ? OrbWord::kApproach : OrbWord::kWaxing;
    // on says whether this switch's orb word is the current one; after the prefix is applied, off
    // falls back to kSide. For example, with kApproach set, a bare -ga turns it off and sets
    // kSide.
    bool on = request.settings.orb_word == word;
    call.apply_flag(&on);
    request.settings.orb_word = on ? word : OrbWord::kSide;
  }
  // The grid flag toggles on its own. grid_switch keeps the last grid switch read, and
  // check_request names it if the grid is left on.
  call.apply_flag(&request.aspect_grid);
  request.grid_switch = call.shown();
}

// --- flags that must stay as installed, files, output ------------------------

void handle_fixed_flag(Applier& applier, SwitchCall& call) {
  for (const FixedFlag& flag : kFixedFlags) {
    if (call.name() != flag.name) continue;
    // emplace leaves an existing entry alone, so the installed state seeds the flag only the first
    // time.
    auto [at, fresh] = applier.request().fixed_flags.emplace(flag.name, flag.installed);
    call.apply_flag(&at->second);
    // The sidereal switch may carry an offset or an ayanamsa on its line.
    if (call.name() == "s" && call.peek()) call.skip();
    // Any state other than the installed one fails at once. A bare -b (installed on) turns it off
    // and fails, while =b keeps it on and passes.
    if (at->second != flag.installed) call.not_implemented(flag.what);
  }
}

void handle_stationary(Applier&, SwitchCall& call) {
  // A value of 0 is accepted and changes nothing.
  if (call.number(1) != 0) call.not_implemented("stationary marks");
}

void handle_include(Applier& applier, SwitchCall& call) {
  applier.include(call, call.value(1));
}

void handle_output(Applier& applier, SwitchCall& call) {
  // The last -os read wins; the path is not checked here.
  applier.request().output_path = call.value(1);
}

// --- the table ----------------------------------------------------------------

const SwitchEntry kSwitches[] = {
    {"i", Kind::kHandled, 0, handle_include},
    {"os", Kind::kHandled, 0, handle_output},
    {"q", Kind::kHandled, 0, handle_chart},
    {"qa", Kind::kHandled, 0, handle_chart},
    {"qb", Kind::kHandled, 0, handle_chart},
    {"zi", Kind::kHandled, 0, handle_name},
    {"z", Kind::kHandled, 0, handle_zone},
    {"z0", Kind::kHandled, 0, handle_dst},
    {"zl", Kind::kHandled, 0, handle_location},
    {"T", Kind::kHandled, 0, handle_transits},
    {"Tt", Kind::kHandled, 0, handle_transits},
    {"Tp", Kind::kHandled, 0, handle_transits},
    {"Ttp", Kind::kHandled, 0, handle_transits},
    {"p", Kind::kHandled, 0, handle_progression_kind},
    {"p0", Kind::kHandled, 0, handle_progression_kind},
    {"p1", Kind::kHandled, 0, handle_progression_kind},
    {"pd", Kind::kHandled, 0, handle_progression_rate},
    {"pC", Kind::kHandled, 0, handle_progression_rate},
    {"R", Kind::kHandled, 0, handle_restrict},
    {"R0", Kind::kHandled, 0, handle_restrict},
    {"R1", Kind::kHandled, 0, handle_restrict},
    {"RT", Kind::kHandled, 0, handle_restrict},
    {"RT0", Kind::kHandled, 0, handle_restrict},
    {"RT1", Kind::kHandled, 0, handle_restrict},
    {"RA", Kind::kHandled, 0, handle_restrict_aspects},
    {"YR", Kind::kHandled, 0, handle_restrict_range},
    {"YRT", Kind::kHandled, 0, handle_restrict_range},
    {"A", Kind::kHandled, 0, handle_aspect_count},
    {"Ao", Kind::kHandled, 0, handle_single_orb},
    {"Am", Kind::kHandled, 0, handle_single_orb},
    {"Ad", Kind::kHandled, 0, handle_single_orb},
    {"YAo", Kind::kHandled, 0, handle_table},
    {"YAm", Kind::kHandled, 0, handle_table},
    {"YAd", Kind::kHandled, 0, handle_table},
    {"Yj", Kind::kHandled, 0, handle_table},
    {"YjT", Kind::kHandled, 0, handle_table},
    {"YjA", Kind::kHandled, 0, handle_table},
    {"YC", Kind::kHandled, 0, handle_smart_cusps},
    {"Yn", Kind::kHandled, 0, handle_true_nodes},
    {"YP", Kind::kHandled, 0, handle_fortune},
    {"gs", Kind::kHandled, 0, handle_orb_kind},
    {"g", Kind::kHandled, 0, handle_grid},
    {"ga", Kind::kHandled, 0, handle_grid},
    {"gx", Kind::kHandled, 0, handle_grid},
    {"Yw", Kind::kHandled, 0, handle_stationary},
    {"b", Kind::kHandled, 0, handle_fixed_flag},
    {"b0", Kind::kHandled, 0, handle_fixed_flag},
    {"s", Kind::kHandled, 0, handle_fixed_flag},
    {"Ys", Kind::kHandled, 0, handle_fixed_flag},
    {"Yd", Kind::kHandled, 0, handle_fixed_flag},
    {"Yt", Kind::kHandled, 0, handle_fixed_flag},
    {"Yr", Kind::kHandled, 0, handle_fixed_flag},
    {"Yz1", Kind::kHandled, 0, handle_fixed_flag},
    {"X", Kind::kHandled, 0, handle_fixed_flag},
    // Displays the engine does not draw: place details, formats, colours,
    // graphics, rulerships, rays, paths, other charts' settings.
    {"zv", Kind::kValues, 1, nullptr},   {"zf", Kind::kValues, 1, nullptr},
    {"zj", Kind::kValues, 2, nullptr},   {"Yz", Kind::kValues, 1, nullptr},
    {"sz", Kind::kValues, 0, nullptr},   {"sr0", Kind::kValues, 0, nullptr},
    {"c", Kind::kValues, 1, nullptr},    {"c3", Kind::kValues, 0, nullptr},
    {"k", Kind::kValues, 0, nullptr},    {"0b", Kind::kValues, 0, nullptr},
    {"b1", Kind::kValues, 0, nullptr},   {"v0", Kind::kValues, 0, nullptr},
    {"v3", Kind::kValues, 1, nullptr},   {"YQ", Kind::kValues, 1, nullptr},
    {"Yu0", Kind::kValues, 0, nullptr},  {"Yv", Kind::kValues, 0, nullptr},
    {"YO", Kind::kValues, 0, nullptr},   {"Y8", Kind::kValues, 0, nullptr},
    {"Ya0", Kind::kValues, 1, nullptr},  {"0n", Kind::kValues, 0, nullptr},
    {"Yi1", Kind::kValues, 1, nullptr},  {"Yi2", Kind::kValues, 1, nullptr},
    {"Yi3", Kind::kValues, 1, nullptr},  {"Yi4", Kind::kValues, 1, nullptr},
    {"Yi5", Kind::kValues, 1, nullptr},  {"Yi6", Kind::kValues, 1, nullptr},
    {"Yi7", Kind::kValues, 1, nullptr},  {"Yi8", Kind::kValues, 1, nullptr},
    {"Yi9", Kind::kValues, 1, nullptr},  {"YR0", Kind::kValues, 2, nullptr},
    {"YR1", Kind::kValues, 2, nullptr},  {"YR2", Kind::kValues, 2, nullptr},
    {"YR7", Kind::kValues, 5, nullptr},  {"YRZ", Kind::kValues, 4, nullptr},
    {"YjC", Kind::kRangeValues, 0, nullptr}, {"Yj0", Kind::kValues, 4, nullptr},
    {"Yj7", Kind::kValues, 6, nullptr},  {"YJ", Kind::kValues, 3, nullptr},
    {"YJ0", Kind::kValues, 2, nullptr},  {"Y7C", Kind::kRangeValues, 0, nullptr},
    {"Y7O", Kind::kRangeValues, 0, nullptr}, {"YkO", Kind::kRangeValues, 0, nullptr},
    {"YkA", Kind::kRangeValues, 0, nullptr}, {"YkC", Kind::kValues, 4, nullptr},
    {"Yk7", Kind::kRangeValues, 0, nullptr}, {"Yk0", Kind::kRangeValues, 0, nullptr},
    {"Yk", Kind::kRangeValues, 0, nullptr},  {"XJ", Kind::kValues, 0, nullptr},
    {"Xm", Kind::kValues, 0, nullptr},   {"Xr", Kind::kValues, 0, nullptr},
    {"Xw", Kind::kValues, 2, nullptr},   {"Xs", Kind::kValues, 1, nullptr},
    {"XS", Kind::kValues, 1, nullptr},   {"XQ", Kind::kValues, 0, nullptr},
    {"Xu", Kind::kValues, 0, nullptr},   {"Xx", Kind::kValues, 0, nullptr},
    {"Xx0", Kind::kValues, 0, nullptr},  {"XA", Kind::kValues, 0, nullptr},
    {"XL", Kind::kValues, 0, nullptr},   {"Xv0", Kind::kValues, 0, nullptr},
    {"Xv", Kind::kValues, 1, nullptr},   {"Xbw", Kind::kValues, 0, nullptr},
    {"YXG", Kind::kValues, 1, nullptr},  {"YXg", Kind::kValues, 1, nullptr},
    {"YXS", Kind::kValues, 1, nullptr},  {"YXj", Kind::kValues, 1, nullptr},
    {"YX7", Kind::kValues, 1, nullptr},  {"YXf", Kind::kValues, 1, nullptr},
    {"YXp", Kind::kValues, 1, nullptr},  {"YXp0", Kind::kValues, 2, nullptr},
    // Switches that draw another chart; their values may be set with ":".
    {"d", Kind::kOtherChart, 1, nullptr}, {"w", Kind::kOtherChart, 1, nullptr},
    {"I", Kind::kOtherChart, 1, nullptr},
};

// Matches the whole name exactly, case included, over the table and uses the first matching entry.
const SwitchEntry* find_switch(const std::string& name) {
  for (const SwitchEntry& entry : kSwitches)
    if (name == entry.name) return &entry;
  return nullptr;
}

void take_range_values(SwitchCall& call) {
  // Both ends lie in 0..1000, and last may not come before first. Then last - first + 1 values are
  // taken and ignored, so 2 4 takes three.
  int first = call.integer(1, 0, 1000);
  int last = call.integer(2, first, 1000);
  for (int i = first; i <= last; ++i) call.value(i - first + 3);
}

void apply_entry(Applier& applier, const SwitchEntry& entry, SwitchCall& call) {
  switch (entry.kind) {
    case Kind::kHandled: entry.handle(applier, call); return;
    case Kind::kRangeValues: take_range_values(call); return;
    case Kind::kOtherChart:
      // With ":" or "_" the switch only sets that chart's values, which are taken below like a
      // kValues switch.
      if (call.prefix() != ':' && call.prefix() != '_') call.not_implemented("another chart");
      [[fallthrough]];
    case Kind::kValues:
      for (int i = 1; i <= entry.values; ++i) call.value(i);
      return;
  }
}

void Applier::apply(const SwitchLine& words, const std::string& file) {
  size_t at = 0;
  while (at < words.size()) {
    const std::string& word = words[at];
    // A quoted word that begins with ";" also ends the line here, though the splitter kept it as a
    // word.
    if (!word.empty() && word[0] == ';') return;  // the rest is a comment
    // An empty word, which comes from "", is passed over too.
    if (word.empty() || word[0] == '@') {        // a file's header word
      ++at;
      continue;
    }
    SwitchCall call(words, at, file);
    const SwitchEntry* entry = find_switch(call.name());
    if (!entry) call.fail("Unknown switch '" + call.shown() + "'");
    apply_entry(*this, *entry, call);
    // The next switch starts after the values this one took, so those values are never read as
    // switches.
    at = call.next_index();
  }
}

void Applier::include(SwitchCall& call, const std::string& path) {
  // Depth counts files. A command-line line applies at depth 0, so sixteen nested files can be
  // read from it; the startup file starts at depth 1, so it allows one fewer.
  if (depth_ >= kMaxFileDepth) call.fail("-i " + path + ": switch files nested too deeply");
  std::shared_ptr<const SwitchFile> file;
  const std::string& program_folder = files_.files().program_folder;
  // A relative path is tried in the program folder first; a path beginning with "/" is not.
  if (!program_folder.empty() && !path.empty() && path[0] != '/')
    file = files_.load(program_folder + "/" + path);
  if (!file) file = files_.load(path);
  if (!file) call.fail("File '" + path + "' not found.");
  Applier inner(files_, &request_, depth_ + 1);
  // The header check comes before any switch of the file is applied. This error names only the
  // file itself, not the file that included it.
  if (file->text.empty() || file->text[0] != '@')
    throw EngineError(path + ": The chart info file is not in any valid format.");
  // Each line is applied with the included path as the file its errors name.
  for (const SwitchLine& line : file->lines) inner.apply(line, path);
}

}  // namespace

void apply_switch_line(const SwitchLine& words, const std::string& file,
                       SwitchFileCache& files, RunRequest* request) {
  Applier(files, request, 0).apply(words, file);
}

bool apply_startup_file(const SwitchFile& text, const std::string& file, SwitchFileCache& files,
                        RunRequest* request, std::string* warning) {
  // The header is checked before any switch, as for -i.
  if (text.text.empty() || text.text[0] != '@') {
    *warning = file + ": The chart info file is not in any valid format.";
    return false;
  }
  // Failures become a warning and a false return instead of an exception. Switches applied before
  // the failing one stay in the request.
  try {
    // Depth 1 counts the startup file itself toward kMaxFileDepth.
    Applier applier(files, request, 1);
    for (const SwitchLine& line : text.lines) applier.apply(line, file);
  } catch (const EngineError& error) {
    *warning = error.what();
    return false;
  }
  return true;
}

void check_request(const RunRequest& request) {
  if (!request.natal) throw EngineError("no natal chart given (use -qa or -qb, or -i FILE)");
  // The listing flag must be on and a transit chart recorded, so a -T that was toggled off fails
  // here even though its chart was kept.
  if (!request.transit_listing || !request.transit)
    throw EngineError("no transit listing asked for (use -T MONTH DAY YEAR)");
  if (request.aspect_grid) {
    throw EngineError("Switch " + request.grid_switch +
                      " leaves Astrolog's aspect grid on, which transit-engine does not draw");
  }
  const ObjectSettings& objects = request.settings.objects;
  for (int i = 0; i < kObjectSlots; ++i) {
    // A slot is passed over only when it is hidden on both sides. A slot listed on either side
    // must be one the engine computes.
    if (objects.natal_hidden[i] && objects.transit_hidden[i]) continue;
    if (is_computed_object(i)) continue;
    throw EngineError("object " + std::to_string(i) + " (" + object_name(i) +
                      ") is listed, but transit-engine cannot place it");
  }
}

}  // namespace transit_engine
