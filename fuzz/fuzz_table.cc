// Fuzz target for the report's table reader: any bytes, as a table that a
// spreadsheet may have saved back. The text must be read or refused with
// the line at fault; a table that is read must hold one power per cell and
// dates that increase, and a refusal must name a line of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "table.h"

namespace {

// The reader under test, in one place so the target follows it if it moves.
std::optional<report::Table> read_table(std::string_view text, report::ParseError* error) {
  return report::parse_table(text, error);
}

size_t count_lines(std::string_view text) {
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  report::ParseError error;
  std::optional<report::Table> table = read_table(text, &error);
  if (!table) {
    if (error.line == 0 || error.line > count_lines(text) || error.message.empty()) abort();
    return 0;
  }
  if (table->powers.size() != table->rows() * table->columns()) abort();
  for (size_t row = 1; row < table->rows(); ++row)
    if (!(common::day_number(table->dates[row - 1]) < common::day_number(table->dates[row])))
      abort();
  return 0;
}
