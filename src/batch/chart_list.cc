/*
 * Reads a chart list into ChartEntry values from one of three forms: a CSV table with named
 * columns, an AAF file of #A93 and #B93 records, or a folder of Astrolog chart files.
 * load_chart_list decodes each file to UTF-8, picks the form with recognise_chart_list and hands
 * the text to the matching reader. A fault of the whole list throws BatchError. A fault of one
 * chart is kept in its error text and the chart still joins the list. The small parsers for dates,
 * clock times, zones and degrees serve all three forms.
 */
#include "chart_list.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "batch_folders.h"
#include "calendar_date.h"
#include "fields.h"
#include "file_system.h"
#include "sexagesimal.h"
#include "text_encoding.h"
#include "text_lines.h"

namespace vantelorix {

namespace {

// Both the CSV and the AAF zone checks accept exactly 14 hours and refuse anything beyond.
constexpr double kMaxZoneHours = 14;

std::string lower(std::string_view text) {
  std::string result(text);
  // The unsigned char cast keeps std::tolower defined for bytes above 127.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::optional<int> whole_number(std::string_view text, size_t max_digits) {
  // No sign is allowed, and at most max_digits digits, so std::stoi cannot overflow; "007" with
  // two digits allowed is refused.
  if (!all_digits(text) || text.size() > max_digits) return std::nullopt;
  return std::stoi(std::string(text));
}

// A decimal number without exponent: "16.3667", "-0.5", "+3".
std::optional<double> decimal_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Trace "-0.5": the sign is skipped, whole is "0" and fraction is "5". ".5" is accepted with an
  // empty whole part, while "5." and a lone sign are refused.
  size_t at = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  size_t dot = text.find('.', at);
  std::string_view whole = text.substr(at, dot == std::string_view::npos ? dot : dot - at);
  std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if ((!whole.empty() && !all_digits(whole)) || (!fraction.empty() && !all_digits(fraction)))
    return std::nullopt;
  if (dot != std::string_view::npos && fraction.empty()) return std::nullopt;
  // strtod reads the whole checked text, sign included.
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  common::TextLines reader(text);
  for (common::TextLine line; reader.next(&line);) lines.push_back(line.text);
  return lines;
}

std::vector<std::string_view> split_view(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(separator);
    // Always yields at least one part and keeps empty parts: "a::b" gives a, an empty part and b,
    // and an empty text gives one empty part.
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// "mm" or "mm:ss", two digits each and below 60, seconds possibly with
// decimals.
std::optional<double> minutes_and_seconds(std::string_view text) {
  std::vector<std::string_view> parts = split_view(text, ':');
  if (parts.size() > 2 || parts[0].size() != 2) return std::nullopt;
  // Seconds need exactly two digits before any decimals, so "05.5" passes and "5" does not.
  if (parts.size() == 2 && parts[1].substr(0, parts[1].find('.')).size() != 2) return std::nullopt;
  std::optional<int> minutes = whole_number(parts[0], 2);
  if (!minutes || *minutes >= 60) return std::nullopt;
  double seconds = 0;
  if (parts.size() == 2) {
    std::optional<double> value = decimal_number(parts[1]);
    // The length check lets "+5" through, so a leading sign is refused here.
    if (!value || *value < 0 || *value >= 60 || parts[1][0] == '-' || parts[1][0] == '+')
      return std::nullopt;
    seconds = *value;
  }
  // Example: "21:48" gives 21/60 + 48/3600, about 0.3633 hours.
  return *minutes / 60.0 + seconds / 3600.0;
}

// --- CSV --------------------------------------------------------------------

const char* const kCsvColumns[] = {"id",  "name", "date",      "time",
                                   "zone", "dst", "longitude", "latitude"};

char csv_separator(std::string_view header) {
  // Any semicolon in the header picks ';', which also turns on the decimal comma for the rows.
  return header.find(';') != std::string_view::npos ? ';' : ',';
}

// Column of each name, or nothing when a name is missing.
std::optional<std::map<std::string, size_t>> csv_columns(std::string_view header) {
  std::vector<std::string> names = split_fields(header, csv_separator(header));
  std::map<std::string, size_t> columns;
  // Names match case-insensitively, and a repeated name keeps its first column; columns beyond the
  // required ones, such as event, stay in the map.
  for (size_t i = 0; i < names.size(); ++i) columns.emplace(lower(names[i]), i);
  for (const char* name : kCsvColumns) {
    if (!columns.count(name)) return std::nullopt;
  }
  return columns;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// How a number of the list is written: a list separated by semicolons is
// what a spreadsheet of a country with the decimal comma saves ("16,3667").
enum class DecimalMark { kPoint, kPointOrComma };

std::string with_decimal_point(std::string_view text, DecimalMark mark) {
  std::string number(text);
  if (mark == DecimalMark::kPointOrComma) {
    for (char& c : number) {
      // Only semicolon lists get this, since there a comma cannot be the field separator;
      // "16,3667" becomes "16.3667".
      if (c == ',') c = '.';
    }
  }
  return number;
}

// A line of empty fields only (";;;;;;;", or "";"" with every text
// quoted), as a spreadsheet saves an empty row.
bool is_empty_row(std::string_view line, char separator) {
  for (const std::string& field : split_fields(line, separator)) {
    if (!trim(field).empty()) return false;
  }
  return true;
}

// The first fault of a chart's values, or empty.
std::string check_coordinates(std::string_view longitude, std::string_view latitude,
                              BirthData* birth, DecimalMark mark = DecimalMark::kPoint) {
  // Longitude is checked before latitude, and birth is written only when both pass; exactly 180
  // and 90 are accepted.
  std::optional<double> lon = parse_degrees(with_decimal_point(longitude, mark), 'E', 'W');
  if (!lon) return "longitude " + quoted(longitude) + " is neither decimal degrees nor as 16E22";
  if (std::fabs(*lon) > 180) return "longitude " + quoted(longitude) + " is beyond 180 degrees";
  std::optional<double> lat = parse_degrees(with_decimal_point(latitude, mark), 'N', 'S');
  if (!lat) return "latitude " + quoted(latitude) + " is neither decimal degrees nor as 48N12";
  if (std::fabs(*lat) > 90) return "latitude " + quoted(latitude) + " is beyond 90 degrees";
  birth->longitude = *lon;
  birth->latitude = *lat;
  return "";
}

std::string check_date(std::string_view text, BirthData* birth) {
  if (parse_birth_date(text, birth)) return "";
  BirthData shape;
  // Tell a day that does not exist from text that is no date at all.
  bool iso = text.size() >= 8 && text[4] == '-';
  std::vector<std::string_view> parts = split_view(text, iso ? '-' : '.');
  bool numbers = parts.size() == 3;
  for (std::string_view part : parts) numbers = numbers && all_digits(part);
  if (numbers) return "date " + quoted(text) + " does not exist";
  return "date " + quoted(text) + " is neither yyyy-mm-dd nor d.m.yyyy";
}

// A day of the list's own columns, or the reason it is none.
std::string check_list_day(const char* column, std::string_view text, ListDay* day) {
  BirthData birth;
  std::string fault = check_date(text, &birth);
  // Every fault of check_date starts with "date", so dropping those four letters puts the column
  // name in front: date_start '30.2.2027' does not exist.
  if (!fault.empty()) return column + fault.substr(4);
  *day = ListDay{birth.year, birth.month, birth.day};
  return "";
}

bool later_day(const ListDay& a, const ListDay& b) {
  if (a.year != b.year) return a.year > b.year;
  if (a.month != b.month) return a.month > b.month;
  // Equal days give false, so check_range refuses a range whose end equals its start.
  return a.day > b.day;
}

std::string check_range(std::string_view start, std::string_view end, ChartEntry* chart) {
  // With both empty, the row has no range of its own; one without the other is a fault.
  if (start.empty() && end.empty()) return "";
  if (start.empty()) return "date_start is missing beside date_end " + quoted(end);
  if (end.empty()) return "date_end is missing beside date_start " + quoted(start);
  ListDay first, last;
  if (std::string fault = check_list_day("date_start", start, &first); !fault.empty())
    return fault;
  if (std::string fault = check_list_day("date_end", end, &last); !fault.empty()) return fault;
  if (!later_day(last, first))
    return "date_end " + quoted(end) + " is not after date_start " + quoted(start);
  chart->range_start = first;
  chart->range_end = last;
  return "";
}

std::string check_event(std::string_view text, ChartEntry* chart) {
  if (text.empty()) return "the event is missing";
  std::string time;
  std::optional<ListDay> day = parse_event(text, &time);
  if (!day) {
    // When the whole text fails, its date part up to the first blank is checked alone, to tell a
    // day that does not exist from a malformed text. A good date with a bad time gets the
    // malformed message.
    std::string_view date = text.substr(0, text.find(' '));
    BirthData shape;
    std::string fault = check_date(date, &shape);
    if (!fault.empty() && fault.find("does not exist") != std::string::npos)
      return "event " + quoted(text) + " does not exist";
    return "event " + quoted(text) + " is neither yyyy-mm-dd nor yyyy-mm-dd hh:mm";
  }
  chart->event = day;
  // The time is kept as written, hh:mm, or empty when the event gives a day only.
  chart->event_time = time;
  return "";
}

std::string check_zone(std::string_view text, BirthData* birth, DecimalMark mark) {
  std::optional<double> zone = parse_zone_east(with_decimal_point(text, mark));
  // In a semicolon list "+1,5" reads as 1.5 hours east.
  if (!zone) return "zone " + quoted(text) + " is not an offset from UT such as +01:00";
  if (std::fabs(*zone) > kMaxZoneHours)
    return "zone " + quoted(text) + " is beyond 14 hours from UT";
  birth->zone_east = *zone;
  return "";
}

std::string read_csv_values(const std::vector<std::string>& fields,
                            const std::map<std::string, size_t>& columns, DecimalMark mark,
                            ChartEntry* chart) {
  // The reader calls this only for rows of exactly the header's width, so every column index in
  // the map lies within fields.
  auto field = [&](const char* name) -> const std::string& { return fields[columns.at(name)]; };
  chart->id = field("id");
  // The name is set before any check, so a chart with a fault still carries it; the checks run in
  // column order and report the first fault.
  chart->name = field("name");
  if (chart->id.empty()) return "the identifier is empty";
  if (!is_identifier(chart->id))
    return "identifier " + quoted(chart->id) + " may hold only letters, digits, - and _";
  BirthData& birth = chart->birth;
  if (std::string fault = check_date(field("date"), &birth); !fault.empty()) return fault;
  if (!parse_clock_time(field("time"), &birth))
    return "time " + quoted(field("time")) + " is not a clock time hh:mm or hh:mm:ss";
  if (std::string fault = check_zone(field("zone"), &birth, mark); !fault.empty()) return fault;
  const std::string& dst = field("dst");
  if (dst != "0" && dst != "1") return "daylight saving " + quoted(dst) + " is neither 0 nor 1";
  birth.daylight_saving = dst == "1";
  if (std::string fault = check_coordinates(field("longitude"), field("latitude"), &birth, mark);
      !fault.empty())
    return fault;
  // A list has event or date_start, never both, and date_start always comes with date_end, as the
  // reader enforces before reading any row.
  if (columns.count("event")) return check_event(field("event"), chart);
  if (columns.count("date_start")) return check_range(field("date_start"), field("date_end"), chart);
  return "";
}

// --- AAF --------------------------------------------------------------------

struct AafChunk {
  // The text between '#' and the first ':'.
  std::string id;  // "A93", "B93" ...
  // Everything after that colon, with continuation lines appended.
  std::string data;
  // 1-based line of the chunk's first line in the file.
  int line = 0;
};

std::vector<AafChunk> aaf_chunks(std::string_view text) {
  std::vector<AafChunk> chunks;
  std::vector<std::string_view> lines = lines_of(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // "#:" lines are comments: they neither open a chunk nor continue one.
    if (line.substr(0, 2) == "#:") continue;
    size_t colon = line.find(':');
    // A '#' line with a colon opens a chunk, other lines extend the last chunk, and lines before
    // the first chunk are dropped.
    if (!line.empty() && line[0] == '#' && colon != std::string_view::npos) {
      chunks.push_back(AafChunk{std::string(line.substr(1, colon - 1)),
                                std::string(line.substr(colon + 1)), static_cast<int>(i + 1)});
    } else if (!chunks.empty()) {
      // A chunk may go on over several lines; the line breaks mean nothing.
      chunks.back().data += std::string(line);
    }
  }
  return chunks;
}

// AAF's zone: hours, an optional "h", a compass letter and minutes
// ("1he", "1he00", "0e21:48", "5hw30"), or plain hours east ("1", "-5").
// Astrolog writes hours and minutes before the letter ("5:30E", "4:30W",
// "12:45E", "0W").
std::optional<double> aaf_zone(std::string_view text) {
  // Traces: "5hw30" gives 5 hours and 30 minutes west, so -5.5; "1he00" gives +1; "5:30e" has
  // nothing after the letter, so the minutes are taken from before it, giving +5.5.
  std::string word = lower(text);
  size_t letter = word.find_first_of("ew");
  if (letter == std::string::npos) {
    // With no compass letter, "1h" and "-5" read as hours east, and "+01:00" falls through to
    // parse_zone_east.
    std::string hours = word;
    if (!hours.empty() && hours.back() == 'h') hours.pop_back();
    if (std::optional<double> plain = decimal_number(hours)) return plain;
    return parse_zone_east(hours);
  }
  std::string hours = word.substr(0, letter);
  std::string_view rest = std::string_view(word).substr(letter + 1);
  // Declared outside the if because rest may point into it and must stay valid until the minutes
  // are read.
  std::string before_letter;
  // Minutes before the letter are taken only when nothing follows the letter; "5:30e10" keeps
  // "5:30" as the hours and fails.
  if (size_t colon = hours.find(':'); colon != std::string::npos && rest.empty()) {
    before_letter = hours.substr(colon + 1);
    hours.resize(colon);
    rest = before_letter;
    if (rest.empty()) return std::nullopt;
  }
  if (!hours.empty() && hours.back() == 'h') hours.pop_back();
  std::optional<int> whole = whole_number(hours, 2);
  if (!whole) return std::nullopt;
  double value = *whole;
  if (!rest.empty()) {
    std::optional<double> fraction = minutes_and_seconds(rest);
    if (!fraction) return std::nullopt;
    value += *fraction;
  }
  // The first 'e' or 'w' found decides the sign, and "0W" gives minus zero.
  return word[letter] == 'e' ? value : -value;
}

std::string read_aaf_record(const AafChunk& a93, const AafChunk* b93, ChartEntry* chart) {
  std::vector<std::string> a = split_fields(a93.data, ',');
  // Fields 0, 1, 3 and 4 are read here, so five is the least accepted; the place in field 5 is
  // optional.
  if (a.size() < 5) return "the #A93 record has " + std::to_string(a.size()) + " of its 7 fields";
  // "*" marks an unknown name part; the name is "first last", or whichever part is known.
  std::string last = a[0] == "*" ? "" : a[0];
  std::string first = a[1] == "*" ? "" : a[1];
  chart->name = first.empty() ? last : last.empty() ? first : first + " " + last;
  // Name and place are set before the B93 check, so a record without its B93 still shows who it
  // is.
  if (a.size() > 5 && a[5] != "*") chart->place = a[5];
  if (!b93) return "the #A93 record has no #B93 record with its place and zone";
  BirthData& birth = chart->birth;
  if (std::string fault = check_date(a[3], &birth); !fault.empty()) return fault;
  if (!parse_clock_time(a[4], &birth))
    return "time " + quoted(a[4]) + " is not a clock time h:mm or h:mm:ss";
  std::vector<std::string> b = split_fields(b93->data, ',');
  if (b.size() < 5) return "the #B93 record has " + std::to_string(b.size()) + " of its 5 fields";
  // B93 holds the latitude in field 1 and the longitude in field 2. The default
  // DecimalMark::kPoint applies, so a comma is never read as a decimal mark.
  if (std::string fault = check_coordinates(b[2], b[1], &birth); !fault.empty()) return fault;
  std::string dst = lower(b[4]);
  // "m" or "l" marks local mean time, which counts as no daylight saving.
  bool mean_time = dst == "m" || dst == "l";
  if (!mean_time && dst != "0" && dst != "1")
    return "daylight saving " + quoted(b[4]) + " is neither 0, 1 nor m (local mean time)";
  birth.daylight_saving = dst == "1";
  // A "*" zone is accepted only with local mean time, where the longitude gives the zone: 15
  // degrees east makes exactly 1 hour east.
  if (b[3] == "*") {
    if (!mean_time) return "the zone is unknown (*)";
    // Local mean time: the zone of the place, to the second.
    birth.zone_east = std::round(birth.longitude / 15 * 3600) / 3600;
  } else {
    std::optional<double> zone = aaf_zone(b[3]);
    if (!zone) return "zone " + quoted(b[3]) + " is not an AAF zone such as 1he00";
    if (std::fabs(*zone) > kMaxZoneHours) return "zone " + quoted(b[3]) + " is beyond 14 hours";
    birth.zone_east = *zone;
  }
  if (b[0] != "*") {
    std::optional<double> given = decimal_number(b[0]);
    if (!given) return "Julian day " + quoted(b[0]) + " is no number";
    // Universal time in hours is the local time less the zone and any daylight-saving hour; 7:45
    // with zone +1 and no daylight saving gives 6.75.
    double hours = birth.hour + birth.minute / 60.0 + birth.second / 3600.0 - birth.zone_east -
                   (birth.daylight_saving ? 1 : 0);
    // A minute apart: the local values are what is written, so they must
    // say the same as the Julian day.
    if (std::fabs(common::julian_day(birth.year, birth.month, birth.day, hours) - *given) > 1.0 / 1440)
      return "Julian day " + b[0] + " does not agree with the date, time and zone";
  }
  return "";
}

// The value after "/zi": a quoted text or a word.
std::string first_value(std::string_view text) {
  text = trim(text);
  if (text.empty()) return "";
  if (text[0] == '"') {
    // An opening quote with no closing one takes the rest of the text.
    size_t end = text.find('"', 1);
    return std::string(text.substr(1, end == std::string_view::npos ? end : end - 1));
  }
  // An unquoted value ends at the first blank or tab.
  return std::string(text.substr(0, text.find_first_of(" \t")));
}

// A file of the list as UTF-8, whatever Notepad or a spreadsheet saved it
// in, so that its names are written on as UTF-8.
bool read_text(common::FileSystem* fs, const std::string& path, std::string* text,
               std::vector<std::string>* warnings) {
  // Returns false only when the file cannot be read; otherwise text holds the decoded UTF-8, and
  // any encoding warning joins warnings.
  if (!fs->read_file(path, text)) return false;
  common::DecodedText decoded = common::decode_text_file(*text);
  std::string warning = common::encoding_warning(path, decoded);
  if (!warning.empty()) warnings->push_back(warning);
  *text = std::move(decoded.utf8);
  return true;
}

}  // namespace

bool is_identifier(std::string_view text) {
  // Empty text is no identifier; otherwise only letters, digits, '-' and '_' pass.
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return true;
}

bool is_reserved_device_name(std::string_view name) {
  // Compared on the part before the first dot, case-insensitively, so "CON.txt" and "aux" are
  // reserved.
  std::string stem = lower(name.substr(0, name.find('.')));
  if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
  // COM1 to COM9 and LPT1 to LPT9 only; "com0" and "com10" are not reserved.
  return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

bool is_calendar_date(int year, int month, int day) {
  // A valid date is refused as well when common::is_reform_gap reports it.
  return common::is_valid_date(year, month, day) && !common::is_reform_gap(year, month, day);
}

bool parse_birth_date(std::string_view text, BirthData* birth) {
  std::optional<int> year, month, day;
  std::vector<std::string_view> iso = split_view(text, '-');
  std::vector<std::string_view> dotted = split_view(text, '.');
  // The ISO form needs a four-character year, while month and day take one or two digits, so
  // "2027-3-3" is read.
  if (iso.size() == 3 && iso[0].size() == 4) {
    year = whole_number(iso[0], 4);
    month = whole_number(iso[1], 2);
    day = whole_number(iso[2], 2);
  } else if (dotted.size() == 3) {
    // The dotted form is day, month, year, as in "3.3.2027".
    day = whole_number(dotted[0], 2);
    month = whole_number(dotted[1], 2);
    year = whole_number(dotted[2], 4);
  }
  // birth is written only on success.
  if (!year || !month || !day || !is_calendar_date(*year, *month, *day)) return false;
  birth->year = *year;
  birth->month = *month;
  birth->day = *day;
  return true;
}

std::optional<ListDay> parse_list_day(std::string_view text) {
  BirthData birth;
  if (!parse_birth_date(text, &birth)) return std::nullopt;
  return ListDay{birth.year, birth.month, birth.day};
}

std::optional<ListDay> parse_event(std::string_view text, std::string* time) {
  size_t blank = text.find(' ');
  std::optional<ListDay> day = parse_list_day(text.substr(0, blank));
  if (!day) return std::nullopt;
  // Cleared only once the day is good, so a failing day leaves time as it was.
  time->clear();
  if (blank == std::string_view::npos) return day;
  std::string_view clock = text.substr(blank + 1);
  BirthData moment;
  // The time must be exactly hh:mm: "07:30" is read, while "7:30" and "07:30:00" are refused.
  if (clock.size() != 5 || !parse_clock_time(clock, &moment)) return std::nullopt;
  *time = std::string(clock);
  return day;
}

bool parse_clock_time(std::string_view text, BirthData* birth) {
  std::vector<std::string_view> parts = split_view(text, ':');
  // The hour takes one or two digits, minutes and seconds exactly two: "7:45" and "07:45:30" pass,
  // "24:00" does not.
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].size() != 2) return false;
  }
  int values[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i) {
    std::optional<int> value = whole_number(parts[i], 2);
    if (!value) return false;
    values[i] = *value;
  }
  if (values[0] > 23 || values[1] > 59 || values[2] > 59) return false;
  birth->hour = values[0];
  birth->minute = values[1];
  // Seconds are 0 when the text gives none.
  birth->second = values[2];
  return true;
}

std::optional<double> parse_zone_east(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The sign applies to the whole value, so "-00:30" is half an hour west.
  double sign = text[0] == '-' ? -1 : 1;
  std::string_view rest = (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
  std::vector<std::string_view> parts = split_view(rest, ':');
  if (parts.size() == 1) {
    // decimal_number would accept a second sign, so "+-1" is refused here; "+1" and "5.5" are
    // plain hours.
    if (rest.empty() || rest[0] == '+' || rest[0] == '-') return std::nullopt;
    std::optional<double> hours = decimal_number(rest);
    if (!hours) return std::nullopt;
    return sign * *hours;
  }
  std::optional<int> hours = whole_number(parts[0], 2);
  if (!hours) return std::nullopt;
  // Everything after the first colon goes to minutes_and_seconds, so "+05:30:15" passes "30:15".
  std::optional<double> fraction = minutes_and_seconds(rest.substr(parts[0].size() + 1));
  if (!fraction) return std::nullopt;
  return sign * (*hours + *fraction);
}

std::optional<double> parse_degrees(std::string_view text, char positive, char negative) {
  auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  // The compass letters are uppercased before parsing.
  return common::parse_compass_degrees(std::string(text), upper(positive), upper(negative));
}

std::optional<ChartListForm> recognise_chart_list(std::string_view text) {
  for (std::string_view line : lines_of(text)) {
    // A #A93 line seen first decides AAF, even after other '#' lines.
    if (line.substr(0, 5) == "#A93:" || line.substr(0, 5) == "#a93:") return ChartListForm::kAaf;
    // Comment and blank lines never decide, and skipping blank lines here keeps line[0] below in
    // range.
    if (line.substr(0, 2) == "#:" || trim(line).empty()) continue;
    // A line holding every required column name is taken as the CSV header.
    if (csv_columns(line)) return ChartListForm::kCsv;
    // Anything else before the first record: keep looking only for AAF.
    if (line[0] != '#') return std::nullopt;
  }
  return std::nullopt;
}

ChartList read_csv_chart_list(std::string_view text, const std::string& file) {
  ChartList list;
  list.form = ChartListForm::kCsv;
  std::vector<std::string_view> lines = lines_of(text);
  size_t header_at = 0;
  while (header_at < lines.size() && trim(lines[header_at]).empty()) ++header_at;
  std::optional<std::map<std::string, size_t>> columns;
  if (header_at < lines.size()) columns = csv_columns(lines[header_at]);
  if (!columns) {
    throw BatchError(file +
                         ": the first line must be the header "
                         "id;name;date;time;zone;dst;longitude;latitude");
  }
  if (columns->count("date_start") != columns->count("date_end")) {
    throw BatchError(file + ": the columns date_start and date_end go together");
  }
  if (columns->count("event") && columns->count("date_start")) {
    throw BatchError(file +
                         ": a list gives either events (event) or ranges (date_start and "
                         "date_end), not both");
  }
  list.events = columns->count("event") > 0;
  // Width and separator come from the header, and each row must have exactly as many fields.
  char separator = csv_separator(lines[header_at]);
  size_t width = split_fields(lines[header_at], separator).size();
  DecimalMark mark = separator == ';' ? DecimalMark::kPointOrComma : DecimalMark::kPoint;
  for (size_t i = header_at + 1; i < lines.size(); ++i) {
    // Empty rows get no entry, but the line numbers still count them.
    if (is_empty_row(lines[i], separator)) continue;
    ChartEntry chart;
    chart.source = file;
    // The 1-based file line, counting the header and skipped rows.
    chart.line = static_cast<int>(i + 1);
    std::vector<std::string> fields = split_fields(lines[i], separator);
    if (fields.size() < width) {
      chart.error = "missing field: " + std::to_string(fields.size()) + " of " +
                    std::to_string(width) + " fields";
      // A short row may not reach the id column.
      if (columns->at("id") < fields.size()) chart.id = fields[columns->at("id")];
    } else if (fields.size() > width) {
      chart.error = "too many fields: " + std::to_string(fields.size()) + " instead of " +
                    std::to_string(width) + " (a name holding the separator must be quoted)";
      // A long row always reaches the id column.
      chart.id = fields[columns->at("id")];
    } else {
      chart.error = read_csv_values(fields, *columns, mark, &chart);
    }
    // An id that is_identifier refuses is cleared, so a chart with a fault keeps only a
    // well-formed id.
    if (!is_identifier(chart.id)) chart.id.clear();
    // Charts with faults join the list too, with their error text set.
    list.charts.push_back(chart);
  }
  return list;
}

ChartList read_aaf_chart_list(std::string_view text, const std::string& file) {
  ChartList list;
  list.form = ChartListForm::kAaf;
  std::vector<AafChunk> chunks = aaf_chunks(text);
  int record = 0;
  for (size_t i = 0; i < chunks.size(); ++i) {
    if (lower(chunks[i].id) != "a93") continue;
    const AafChunk* b93 = nullptr;
    // The record's B93 is the first one found before the next A93; any other chunks are ignored.
    for (size_t j = i + 1; j < chunks.size() && lower(chunks[j].id) != "a93"; ++j) {
      if (lower(chunks[j].id) == "b93" && !b93) b93 = &chunks[j];
    }
    ChartEntry chart;
    char id[32];
    // Charts are numbered in record order: aaf-00001, aaf-00002 and on.
    std::snprintf(id, sizeof id, "aaf-%05d", ++record);
    chart.id = id;
    chart.source = file;
    chart.line = chunks[i].line;
    chart.error = read_aaf_record(chunks[i], b93, &chart);
    list.charts.push_back(chart);
  }
  // A file with no A93 record is refused as a whole.
  if (list.charts.empty()) throw BatchError(file + ": no #A93 record");
  return list;
}

ChartEntry read_astrolog_chart_file(std::string_view text, const std::string& path,
                                    const std::string& file_name) {
  ChartEntry chart;
  chart.chart_file = path;
  chart.source = path;
  size_t dot = file_name.rfind('.');
  // The id is the file name before its last dot: "mira.dat" gives "mira", and "a.b.dat" gives
  // "a.b", which is no identifier.
  chart.id = file_name.substr(0, dot);
  if (!is_identifier(chart.id)) {
    chart.error = "the file name " + quoted(chart.id) +
                  " is no identifier: letters, digits, - and _";
    chart.id.clear();
    return chart;
  }
  bool has_chart = false;
  for (std::string_view line : lines_of(text)) {
    line = trim(line);
    if (line.size() < 3 || (line[0] != '/' && line[0] != '-')) continue;
    // The switch word runs from after the '/' or '-' to the first blank or tab, or to the end of
    // the line when there is none.
    std::string_view word = line.substr(1, line.find_first_of(" \t") - 1);
    if (word == "qb" || word == "qa" || word == "q") has_chart = true;
    if (word == "zi") {
      // "/zi" is three characters, so the value starts after them; with several /zi lines, the
      // last one names the chart.
      std::string_view rest = line.substr(3);
      chart.name = first_value(rest);
    }
  }
  if (!has_chart) chart.error = "no chart line (/qb, /qa or /q) in the file";
  // With no /zi name, the id becomes the name.
  if (chart.name.empty()) chart.name = chart.id;
  return chart;
}

ChartList load_chart_list(const std::string& path, common::FileSystem* fs,
                          BatchFolders* folders) {
  if (folders->is_folder(path)) {
    ChartList list;
    list.form = ChartListForm::kFolder;
    for (const std::string& name : folders->chart_file_names(path)) {
      std::string file = join_path(path, name);
      std::string text;
      // An unreadable file becomes a chart with an error and no id, and the folder goes on.
      if (!read_text(fs, file, &text, &list.encoding_warnings)) {
        ChartEntry chart;
        chart.source = file;
        chart.error = "cannot be read";
        list.charts.push_back(chart);
        continue;
      }
      list.charts.push_back(read_astrolog_chart_file(text, file, name));
    }
    if (list.charts.empty())
      throw BatchError("the folder " + path + " holds no chart file (.dat or .as)");
    return list;
  }
  std::string text;
  std::vector<std::string> warnings;
  // For a single file, being unreadable or of no known form stops the whole list.
  if (!read_text(fs, path, &text, &warnings))
    throw BatchError("cannot read the chart list " + path);
  std::optional<ChartListForm> form = recognise_chart_list(text);
  if (!form) {
    throw BatchError(path +
                         ": no chart list: neither the CSV header "
                         "id;name;date;time;zone;dst;longitude;latitude nor AAF records (#A93:)");
  }
  ChartList list = *form == ChartListForm::kAaf ? read_aaf_chart_list(text, path)
                                                : read_csv_chart_list(text, path);
  // The readers build the list without encoding warnings, so they are added here once it is built.
  list.encoding_warnings = std::move(warnings);
  return list;
}

}  // namespace vantelorix
