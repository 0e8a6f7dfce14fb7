/*
 * Writes a list chart as Astrolog chart-file text and compares two such texts by the lines that
 * matter. The writer formats the zone and coordinates from rounded whole seconds. It records an
 * own range in a '; dates ' comment. The comparison keeps that comment but drops every other
 * comment, trailing blank and empty line before comparing.
 */
#include "chart_file.h"

#include <cmath>
#include <cstdio>

#include "text_lines.h"

namespace vantelorix {

namespace {

// The comment that records a table's own range; it is compared as data.
constexpr std::string_view kDatesComment = "; dates ";

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Astrolog reads a quoted value up to the next quote.
std::string without_quotes(const std::string& text) {
  std::string result = text;
  // So each double quote inside a name becomes a single quote: Mira "Mimi" gives Mira 'Mimi'.
  for (char& c : result) {
    if (c == '"') c = '\'';
  }
  return result;
}

// The lines that say something to Astrolog, without comments.
std::vector<std::string_view> chart_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  common::TextLines reader(text);
  for (common::TextLine line; reader.next(&line);) {
    std::string_view words = line.text;
    // The range comment is kept whole, because the stripping below would remove it; it is matched
    // only at the very start of a line.
    if (words.substr(0, kDatesComment.size()) == kDatesComment) {
      lines.push_back(words);
      continue;
    }
    bool quoted = false;
    // A ';' inside quotes belongs to the name, so quote parity is tracked while searching.
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i] == '"') quoted = !quoted;
      if (words[i] == ';' && !quoted) {
        words = words.substr(0, i);
        break;
      }
    }
    size_t end = words.find_last_not_of(" \t\r");
    // Lines left empty once the comment is cut, such as comment-only lines, are left out.
    if (end == std::string_view::npos) continue;
    lines.push_back(words.substr(0, end + 1));
  }
  return lines;
}

}  // namespace

bool same_chart_data(std::string_view a, std::string_view b) {
  return chart_lines(a) == chart_lines(b);
}

std::string astrolog_degrees(double degrees, char positive, char negative) {
  // Rounding to whole seconds first makes 16.3667 print as 16E22 and lets the sign test see zero:
  // -0.0001 rounds to 0 seconds and gets the positive letter.
  long seconds = std::lround(std::fabs(degrees) * 3600);
  char letter = degrees < 0 && seconds != 0 ? negative : positive;
  char text[48];
  if (seconds % 60 == 0) {
    std::snprintf(text, sizeof text, "%ld%c%02ld", seconds / 3600, letter, seconds / 60 % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld%c%02ld:%02ld", seconds / 3600, letter,
                  seconds / 60 % 60, seconds % 60);
  }
  return text;
}

std::string astrolog_zone(double zone_east) {
  long seconds = std::lround(std::fabs(zone_east) * 3600);
  // West positive: a zone east of Greenwich gets the minus sign.
  const char* sign = zone_east > 0 && seconds != 0 ? "-" : "";
  char text[48];
  if (seconds % 60 == 0) {
    std::snprintf(text, sizeof text, "%s%ld:%02ld", sign, seconds / 3600, seconds / 60 % 60);
  } else {
    std::snprintf(text, sizeof text, "%s%ld:%02ld:%02ld", sign, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
  }
  return text;
}

std::string astrolog_chart_file(const ChartEntry& chart, std::string_view dates) {
  const BirthData& b = chart.birth;
  char time[16];
  if (b.second == 0) {
    std::snprintf(time, sizeof time, "%d:%02d", b.hour, b.minute);
  } else {
    std::snprintf(time, sizeof time, "%d:%02d:%02d", b.hour, b.minute, b.second);
  }
  // The list's file name only: the text is the same from any folder.
  std::string source = chart.source.substr(chart.source.find_last_of("/\\") + 1);
  std::string text = "@0102  ; chart " + chart.id + " of " + source;
  if (chart.line > 0) text += ", line " + std::to_string(chart.line);
  text += "\n; -qb MONTH DAY YEAR TIME DST ZONE LONGITUDE LATITUDE, zone in hours west\n";
  // kMonths needs a month from 1 to 12; the clock time above drops the seconds when they are zero.
  text += "/qb " + std::string(kMonths[b.month - 1]) + " " + std::to_string(b.day) + " " +
          std::to_string(b.year) + " " + time + " " + (b.daylight_saving ? "DT" : "ST") + " " +
          astrolog_zone(b.zone_east) + " " + astrolog_degrees(b.longitude, 'E', 'W') + " " +
          astrolog_degrees(b.latitude, 'N', 'S') + "\n";
  text += "/zi \"" + without_quotes(chart.name) + "\" \"" + without_quotes(chart.place) + "\"\n";
  if (!dates.empty()) text += std::string(kDatesComment) + std::string(dates) + "\n";
  return text;
}

}  // namespace vantelorix
