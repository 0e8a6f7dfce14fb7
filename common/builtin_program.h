// The word that names, where a configuration names the program of the table
// pass, the engine inside the programs themselves rather than a program of
// that name on disk.
#ifndef VANTELORIX_COMMON_BUILTIN_PROGRAM_H_
#define VANTELORIX_COMMON_BUILTIN_PROGRAM_H_

namespace common {

constexpr const char* kBuiltinProgram = "builtin";

}  // namespace common

#endif  // VANTELORIX_COMMON_BUILTIN_PROGRAM_H_
