/*
 * Turns how a run of the outside program ended into a phrase for the user, naming the signal when
 * the platform defines it.
 */
#include "process_end.h"

#include <csignal>

namespace vantelorix {

namespace {

// The signals that end a run in practice; what the platform lacks is left out.
struct SignalName {
  int number;
  const char* name;
};

constexpr SignalName kSignalNames[] = {
    {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},   {SIGILL, "SIGILL"},
    {SIGINT, "SIGINT"},   {SIGSEGV, "SIGSEGV"}, {SIGTERM, "SIGTERM"},
#ifdef SIGKILL
    {SIGKILL, "SIGKILL"},
#endif
#ifdef SIGBUS
    {SIGBUS, "SIGBUS"},
#endif
#ifdef SIGHUP
    {SIGHUP, "SIGHUP"},
#endif
#ifdef SIGPIPE
    {SIGPIPE, "SIGPIPE"},
#endif
#ifdef SIGQUIT
    {SIGQUIT, "SIGQUIT"},
#endif
#ifdef SIGXCPU
    {SIGXCPU, "SIGXCPU"},
#endif
#ifdef SIGXFSZ
    {SIGXFSZ, "SIGXFSZ"},
#endif
};

}  // namespace

std::string describe_end(const ProcessEnd& end) {
  switch (end.kind) {
    case ProcessEnd::Kind::kExited:
      return "it ended with exit code " + std::to_string(end.code);
    case ProcessEnd::Kind::kSignaled: {
      std::string text = "it was ended by signal " + std::to_string(end.code);
      // A linear search of the table; a number it lacks gets the bare number, as in "it was ended
      // by signal 99".
      for (const SignalName& signal : kSignalNames) {
        if (signal.number == end.code) return text + " (" + signal.name + ")";
      }
      return text;
    }
    // kUnknown, and any value outside the enum, falls through to the closing phrase.
    case ProcessEnd::Kind::kUnknown:
      break;
  }
  return "how it ended is not known";
}

}  // namespace vantelorix
