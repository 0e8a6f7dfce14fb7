/*
 * Builds the failure message for two texts that should be equal. Both texts are split into lines
 * that keep their line ends, and the leading lines they share are skipped. The message then gives
 * the number of the first differing line and both sizes in bytes. It adds up to two lines of
 * context and up to three lines from each side, marked "- " and "+ ". Each shown line goes through
 * visible, which escapes control bytes and shortens long lines.
 */
#include "text_diff.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr size_t kContextLines = 2;
constexpr size_t kShownLines = 3;
// Listings in the fault tests hold lines of a megabyte.
constexpr size_t kShownChars = 160;

// The lines of `text`, each with its line end if it has one.
std::vector<std::string> split_keeping_ends(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text: "a\nb" gives "a\n" and "b", so a
    // missing final line end shows up as a difference.
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// A line as it reads in a failure message: control bytes escaped, the line
// end implied, its absence said.
std::string visible(const std::string& line) {
  std::string out;
  bool ended = !line.empty() && line.back() == '\n';
  size_t length = ended ? line.size() - 1 : line.size();
  // The loop stops once out reaches 160 characters; an escape such as "\x01" adds four at once, so
  // out can end slightly past the limit.
  for (size_t i = 0; i < length && out.size() < kShownChars; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\a') out += "\\a";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  // The byte count is added only when the line was really cut: a line of 1048576 'x' stops at 160
  // and gets "... (1048576 bytes)".
  if (out.size() >= kShownChars && length > kShownChars) out += "... (" + std::to_string(length) + " bytes)";
  if (!ended) out += "  (no line end)";
  return out;
}

void append_lines(const std::vector<std::string>& lines, size_t from, size_t to, const char* mark,
                  std::string* out) {
  for (size_t i = from; i < std::min(to, lines.size()); ++i) *out += mark + visible(lines[i]) + "\n";
}

}  // namespace

std::string describe_difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::vector<std::string> want = split_keeping_ends(expected);
  std::vector<std::string> got = split_keeping_ends(actual);
  size_t first = 0;
  while (first < want.size() && first < got.size() && want[first] == got[first]) ++first;
  std::string out = "first difference at line " + std::to_string(first + 1) + " (expected " +
                    std::to_string(expected.size()) + " bytes, got " +
                    std::to_string(actual.size()) + " bytes):\n";
  append_lines(want, first - std::min(first, kContextLines), first, "  ", &out);
  append_lines(want, first, first + kShownLines, "- ", &out);
  // first reaches the size of a side when that side is a prefix of the other, so that side has no
  // line left to show.
  if (first >= want.size()) out += "- (end of text)\n";
  append_lines(got, first, first + kShownLines, "+ ", &out);
  if (first >= got.size()) out += "+ (end of text)\n";
  return out;
}
