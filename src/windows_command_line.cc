#include "windows_command_line.h"

namespace vantelorix {
namespace {

bool needs_quotes(const std::string& arg) {
  return arg.empty() || arg.find_first_of(" \t\n\v\"") != std::string::npos;
}

// Backslashes are literal except before a quote, where each pair gives one
// backslash and an odd one makes the quote literal.
void append_quoted(const std::string& arg, std::string* line) {
  if (!needs_quotes(arg)) {
    line->append(arg);
    return;
  }
  line->push_back('"');
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') backslashes = backslashes * 2 + 1;
    line->append(backslashes, '\\');
    backslashes = 0;
    line->push_back(c);
  }
  // The closing quote must not be taken for a literal one.
  line->append(backslashes * 2, '\\');
  line->push_back('"');
}

}  // namespace

std::string windows_command_line(const std::vector<std::string>& argv) {
  std::string line;
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i == 0) {
      line = "\"" + argv[0] + "\"";
      continue;
    }
    line.push_back(' ');
    append_quoted(argv[i], &line);
  }
  return line;
}

}  // namespace vantelorix
