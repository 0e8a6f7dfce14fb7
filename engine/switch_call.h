// One switch as it is being applied: its prefix, its name, and the words
// after it on its line, from which it takes its values. Failures come out as
// EngineError with Astrolog's wording and the file the switch stands in.
//
// Prefixes: "-" or "/" (or none) toggle a switch's flag, "=" forces it on,
// "_" forces it off, ":" leaves it alone and only takes the values.
#ifndef TRANSIT_ENGINE_SWITCH_CALL_H_
#define TRANSIT_ENGINE_SWITCH_CALL_H_

#include <optional>
#include <string>
#include <vector>

#include "engine_error.h"

namespace transit_engine {

class SwitchCall {
 public:
  /// `words` is the line, `at` the index of the switch's word in it.
  SwitchCall(const std::vector<std::string>& words, size_t at, const std::string& file);

  char prefix() const { return prefix_; }
  const std::string& name() const { return name_; }
  /// How the switch was written, e.g. "-YAo".
  std::string shown() const { return "-" + name_; }
  /// Index of the first word after the values taken so far.
  size_t next_index() const { return next_; }

  /// The next value; fails with "Too few parameters" when the line has none.
  std::string value(int wanted);
  /// The next word if there is one, without taking it.
  std::optional<std::string> peek() const;
  void skip() { ++next_; }

  /// Applies the prefix to a flag: toggle, on, off or unchanged.
  void apply_flag(bool* flag) const;

  [[noreturn]] void fail(const std::string& message) const;
  [[noreturn]] void bad_value(int parameter) const;
  [[noreturn]] void out_of_range(int parameter, const std::string& text) const;
  [[noreturn]] void not_implemented(const std::string& what) const;

  // Values of the kinds switches take; each fails as Astrolog does.
  double number(int parameter);
  int integer(int parameter, int low, int high);
  int object(int parameter);
  int aspect(int parameter);

 private:
  const std::vector<std::string>& words_;
  std::string file_;
  char prefix_ = '-';
  std::string name_;
  size_t next_;
  int taken_ = 0;
};

/// "-" for a word that is a switch with the prefix "-", "/", "=", "_" or
/// ":", or none at all; the name is what follows the prefix.
void split_switch_word(const std::string& word, char* prefix, std::string* name);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_SWITCH_CALL_H_
