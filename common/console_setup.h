// What every program does with its standard streams before it prints: the
// Windows console takes the UTF-8 the programs write (names and paths with
// umlauts read right, not as "MÃ¤rz"), and standard error is unbuffered, as
// it is on Linux, so that a log of both streams holds the lines in the order
// they were written (the Windows C runtime buffers standard error when it is
// redirected to a file).
//
// Whoever writes to standard error flushes standard output first, and
// flushes standard error after a message: on a Windows console both streams
// are buffered (see console_setup.cc). std::cerr does both by itself (it is
// tied to std::cout and flushes after each output).
#ifndef VANTELORIX_COMMON_CONSOLE_SETUP_H_
#define VANTELORIX_COMMON_CONSOLE_SETUP_H_

namespace common {

void set_up_console();

}  // namespace common

#endif  // VANTELORIX_COMMON_CONSOLE_SETUP_H_
