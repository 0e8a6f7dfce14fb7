// Warnings about a configuration that the reader takes differently from how
// its writer most likely meant it: a value glued to its key, a value of
// several words, a date that is not three numbers, a word that looks like a
// key but is none, a selection given both 1 and 0, a date range with no
// sampled day. The reader's rules stay as they are, so files that work keep
// working; the warnings only say, line by line, what will happen instead.
#ifndef VANTELORIX_CONFIG_WARNINGS_H_
#define VANTELORIX_CONFIG_WARNINGS_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calendar.h"

namespace vantelorix {

/// How many words a key's value has and what they are.
enum class KeyValue { kNumber, kText, kDate };

/// A key of the configuration, as the warnings need to know it.
struct KnownKey {
  std::string_view key;
  KeyValue value;
};

struct ConfigWarning {
  uint32_t line;  // 0 when no one line is to blame
  std::string text;
};

class ConfigWarnings {
 public:
  /// `keys` in the order the reader tries them on a line.
  explicit ConfigWarnings(std::vector<KnownKey> keys) : keys_(std::move(keys)) {}

  /// Looks at a line the reader has handled, numbered from 1.
  void check_line(std::string_view line, uint32_t number);
  /// A selection key found on line `number`; `value` is set when the line
  /// gave it a number.
  void selection(std::string_view key, const int32_t* value, uint32_t number);
  /// A date key's line, with the date the reader made of it.
  void date(std::string_view key, const Date& read, std::string_view line, uint32_t number);
  /// Looks at the range once its sampled days are counted.
  void check_range(const CalendarWalk& walk, uint32_t days);

  const std::vector<ConfigWarning>& warnings() const { return warnings_; }

 private:
  struct Selection {
    uint32_t line_of_1 = 0;
    uint32_t line_of_0 = 0;
    bool warned = false;
  };

  const KnownKey* key_in(std::string_view word) const;
  void unknown_key(std::string_view word, uint32_t number);
  void add(uint32_t line, std::string text) { warnings_.push_back({line, std::move(text)}); }

  std::vector<KnownKey> keys_;
  std::vector<ConfigWarning> warnings_;
  std::map<std::string_view, Selection> selections_;
  uint32_t start_line_ = 0;
  uint32_t end_line_ = 0;
};

/// The line the user sees: "vantelorix: warning: run.vxc:12: ...\n".
std::string warning_text(const std::string& config_path, const ConfigWarning& warning);

/// A key that `word` (ending in "=") may have been meant as: one letter
/// away, or the key's name written out ("natal_moon=" for "natal_moo=").
/// Empty when none is.
std::string_view resembled_key(std::string_view word, const std::vector<KnownKey>& keys);

}  // namespace vantelorix

#endif  // VANTELORIX_CONFIG_WARNINGS_H_
