// Text crossing into Windows. The programs keep all text, paths included, as
// UTF-8, the encoding of their configuration files; every Windows call that
// takes a path or a command line is made with the UTF-16 form, so that no
// name depends on the code page the user's Windows happens to use.
#ifndef VANTELORIX_COMMON_UTF16_H_
#define VANTELORIX_COMMON_UTF16_H_

#include <string>
#include <string_view>

namespace common {

/// UTF-8 to UTF-16; a byte that is no UTF-8 becomes U+FFFD.
std::wstring widen(std::string_view utf8);
/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view utf16);

}  // namespace common

#endif  // VANTELORIX_COMMON_UTF16_H_
