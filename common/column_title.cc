#include "column_title.h"

namespace common {

std::string column_title(const Combination& c) {
  std::string title = "t";
  title.reserve(13);
  title.append(kBodies[c.tp].code).append(" ");
  title.append(kAspects[c.asp].code).append(" n");
  title.append(kBodies[c.np].code);
  return title;
}

std::optional<Combination> parse_column_title(std::string_view title) {
  if (title.size() != 13 || title[0] != 't' || title[4] != ' ' || title[8] != ' ' ||
      title[9] != 'n') {
    return std::nullopt;
  }
  Combination c;
  c.tp = body_row(title.substr(1, 3));
  c.asp = aspect_row(title.substr(5, 3));
  c.np = body_row(title.substr(10, 3));
  if (c.tp < 0 || c.tp >= kTransitingRows || c.asp < 0 || c.np < 0) return std::nullopt;
  return c;
}

}  // namespace common
