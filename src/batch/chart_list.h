// Chart lists as researchers keep them, read into charts: a CSV list with a
// documented header, AAF records (#A93: and #B93: pairs) and a folder of
// Astrolog chart files. The readers are pure functions from text to charts;
// a line that cannot be read becomes a chart with the reason, so that it is
// reported with its file and line and the others still run.
//
// Signs: the CSV list and AAF give zones east positive, as people write
// them (+01:00 for Central Europe); Astrolog's chart files west positive.
// Here every value is east and north positive; the chart file writer turns
// the zone round.
#ifndef VANTELORIX_BATCH_CHART_LIST_H_
#define VANTELORIX_BATCH_CHART_LIST_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_error.h"

namespace common {
class FileSystem;
}

namespace vantelorix {

class BatchFolders;

struct BirthData {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  /// Hours east of Universal Time, standard time.
  double zone_east = 0;
  bool daylight_saving = false;
  /// Degrees, east and north positive.
  double longitude = 0;
  double latitude = 0;
};

/// A day the list gives: date_start, date_end, an event's day.
struct ListDay {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct ChartEntry {
  std::string id;
  std::string name;
  std::string place;
  BirthData birth;
  /// Of the folder form: the chart file itself, used as it is.
  std::string chart_file;
  /// Where the chart was read: file and line (0 for a whole file).
  std::string source;
  int line = 0;
  /// Why the chart could not be read; empty for a good chart.
  std::string error;
  /// The chart's own range (date_start and date_end of a CSV list), read
  /// as the template's date_start= and date_end=; both or neither.
  std::optional<ListDay> range_start;
  std::optional<ListDay> range_end;
  /// The event of an event study (the event column), a day in the chart's
  /// zone; `event_time` the clock time "hh:mm" given with it, else empty.
  std::optional<ListDay> event;
  std::string event_time;
  /// A control: one subject's data re-paired with another's.
  bool control = false;
};

enum class ChartListForm { kCsv, kAaf, kFolder };

struct ChartList {
  ChartListForm form = ChartListForm::kCsv;
  /// In the order of the list: the position decides the shard.
  std::vector<ChartEntry> charts;
  /// For each file read as Windows-1252, the warning that says so (see
  /// common::encoding_warning); its names are UTF-8 from then on.
  std::vector<std::string> encoding_warnings;
  /// The CSV list has an event column: every chart has its event.
  bool events = false;
};

/// "letters, digits, - and _", at least one.
bool is_identifier(std::string_view text);

/// True for the names Windows keeps for devices (CON, PRN, AUX, NUL, COM1 to
/// COM9, LPT1 to LPT9), in any case and with any extension ("con.txt"): a
/// file of that name cannot be made there.
bool is_reserved_device_name(std::string_view name);

/// Days of the month in Astrolog's calendar: Julian before 15 October 1582.
bool is_calendar_date(int year, int month, int day);

/// "yyyy-mm-dd" or "d.m.yyyy".
bool parse_birth_date(std::string_view text, BirthData* birth);
/// "yyyy-mm-dd" or "d.m.yyyy", a day of Astrolog's calendar.
std::optional<ListDay> parse_list_day(std::string_view text);
/// An event: "yyyy-mm-dd" or "yyyy-mm-dd hh:mm" (or the day as d.m.yyyy);
/// `time` gets "hh:mm" or stays empty.
std::optional<ListDay> parse_event(std::string_view text, std::string* time);
/// "hh:mm" or "hh:mm:ss", a clock time of the day.
bool parse_clock_time(std::string_view text, BirthData* birth);
/// Hours east of UT: "+01:00", "-05:00", "+05:30", "1", "-3.5".
std::optional<double> parse_zone_east(std::string_view text);
/// Decimal degrees ("16.3667", "-0.5") or as Astrolog writes them: degrees,
/// a compass letter, minutes and optionally ":seconds" ("16E22", "48N12",
/// "122W20:15"); east and north positive. `positive` and `negative` are the
/// letters ('E', 'W' or 'N', 'S'), accepted in either case.
std::optional<double> parse_degrees(std::string_view text, char positive, char negative);

/// The form of a chart list file by its content; nothing when it is none.
std::optional<ChartListForm> recognise_chart_list(std::string_view text);

/// A CSV chart list with the header `id;name;date;time;zone;dst;longitude;
/// latitude` (any order, `;` or `,`), and optionally either `date_start`
/// and `date_end` or `event`. Throws BatchError without it, or with
/// date_start without date_end, or a range beside events.
ChartList read_csv_chart_list(std::string_view text, const std::string& file);

/// AAF records; a chart's identifier is its record number in the file,
/// "aaf-00001" and on. Throws BatchError when there is no record.
ChartList read_aaf_chart_list(std::string_view text, const std::string& file);

/// One Astrolog chart file of a folder: the identifier is the file name
/// without its extension, the name that of its /zi line.
ChartEntry read_astrolog_chart_file(std::string_view text, const std::string& path,
                                    const std::string& file_name);

/// The chart list at `path`: a folder of Astrolog chart files, or a file
/// whose form is recognised by its content, in UTF-8, UTF-16 with a byte
/// order mark or Windows-1252. Throws BatchError for a
/// list that cannot be read at all; a chart file of a folder that cannot be
/// read is a chart with its reason.
ChartList load_chart_list(const std::string& path, common::FileSystem* fs,
                          BatchFolders* folders);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_CHART_LIST_H_
