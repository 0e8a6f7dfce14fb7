#include "long_table.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "fields.h"
#include "table_date.h"

namespace vantelorix {

namespace {

// The cells of a table line: each is followed by ";".
std::vector<std::string_view> cells(std::string_view line) {
  std::vector<std::string_view> result;
  while (!line.empty()) {
    size_t end = line.find(';');
    result.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + 1);
  }
  return result;
}

}  // namespace

bool append_long_lines(std::string_view table, const std::string& id, std::string* out,
                       std::string* error) {
  std::vector<std::string_view> lines = text_lines(table);
  if (lines.empty() || lines[0].substr(0, 5) != "Date;") {
    *error = "no table header (Date;...)";
    return false;
  }
  std::vector<std::string> titles;
  std::vector<std::string_view> header = cells(lines[0]);
  for (size_t i = 1; i < header.size(); ++i) {
    std::string_view title = header[i];
    if (title.size() >= 2 && title.front() == '"' && title.back() == '"')
      title = title.substr(1, title.size() - 2);
    titles.emplace_back(title);
  }
  for (size_t n = 1; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    std::vector<std::string_view> row = cells(lines[n]);
    std::optional<common::Date> date = common::parse_date(row[0]);
    if (!date || row.size() - 1 != titles.size()) {
      *error = "line " + std::to_string(n + 1) + " is no table row";
      return false;
    }
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04u-%02u-%02u", date->year, date->month, date->day);
    for (size_t i = 0; i < titles.size(); ++i) {
      std::string power(row[i + 1]);
      for (char& c : power) {
        if (c == ',') c = '.';
      }
      if (std::strtod(power.c_str(), nullptr) <= 0) continue;
      out->append(id).append(";").append(iso).append(";").append(titles[i]);
      out->append(";").append(power).append("\n");
    }
  }
  return true;
}

}  // namespace vantelorix
