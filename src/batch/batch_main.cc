#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

#include "batch_run.h"
#include "builtin_runner.h"
#include "command_runner.h"
#include "console.h"
#include "file_system.h"
#include "interrupt.h"

int main(int argc, char** argv) {
  using namespace vantelorix;
  install_interrupt_handlers();
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);
#endif
  StdConsole console;
  common::RealFileSystem fs;
  BatchEnv env{&console, &fs, [] { return std::make_unique<ProcessRunner>(true); },
               make_builtin_runner, make_chart_engine};
  int code = batch_main(argc, argv, env);
  fflush(stdout);
  return code;
}
