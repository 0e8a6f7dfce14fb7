// The long table of a study: a line per chart, day and transit with power
// above zero, "chart;date;transit;power", for R or pandas. The date is ISO
// (yyyy-mm-dd), the transit the column title without its quotes
// ("tSun Con nMoo"), the power as in the table but with a decimal point
// ("12.50"), so that it reads the same in every locale. A study with
// controls has the column group ("subject" or "control") after chart; an
// event study the column offset (days from the event, negative before)
// after date.
//
// A table is turned into its lines as it is read, piece by piece, so that
// the long table of any number and size of tables is written in little
// memory.
#ifndef VANTELORIX_BATCH_LONG_TABLE_H_
#define VANTELORIX_BATCH_LONG_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantelorix {

inline constexpr std::string_view kLongTableHeader = "chart;date;transit;power";

struct LongTableLayout {
  bool group = false;
  bool offset = false;
};

/// The header line without its line end.
std::string long_table_header(const LongTableLayout& layout);

/// One chart's table turned into long lines as its text comes.
class LongTableLines {
 public:
  /// `group` is written when the layout has the group; `event_day` (a day
  /// number as chart_dates counts) when it has the offset.
  LongTableLines(const LongTableLayout& layout, const std::string& id, const std::string& group,
                 int64_t event_day = 0);
  /// Appends to `out` the lines of every complete line of the table's text
  /// so far. False, with the reason in error(), for text that is not a
  /// table.
  bool feed(std::string_view piece, std::string* out);
  /// After the last piece.
  bool finish(std::string* out);
  /// "line N: what is wrong".
  const std::string& error() const { return error_; }

 private:
  bool take_line(std::string_view line, std::string* out);
  bool header(std::string_view line);
  bool row(std::string_view line, std::string* out);
  bool fail(const std::string& reason);

  LongTableLayout layout_;
  std::string id_;
  std::string group_;
  int64_t event_day_;
  std::vector<std::string> titles_;
  std::string rest_;
  std::string prefix_;
  size_t line_ = 0;
  bool seen_header_ = false;
  std::string error_;
};

/// Appends the lines of chart `id`'s table (its file's text) to `out`,
/// each ending in LF. False, with the reason in `error`, for text that is
/// not a table; `out` is then as it was.
bool append_long_lines(std::string_view table, const std::string& id, std::string* out,
                       std::string* error);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_LONG_TABLE_H_
