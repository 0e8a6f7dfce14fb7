#include "listing.h"

#include <cmath>
#include <cstdio>

#include "chart_values.h"

namespace transit_engine {
namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Whole units and minutes, the minutes cut; the value is first rounded to
// the second so that 18:23 entered as hours does not show as 18:22.
void whole_and_minutes(double value, long* whole, int* minutes) {
  long seconds = std::lround(std::fabs(value) * 3600);
  *whole = seconds / 3600;
  *minutes = static_cast<int>(seconds / 60 % 60);
}

std::string format_date_time(const ChartInfo& chart) {
  double jd = julian_day_ut(chart.date.year, chart.date.month, chart.date.day, 12);
  int weekday = static_cast<int>(std::fmod(std::floor(jd + 0.5) + 1, 7));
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

std::string format_zone(const ChartInfo& chart) {
  double dst = effective_dst(chart.dst);
  const char* kind = dst == 0 ? "ST" : dst == 1 ? "DT" : "AT";
  long hours;
  int minutes;
  whole_and_minutes(chart.zone, &hours, &minutes);
  char text[48];
  if (minutes == 0)
    std::snprintf(text, sizeof text, "(%s Zone %ld%c)", kind, hours, chart.zone >= 0 ? 'W' : 'E');
  else
    std::snprintf(text, sizeof text, "(%s Zone %ld:%02d%c)", kind, hours, minutes,
                  chart.zone >= 0 ? 'W' : 'E');
  return text;
}

std::string format_place(const ChartInfo& chart) {
  long lon, lat;
  int lon_minutes, lat_minutes;
  whole_and_minutes(chart.longitude, &lon, &lon_minutes);
  whole_and_minutes(chart.latitude, &lat, &lat_minutes);
  char text[48];
  std::snprintf(text, sizeof text, "%3ld:%02d%c %2ld:%02d%c", lon, lon_minutes,
                chart.longitude >= 0 ? 'W' : 'E', lat, lat_minutes,
                chart.latitude >= 0 ? 'N' : 'S');
  return text;
}

std::string sign_of_object(int object, const ObjectPosition& position) {
  const char* sign = sign_abbreviation(position.longitude);
  if (is_house_point(object) || position.speed > 0) return std::string("(") + sign + ")";
  if (position.speed < 0) return std::string("[") + sign + "]";
  return std::string("<") + sign + ">";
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
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld'", total / 60, total % 60);
  return text;
}

std::string format_transit_line(int rank, const Transit& transit,
                                const ChartPositions& moving,
                                const ChartPositions& natal) {
  char text[192];
  std::snprintf(text, sizeof text,
                "%3d: trans %7.7s %s %s natal %s %-10.10s - %s %s - power: %5.2f%s", rank,
                object_name(transit.transiting),
                sign_of_object(transit.transiting, moving[transit.transiting]).c_str(),
                aspect_code(transit.aspect),
                sign_of_object(transit.natal, natal[transit.natal]).c_str(),
                object_name(transit.natal), transit.word, format_orb(transit.offset).c_str(),
                transit.power,
                transit.transiting == transit.natal && transit.aspect == 1 ? " R" : "");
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
    text += format_transit_line(++rank, transit, moving, natal) + "\n";
  return text + format_summary(request.settings, transits);
}

}  // namespace transit_engine
