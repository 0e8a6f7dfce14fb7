#include "listing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "chart_values.h"

namespace transit_engine {
namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Whole units and minutes as Astrolog writes a clock time or a place: the
// minutes cut, not rounded (84.4833 W is 84:28W, 18:22:59 is 6:22pm), but a
// value less than a ten-millionth of a minute short of the next minute
// counts as that minute, so that 18:23 or 84W29 read into hours or degrees
// shows as entered.
void whole_and_minutes(double value, long* whole, int* minutes) {
  long total = static_cast<long>(std::floor(std::fabs(value) * 60 + 1e-7));
  *whole = total / 60;
  *minutes = static_cast<int>(total % 60);
}

std::string format_date_time(const ChartInfo& chart) {
  double jd = julian_day_ut(chart.date.year, chart.date.month, chart.date.day, 12);
  // Folded into 0..6 also for days before the first Julian day number.
  int weekday = static_cast<int>(std::fmod(std::floor(jd + 0.5) + 1, 7));
  if (weekday < 0) weekday += 7;
  long hours;
  int minutes;
  whole_and_minutes(chart.time, &hours, &minutes);
  long twelve = hours % 12 == 0 ? 12 : hours % 12;
  char text[96];
  std::snprintf(text, sizeof text, "%s %s %2d, %d %2ld:%02d%s", kWeekdays[weekday],
                kMonths[chart.date.month - 1], chart.date.day, chart.date.year, twelve,
                minutes, hours % 24 < 12 ? "am" : "pm");
  return text;
}

// A zone of whole hours is "5W"; otherwise Astrolog rounds the rest to the
// second and writes its minutes without carrying them into the hours, so
// that 4.99999 hours is "4:60W".
std::string format_zone(const ChartInfo& chart) {
  double dst = effective_dst(chart.dst);
  const char* kind = dst == 0 ? "ST" : dst == 1 ? "DT" : "AT";
  double zone = std::fabs(chart.zone);
  double hours = std::floor(zone);
  double rest = zone - hours;
  char west_or_east = chart.zone >= 0 ? 'W' : 'E';
  char text[64];
  if (rest * 60 < 1e-7) {
    std::snprintf(text, sizeof text, "(%s Zone %.0f%c)", kind, hours, west_or_east);
  } else {
    long minutes = std::lround(rest * 3600) / 60;
    std::snprintf(text, sizeof text, "(%s Zone %.0f:%02ld%c)", kind, hours, minutes,
                  west_or_east);
  }
  return text;
}

std::string format_place(const ChartInfo& chart) {
  long lon, lat;
  int lon_minutes, lat_minutes;
  whole_and_minutes(chart.longitude, &lon, &lon_minutes);
  whole_and_minutes(chart.latitude, &lat, &lat_minutes);
  char text[96];
  std::snprintf(text, sizeof text, "%3ld:%02d%c %2ld:%02d%c", lon, lon_minutes,
                chart.longitude >= 0 ? 'W' : 'E', lat, lat_minutes,
                chart.latitude >= 0 ? 'N' : 'S');
  return text;
}

// "(Aqu)" moving forward or an angle, "[Aqu]" retrograde, "<Aqu>" standing
// still. Fortune, Vertex and East Point show their motion: the Vertex goes
// backwards at some moments and places.
void append_sign_of_object(int object, const ObjectPosition& position, std::string* text) {
  bool forward = object >= object::kAscendant || position.speed > 0;
  *text += forward ? '(' : position.speed < 0 ? '[' : '<';
  *text += sign_abbreviation(position.longitude);
  *text += forward ? ')' : position.speed < 0 ? ']' : '>';
}

// printf's "%*.*s": at most `width` characters, padded with blanks to
// `width` on the left, or on the right when `left_aligned`.
void append_field(std::string_view value, size_t width, bool left_aligned, std::string* text) {
  value = value.substr(0, width);
  if (!left_aligned) text->append(width - value.size(), ' ');
  text->append(value);
  if (left_aligned) text->append(width - value.size(), ' ');
}

// A listing has some fifty lines a day, and vantelorix's builtin asks for
// thousands of listings a run: the numbers are written with to_chars,
// which rounds as printf does, instead of through printf's machinery.
void append_number(long value, size_t width, std::string* text) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  append_field(std::string_view(digits, end - digits), std::max(width, size_t(end - digits)),
               false, text);
}

// printf's "%5.2f".
void append_power(double power, std::string* text) {
  char digits[64];
  auto end = std::to_chars(digits, digits + sizeof digits, power, std::chars_format::fixed, 2).ptr;
  append_field(std::string_view(digits, end - digits), std::max(size_t{5}, size_t(end - digits)),
               false, text);
}

// "Con:  9   Opp:  4 ...", eight to a line.
std::string format_counts(const std::vector<std::pair<std::string, int>>& counts) {
  std::string text;
  for (size_t i = 0; i < counts.size(); ++i) {
    char item[32];
    std::snprintf(item, sizeof item, "%.3s:%3d", counts[i].first.c_str(), counts[i].second);
    text += item;
    text += (i % 8 == 7 || i + 1 == counts.size()) ? "\n" : "   ";
  }
  return text;
}

std::string format_summary(const Settings& settings, const std::vector<Transit>& transits) {
  if (transits.empty()) return "Empty transit list.\nNo aspects in list.\n";
  double sum = 0;
  std::vector<int> per_aspect(kAspectKinds + 1), per_object(kObjectSlots);
  for (const Transit& transit : transits) {
    sum += transit.power;
    ++per_aspect[transit.aspect];
    ++per_object[transit.transiting];
    ++per_object[transit.natal];
  }
  char line[96];
  std::snprintf(line, sizeof line, "\nSum power: %.2f - Average power: %.2f\n", sum,
                sum / static_cast<double>(transits.size()));
  std::vector<std::pair<std::string, int>> aspects, objects;
  for (int i = 1; i <= settings.aspects.count; ++i)
    if (!settings.aspects.hidden[i]) aspects.emplace_back(aspect_code(i), per_aspect[i]);
  for (int i = 0; i <= object::kLastCusp; ++i)
    if (!settings.objects.natal_hidden[i]) objects.emplace_back(object_name(i), per_object[i]);
  return line + format_counts(aspects) + format_counts(objects);
}

}  // namespace

std::string format_orb(double degrees) {
  long total = static_cast<long>(std::floor(std::fabs(degrees) * 60));
  std::string text;
  append_number(total / 60, 0, &text);
  text += ':';
  append_number(total % 60 / 10, 0, &text);
  append_number(total % 10, 0, &text);
  return text + "'";
}

// "%3d: trans %7.7s %s %s natal %s %-10.10s - %s %s - power: %5.2f%s"
std::string format_transit_line(int rank, const Transit& transit,
                                const ChartPositions& moving,
                                const ChartPositions& natal, const char* side) {
  std::string text;
  text.reserve(96);
  append_number(rank, 3, &text);
  text += ": ";
  text += side;
  text += ' ';
  append_field(object_name(transit.transiting), 7, false, &text);
  text += ' ';
  append_sign_of_object(transit.transiting, moving[transit.transiting], &text);
  text += ' ';
  text += aspect_code(transit.aspect);
  text += " natal ";
  append_sign_of_object(transit.natal, natal[transit.natal], &text);
  text += ' ';
  append_field(object_name(transit.natal), 10, true, &text);
  text += " - ";
  text += transit.word;
  text += ' ';
  text += format_orb(transit.offset);
  text += " - power: ";
  append_power(transit.power, &text);
  if (transit.transiting == transit.natal && transit.aspect == 1) text += " R";
  return text;
}

std::string format_chart_heading(const ChartInfo& chart, const std::string& name,
                                 const std::string& place) {
  std::string text = "Astrolog 7.80 chart for ";
  if (!name.empty()) text += name + "\n";
  text += format_date_time(chart) + " " + format_zone(chart);
  if (!place.empty()) text += (name.empty() ? "\n" : " ") + place;
  return text + " " + format_place(chart) + "\n";
}

std::string format_listing(const RunRequest& request,
                           const std::vector<Transit>& transits,
                           const ChartPositions& moving,
                           const ChartPositions& natal) {
  std::string text = format_chart_heading(*request.natal, request.name, request.place);
  text += "\nTransits at: " + format_date_time(*request.transit) + " " +
          format_zone(*request.transit) + "\n";
  int rank = 0;
  for (const Transit& transit : transits)
    text += format_transit_line(++rank, transit, moving, natal,
                                request.progressed ? "progr" : "trans") + "\n";
  return text + format_summary(request.settings, transits);
}

}  // namespace transit_engine
