// Degrees and hours as people write them on a command line, in a chart
// file or a chart list: decimal ("16.3667", "-5.5"), in parts of sixty
// ("5:30", "7:05:30") and with a compass letter ("16E22", "122W20:15",
// "122:20W"). The engine's chart values and the batch's chart lists read
// them here; each caller decides its sign convention and its limits.
#ifndef VANTELORIX_COMMON_SEXAGESIMAL_H_
#define VANTELORIX_COMMON_SEXAGESIMAL_H_

#include <optional>
#include <string>

namespace common {

/// A decimal number with optional sign, nothing else around it.
std::optional<double> parse_number(const std::string& text);

/// "h", "h:mm" or "h:mm:ss" into hours or degrees: unsigned, only the last
/// part may have a fraction, minutes and seconds below 60.
std::optional<double> parse_sexagesimal(const std::string& text);

/// A decimal number, or degrees with a compass letter that either stands
/// between degrees and minutes ("122W20", "122W20:15", "122W20'15") or ends
/// the word ("122:20W"); the letter in either case. `positive` and
/// `negative` are the upper-case letters; no limit is checked.
std::optional<double> parse_compass_degrees(const std::string& text, char positive,
                                            char negative);

}  // namespace common

#endif  // VANTELORIX_COMMON_SEXAGESIMAL_H_
