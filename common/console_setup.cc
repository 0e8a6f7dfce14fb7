#include "console_setup.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace common {

void set_up_console() {
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);
#endif
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace common
