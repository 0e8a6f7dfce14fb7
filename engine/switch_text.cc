#include "switch_text.h"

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
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && !ends_line(text[end])) ++end;
    SwitchLine words = split_switch_line(text.substr(start, end - start));
    if (!words.empty()) lines.push_back(std::move(words));
    start = end + 1;
  }
  return lines;
}

}  // namespace transit_engine
