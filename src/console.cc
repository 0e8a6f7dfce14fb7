#include "console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vantelorix {

void StdConsole::print(std::string_view text) {
  fwrite(text.data(), 1, text.size(), stdout);
#ifdef _WIN32
  // A Windows console's output is buffered (common/console_setup.h), and
  // the text should show as it is printed.
  fflush(stdout);
#endif
}

void StdConsole::flush() { fflush(stdout); }

void StdConsole::print_error(std::string_view text) {
  // On a terminal, and in a log of both streams, the warning must stand
  // after the text printed before it; the Windows C runtime buffers a
  // redirected standard error, so it is flushed too.
  fflush(stdout);
  fwrite(text.data(), 1, text.size(), stderr);
  fflush(stderr);
}

int StdConsole::read_char() {
  // The prompt must be visible before the program waits for the key.
  fflush(stdout);
  int c = getchar();
  return c == EOF ? -1 : c;
}

int StringConsole::read_char() {
  if (read_pos_ >= input_.size()) {
    ++read_pos_;
    return -1;
  }
  return static_cast<unsigned char>(input_[read_pos_++]);
}

std::string string_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int size = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (size > 0) {
    out.resize(static_cast<size_t>(size) + 1);
    vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(size));
  }
  va_end(args);
  return out;
}

}  // namespace vantelorix
