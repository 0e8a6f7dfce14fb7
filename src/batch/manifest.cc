/*
 * Writes, reads and merges the semicolon manifest. format_manifest_line and parse_manifest read
 * back each other's output, in the eight-field layout and the nine-field one with group.
 * ManifestRecord indexes a parsed manifest by key for the resume check. merged_manifest joins an
 * earlier manifest with a run's fresh lines in the list's order.
 */
#include "manifest.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "fields.h"
#include "sha256.h"
#include "text_lines.h"

namespace vantelorix {

std::string format_manifest_line(const ManifestLine& line, bool with_group) {
  char seconds[32];
  // "%.3f" gives three decimals: 0.25 becomes "0.250".
  std::snprintf(seconds, sizeof seconds, "%.3f", line.seconds);
  std::string group = with_group ? line.group + ";" : "";
  // Name and message are quoted, so a semicolon inside them, as in "Name; of a", stays within one
  // field.
  return line.id + ";" + quote_field(line.name) + ";" + group + line.status + ";" +
         std::to_string(line.rows) + ";" + std::to_string(line.columns) + ";" + line.sha256 +
         ";" + seconds + ";" + quote_field(line.message);
}

std::vector<ManifestLine> parse_manifest(std::string_view text) {
  std::vector<ManifestLine> lines;
  common::TextLines text_lines(text);
  for (common::TextLine next; text_lines.next(&next);) {
    std::string_view raw = next.text;
    // Both header forms and blank lines are skipped wherever they occur, so text of either form
    // reads back.
    if (raw == kManifestHeader || raw == kManifestHeaderWithGroup || trim(raw).empty()) continue;
    std::vector<std::string> fields = split_fields(raw, ';');
    ManifestLine line;
    // A nine-field line carries the group third; removing it leaves the same eight positions as a
    // line without group.
    if (fields.size() == 9) {
      line.group = fields[2];
      fields.erase(fields.begin() + 2);
    }
    // Any other field count drops the line without a trace.
    if (fields.size() != 8) continue;
    line.id = fields[0];
    line.name = fields[1];
    line.status = fields[2];
    // strtol and strtod give 0 for text that is no number.
    line.rows = std::strtol(fields[3].c_str(), nullptr, 10);
    line.columns = std::strtol(fields[4].c_str(), nullptr, 10);
    line.sha256 = fields[5];
    line.seconds = std::strtod(fields[6].c_str(), nullptr);
    line.message = fields[7];
    lines.push_back(line);
  }
  return lines;
}

ManifestRecord::ManifestRecord(std::string_view text) {
  // A key recorded twice counts as its last line says.
  for (ManifestLine& line : parse_manifest(text)) lines_[line.key()] = line;
}

const ManifestLine* ManifestRecord::done_line(const std::string& id) const {
  auto found = lines_.find(id);
  if (found == lines_.end() || found->second.status != kStatusDone) return nullptr;
  return &found->second;
}

bool ManifestRecord::done_and_unchanged(
    const std::string& id, const std::function<bool(std::string* table)>& read_table,
    std::string* table) const {
  auto found = lines_.find(id);
  if (found == lines_.end() || found->second.status != kStatusDone) return false;
  std::string text;
  // Without a caller's buffer the table is read into a local string.
  if (!table) table = &text;
  // read_table runs only after the done check passed; a failed read and a different checksum both
  // give false.
  return read_table(table) && sha256_hex(*table) == found->second.sha256;
}

std::string merged_manifest(const std::vector<ManifestLine>& earlier,
                            const std::vector<std::string>& list_keys,
                            const std::vector<ManifestLine>& fresh, bool with_group) {
  std::map<std::string, const ManifestLine*> by_key;
  // Fresh lines go in second, so a fresh line replaces an earlier one of the same key.
  for (const ManifestLine& line : earlier) by_key[line.key()] = &line;
  for (const ManifestLine& line : fresh) by_key[line.key()] = &line;
  std::string text = std::string(with_group ? kManifestHeaderWithGroup : kManifestHeader) + "\n";
  std::set<std::string> written;
  for (const std::string& key : list_keys) {
    auto found = by_key.find(key);
    // Keys of the list with no line are skipped, and a key listed twice is written once.
    if (found == by_key.end() || !written.insert(key).second) continue;
    text += format_manifest_line(*found->second, with_group) + "\n";
  }
  // Earlier lines not yet written follow in their own order. For example, earlier {old, a}, list
  // {a} and fresh {a} give the fresh a, then old.
  for (const ManifestLine& line : earlier) {
    if (!written.insert(line.key()).second) continue;
    text += format_manifest_line(line, with_group) + "\n";
  }
  return text;
}

}  // namespace vantelorix
