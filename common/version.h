// The version the three programs report with --version. The console banner
// of vantelorix carries the same number.
#ifndef VANTELORIX_COMMON_VERSION_H_
#define VANTELORIX_COMMON_VERSION_H_

namespace common {

inline constexpr char kVersion[] = "0.9.1";

}  // namespace common

#endif  // VANTELORIX_COMMON_VERSION_H_
