#include "console_setup.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace common {

#ifdef _WIN32
namespace {

bool is_console(std::FILE* stream) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// In text mode the C runtime converts what it writes to a console from its
// own code page, which is not UTF-8, and an unbuffered stream goes out a
// byte at a time, which splits a UTF-8 letter in two: either way "März"
// shows as "MÃ¤rz". Written as bytes, in whole pieces, the console reads
// them in its code page, UTF-8. A console takes "\n" alone as a line end.
void write_bytes_to_console(std::FILE* stream) {
  _setmode(_fileno(stream), _O_BINARY);
  std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
}

}  // namespace
#endif

void set_up_console() {
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);
  if (is_console(stdout)) write_bytes_to_console(stdout);
  if (is_console(stderr)) {
    write_bytes_to_console(stderr);
    return;
  }
#endif
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace common
