// A table column's title: the combination it holds, written "tSun Con nMoo"
// (the clock's letter and the moving body's code, the aspect's code, the
// letter n and the natal point's code): "pMoo Con nSun" for a progression,
// "dSun Squ nMar" for a direction. The table's writer and every reader that
// asks which combination a column holds go through here, so the two cannot
// drift apart.
#ifndef VANTELORIX_COMMON_COLUMN_TITLE_H_
#define VANTELORIX_COMMON_COLUMN_TITLE_H_

#include <optional>
#include <string>
#include <string_view>

#include "bodies.h"

namespace common {

/// "tSun Con nMoo", without the quotes of the header cell.
std::string column_title(const Combination& c);

/// The combination of a title exactly as column_title writes it; nothing for
/// any other text (a code in other letters, a natal point as transiting body).
std::optional<Combination> parse_column_title(std::string_view title);

}  // namespace common

#endif  // VANTELORIX_COMMON_COLUMN_TITLE_H_
