/*
 * Turns one word of a switch line into a prefix and a name, then hands the switch the words after
 * it one at a time as typed values. When a value is missing, cannot be parsed or is out of range,
 * it raises EngineError naming the switch, the parameter and the file. The call keeps only a
 * reference to the line, so the line must outlive it. next_index tells the caller where the
 * following switch begins.
 */
#include "switch_call.h"

#include "aspects.h"
#include "chart_values.h"
#include "objects.h"

namespace transit_engine {

void split_switch_word(const std::string& word, char* prefix, std::string* name) {
  // '/' is read as '-'. An empty word, or one with no prefix, counts as '-' with the whole word as
  // its name.
  if (!word.empty() && std::string("-/=_:").find(word[0]) != std::string::npos) {
    *prefix = word[0] == '/' ? '-' : word[0];
    *name = word.substr(1);
  } else {
    *prefix = '-';
    *name = word;
  }
}

SwitchCall::SwitchCall(const std::vector<std::string>& words, size_t at,
                       const std::string& file)
    : words_(words), file_(file), next_(at + 1) {
  split_switch_word(words[at], &prefix_, &name_);
}

std::string SwitchCall::value(int wanted) {
  if (next_ >= words_.size()) {
    // taken_ counts the values given so far, so asking for the third value of a switch that got
    // two reads "2 given, 3 required".
    fail("Too few parameters to switch " + shown() + " (" + std::to_string(taken_) +
         " given, " + std::to_string(wanted) + " required)");
  }
  ++taken_;
  return words_[next_++];
}

std::optional<std::string> SwitchCall::peek() const {
  if (next_ >= words_.size()) return std::nullopt;
  return words_[next_];
}

void SwitchCall::apply_flag(bool* flag) const {
  switch (prefix_) {
    case '=': *flag = true; break;
    case '_': *flag = false; break;
    case ':': break;
    // Only '-' reaches this case once a word is split, so a plain switch toggles its flag.
    default: *flag = !*flag; break;
  }
}

void SwitchCall::fail(const std::string& message) const {
  // The file is put in front of the message only when the switch came from a file.
  throw EngineError(file_.empty() ? message : file_ + ": " + message);
}

void SwitchCall::bad_value(int parameter) const {
  fail("Bad value passed to parameter #" + std::to_string(parameter) + " of switch " +
       shown());
}

void SwitchCall::out_of_range(int parameter, const std::string& text) const {
  fail("Value " + text + " passed to parameter #" + std::to_string(parameter) +
       " of switch " + shown() + " out of range.");
}

void SwitchCall::not_implemented(const std::string& what) const {
  fail("Switch " + shown() + " (" + what + ") changes the listing in a way " +
       "transit-engine does not implement");
}

double SwitchCall::number(int parameter) {
  std::string text = value(parameter);
  std::optional<double> parsed = parse_number(text);
  // bad_value never returns, so the dereference below only runs on a parsed value.
  if (!parsed) bad_value(parameter);
  return *parsed;
}

int SwitchCall::integer(int parameter, int low, int high) {
  std::string text = value(parameter);
  std::optional<int> parsed = parse_integer(text);
  if (!parsed) bad_value(parameter);
  // Both bounds are inclusive, and the error quotes the word as it was written.
  if (*parsed < low || *parsed > high) out_of_range(parameter, text);
  return *parsed;
}

int SwitchCall::object(int parameter) {
  std::string text = value(parameter);
  std::optional<int> parsed = parse_object(text);
  if (!parsed) bad_value(parameter);
  return *parsed;
}

int SwitchCall::aspect(int parameter) {
  std::string text = value(parameter);
  std::optional<int> parsed = parse_aspect(text);
  if (!parsed) bad_value(parameter);
  return *parsed;
}

}  // namespace transit_engine
