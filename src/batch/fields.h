// The fields of a line of a delimited text (chart lists, the manifest): a
// field may be quoted with double quotes, a doubled quote inside standing
// for one, so that a name may hold the separator. Leading and trailing
// blanks of an unquoted field are not part of it.
#ifndef VANTELORIX_BATCH_FIELDS_H_
#define VANTELORIX_BATCH_FIELDS_H_

#include <string>
#include <string_view>
#include <vector>

namespace vantelorix {

std::vector<std::string> split_fields(std::string_view line, char separator);

/// The text quoted with double quotes, a quote inside doubled.
std::string quote_field(std::string_view text);

/// Without leading and trailing blanks, tabs and carriage returns.
std::string_view trim(std::string_view text);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_FIELDS_H_
