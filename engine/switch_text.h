// The text of a switch file (-i, astrolog.as) as lines of words, the way
// Astrolog reads it: each line stands alone, so a switch finds its values on
// its own line only. Words are split on blanks and tabs; "..." or '...'
// groups words; a word that begins with ";" ends its line. Lines end as in
// every text file the tool reads (LF, or CR LF), and also, as in Astrolog,
// at any other byte below a blank but a tab (a lone CR, a form feed).
#ifndef TRANSIT_ENGINE_SWITCH_TEXT_H_
#define TRANSIT_ENGINE_SWITCH_TEXT_H_

#include <string>
#include <vector>

namespace transit_engine {

using SwitchLine = std::vector<std::string>;

std::vector<SwitchLine> split_switch_text(const std::string& text);

/// Splits one line into words; stops at a word that begins with ";".
SwitchLine split_switch_line(const std::string& line);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_SWITCH_TEXT_H_
