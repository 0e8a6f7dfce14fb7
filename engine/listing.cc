#include "listing.h"

#include <cmath>
#include <cstdio>

#include "bodies.h"

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string format_day(const CalendarDay& day) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %d %d", kMonths[day.month - 1], day.day,
                day.year);
  return text;
}

// Hours or degrees as whole units and rounded minutes.
void split_minutes(double value, long* whole, int* minutes) {
  long total = std::lround(std::fabs(value) * 60);
  *whole = total / 60;
  *minutes = static_cast<int>(total % 60);
}

std::string format_hours(double hours) {
  long whole;
  int minutes;
  split_minutes(hours, &whole, &minutes);
  char text[32];
  std::snprintf(text, sizeof text, "%s%ld:%02d", hours < 0 ? "-" : "", whole,
                minutes);
  return text;
}

std::string format_zone(double zone) {
  return format_hours(std::fabs(zone)) + (zone < 0 ? " E" : " W");
}

std::string format_coordinate(double degrees, char positive, char negative) {
  long whole;
  int minutes;
  split_minutes(degrees, &whole, &minutes);
  char text[32];
  std::snprintf(text, sizeof text, "%ld%c%02d", whole,
                degrees < 0 ? negative : positive, minutes);
  return text;
}

std::string sign_in(const char* open, double longitude, const char* close) {
  return std::string(open) + sign_abbreviation(longitude) + close;
}

}  // namespace

std::string format_orb(double degrees) {
  long total = static_cast<long>(std::floor(std::fabs(degrees) * 60));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld'", total / 60, total % 60);
  return text;
}

std::string format_transit_line(int rank, const Transit& transit) {
  bool retrograde = transit.transiting.speed < 0;
  std::string transit_sign = retrograde
                                 ? sign_in("[", transit.transiting.longitude, "]")
                                 : sign_in("(", transit.transiting.longitude, ")");
  char text[160];
  std::snprintf(text, sizeof text,
                "%3d: trans %7s %s %s natal %s %-9s - %s %s - power: %6.2f",
                rank, body_name(transit.transiting.body), transit_sign.c_str(),
                aspect_code(transit.aspect),
                sign_in("(", transit.natal.longitude, ")").c_str(),
                body_name(transit.natal.body), transit.applying ? "app" : "sep",
                format_orb(transit.orb).c_str(), transit.power);
  return text;
}

std::string format_listing(const Options& options,
                           const std::vector<Transit>& transits) {
  const NatalChart& chart = *options.chart;
  std::string text = "Transits to the natal chart";
  if (!options.name.empty()) text += " of " + options.name;
  if (!options.place.empty()) text += ", born in " + options.place;
  text += "\n";
  text += "Birth: " + format_day(chart.date) + " at " + format_hours(chart.time) +
          " local time, DST " + format_hours(chart.dst) + ", zone " +
          format_zone(chart.zone) + ", " +
          format_coordinate(chart.longitude, 'W', 'E') + " " +
          format_coordinate(chart.latitude, 'N', 'S') + "\n";
  text += "Transits at 0:00 local time on " + format_day(*options.transit_day) +
          " (zone " + format_zone(chart.zone) + ")\n";
  text += "\n";
  int rank = 0;
  for (const Transit& transit : transits)
    text += format_transit_line(++rank, transit) + "\n";
  return text;
}
