/*
 * Builds the 13-character title from the clock's letter and the body and aspect codes. It parses a
 * title back by fixed positions: blanks at 4 and 8, 'n' at 9, and codes starting at 1, 5 and 10.
 */
#include "column_title.h"

namespace common {

std::string column_title(const Combination& c) {
  std::string title(1, kClocks[c.clock].letter);
  title.reserve(13);
  title.append(kBodies[c.tp].code).append(" ");
  title.append(kAspects[c.asp].code).append(" n");
  title.append(kBodies[c.np].code);
  return title;
}

std::optional<Combination> parse_column_title(std::string_view title) {
  if (title.size() != 13 || title[4] != ' ' || title[8] != ' ' || title[9] != 'n') {
    return std::nullopt;
  }
  Combination c;
  int clock = 0;
  while (clock < kClockCount && kClocks[clock].letter != title[0]) ++clock;
  if (clock == kClockCount) return std::nullopt;
  c.clock = static_cast<Clock>(clock);
  c.tp = body_row(title.substr(1, 3));
  c.asp = aspect_row(title.substr(5, 3));
  c.np = body_row(title.substr(10, 3));
  // A moving body must lie below its clock's count of moving rows, and a negative row from a
  // lookup is refused as an unknown code.
  if (c.tp < 0 || c.tp >= kClocks[clock].moving_rows || c.asp < 0 || c.np < 0) return std::nullopt;
  return c;
}

}  // namespace common
