#include "config_text.h"

#include "text_lines.h"
#include "text_scan.h"

namespace common {

namespace {

// The value of a line: the first word is passed over, the value follows.
TextCursor value_cursor(std::string_view line) {
  TextCursor cursor{line};
  std::string_view first;
  if (!cursor.word(&first)) cursor.pos = line.size();
  return cursor;
}

// A value in double quotes is one value, blanks included, so that paths
// such as C:\Program Files\... can be given; the quotes are not part of it.
// Without its closing quote a value is a word like any other.
void scan_text(TextCursor cursor, ConfigEntry* entry) {
  std::string_view word;
  if (cursor.at_end()) return;
  if (!cursor.quoted(&word) && !cursor.word(&word)) return;
  entry->text.assign(word);
  entry->values = 1;
}

void scan_date(TextCursor cursor, ConfigEntry* entry) {
  if (cursor.at_end()) return;
  while (entry->values < 3 && cursor.integer(&entry->date[entry->values])) ++entry->values;
}

ConfigEntry scan_entry(std::string_view line, const ConfigKey& key) {
  ConfigEntry entry;
  entry.key = &key;
  TextCursor cursor = value_cursor(line);
  switch (config_value(key.setting)) {
    case ConfigValue::kReal:
      if (!cursor.at_end() && scan_float(&cursor, &entry.real) != NumberScan::kNone) {
        entry.values = 1;
      }
      break;
    case ConfigValue::kNumber:
    case ConfigValue::kSelection:
      if (!cursor.at_end() && cursor.integer(&entry.number)) entry.values = 1;
      break;
    case ConfigValue::kText:
      scan_text(cursor, &entry);
      break;
    case ConfigValue::kDate:
      scan_date(cursor, &entry);
      break;
  }
  return entry;
}

}  // namespace

std::vector<ConfigLine> read_config_text(std::string_view text) {
  std::vector<ConfigLine> read;
  TextLines lines(text);
  TextLine next;
  uint32_t number = 0;
  while (lines.next(&next)) {
    ++number;
    ConfigLine line;
    line.number = number;
    line.text.assign(next.text);
    if (next.ended) line.text.push_back('\n');
    // A line is read as a C string: it ends at a NUL character.
    size_t nul = line.text.find('\0');
    if (nul != std::string::npos) line.text.resize(nul);
    // The line end counts: a line with a single character and no line end is
    // too short, as is an empty line.
    if (line.text.size() < 2 || line.text[0] == '#') continue;
    for (const ConfigKey& key : kConfigKeys) {
      if (line.text.find(key.key) != std::string::npos) {
        line.entries.push_back(scan_entry(line.text, key));
      }
    }
    read.push_back(std::move(line));
  }
  return read;
}

std::string ConfigError::text() const {
  std::string out = file;
  if (line != 0) out += ":" + std::to_string(line);
  return out + ": " + message;
}

}  // namespace common
