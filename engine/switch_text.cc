#include "switch_text.h"

#include <cctype>

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

void split_line(const std::string& line, std::vector<std::string>* words) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (is_blank(c)) {
      ++i;
    } else if (c == ';') {
      return;
    } else if (c == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) end = line.size();
      words->push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t start = i;
      while (i < line.size() && !is_blank(line[i]) && line[i] != ';') ++i;
      words->push_back(line.substr(start, i - start));
    }
  }
}

}  // namespace

std::vector<std::string> split_switch_text(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  bool first = true;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!(first && !line.empty() && line[0] == '@')) split_line(line, &words);
    first = false;
    start = end + 1;
  }
  return words;
}

bool is_switch_word(const std::string& word) {
  return word.size() >= 2 && (word[0] == '-' || word[0] == '/') &&
         std::isalpha(static_cast<unsigned char>(word[1]));
}

std::string switch_name(const std::string& word) { return word.substr(1); }
