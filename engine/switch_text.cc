#include "switch_text.h"

#include "text_lines.h"

namespace transit_engine {
namespace {

bool ends_line(char c) {
  return static_cast<unsigned char>(c) < ' ' && c != '\t';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

SwitchLine split_switch_line(const std::string& line) {
  SwitchLine words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (is_blank(c)) {
      ++i;
    } else if (c == ';') {
      break;
    } else if (c == '"' || c == '\'') {
      size_t end = line.find(c, i + 1);
      if (end == std::string::npos) end = line.size();
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t start = i;
      while (i < line.size() && !is_blank(line[i])) ++i;
      words.push_back(line.substr(start, i - start));
    }
  }
  return words;
}

std::vector<SwitchLine> split_switch_text(const std::string& text) {
  std::vector<SwitchLine> lines;
  common::TextLines file_lines(text);
  common::TextLine file_line;
  while (file_lines.next(&file_line)) {
    // Astrolog ends a line at any control byte but a tab, not only at LF: a
    // lone CR or a form feed starts a new line of switches too, so each
    // line of the file may hold several of Astrolog's lines.
    std::string_view rest = file_line.text;
    for (;;) {
      size_t end = 0;
      while (end < rest.size() && !ends_line(rest[end])) ++end;
      SwitchLine words = split_switch_line(std::string(rest.substr(0, end)));
      if (!words.empty()) lines.push_back(std::move(words));
      if (end >= rest.size()) break;
      rest.remove_prefix(end + 1);
    }
  }
  return lines;
}

}  // namespace transit_engine
