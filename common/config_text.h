// Reading a run's configuration text: which keys each line holds and the
// values it gives them, nothing more. What the values mean, what is checked
// and what is shown of them is the business of each program: vantelorix
// echoes them to the console as it goes, the report checks the files the
// table pass read.
//
// The rules are old and files rely on them, down to their quirks. A line
// whose first character is "#", or shorter than two characters with its
// line end, is passed over; a line ends at a NUL character. Every key of
// config_keys.h is looked for anywhere in every other line, case-sensitively,
// so one line can hold several keys. A key's value is what follows the
// line's first word (normally the key itself with its "="), so 'natal_sun=1'
// gives no value. A value that cannot be read is no value: the setting keeps
// what it had.
#ifndef VANTELORIX_COMMON_CONFIG_TEXT_H_
#define VANTELORIX_COMMON_CONFIG_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config_keys.h"

namespace common {

/// A key found on a line, with what the line gives it.
struct ConfigEntry {
  const ConfigKey* key = nullptr;
  /// Values read: 0 or 1, for a date 0 to 3 (day, month, year in turn).
  int values = 0;
  float real = 0.0f;    // kReal
  int32_t number = 0;   // kNumber, kSelection
  std::string text;     // kText
  int32_t date[3] = {0, 0, 0};  // kDate
};

struct ConfigLine {
  uint32_t number = 0;  // counted from 1, over every line of the file
  /// As read: up to a NUL, with "\n" for its line end when it has one.
  std::string text;
  /// The keys the line holds, in the order of kConfigKeys.
  std::vector<ConfigEntry> entries;
};

/// The lines of `text` that are read, in file order.
std::vector<ConfigLine> read_config_text(std::string_view text);

/// A refusal of a configuration, naming its file and, when one line is to
/// blame, that line.
struct ConfigError {
  std::string file;
  uint32_t line = 0;  // 0: no one line
  std::string message;

  /// "run.vxc:12: message", or "run.vxc: message" without a line.
  std::string text() const;
};

}  // namespace common

#endif  // VANTELORIX_COMMON_CONFIG_TEXT_H_
