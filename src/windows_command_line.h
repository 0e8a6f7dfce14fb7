// The command line Windows hands a new process. Windows passes one string,
// not a list; each program splits it again, and programs built with
// Microsoft's C library (Astrolog among them) split it by the rules of
// CommandLineToArgvW. Quoting the list by those rules makes each argument,
// blanks, quotes and backslashes included, arrive as exactly one argument.
#ifndef VANTELORIX_WINDOWS_COMMAND_LINE_H_
#define VANTELORIX_WINDOWS_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace vantelorix {

/// Joins `argv` into one command line that splits back into `argv`.
/// The program name `argv[0]` follows simpler rules (it ends at the next
/// quote, and no file name holds one), so it is only put in quotes.
std::string windows_command_line(const std::vector<std::string>& argv);

}  // namespace vantelorix

#endif  // VANTELORIX_WINDOWS_COMMAND_LINE_H_
