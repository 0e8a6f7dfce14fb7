// Interruption by Ctrl-C, a termination request or the closing of the
// terminal (SIGINT, SIGTERM, SIGHUP). A run that is stopped
// must not leave half a table behind nor touch the earlier one: the handler
// removes the temporary table, ends the runs of the outside program still
// going, and ends the process with the conventional code 128 + signal.
//
// The handler may only use what is safe in a signal handler, so what it
// needs is kept in fixed storage set up before the run. On Windows, where
// Ctrl-C, Ctrl-Break and closing the console window reach the program as
// console events, each run is kept in a job object of its own, which ends
// it together with any process it started, and the exit codes are those
// of SIGINT and SIGTERM on Linux.
#ifndef VANTELORIX_COMMON_INTERRUPT_H_
#define VANTELORIX_COMMON_INTERRUPT_H_

#include <string>

#ifndef _WIN32
#include <signal.h>
#include <sys/types.h>
#endif

namespace common {

#ifndef _WIN32
/// The signals that interrupt a run.
inline constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

/// The interrupting signals as a set, for masks.
sigset_t interrupt_signal_set();
#endif

/// The line written on standard error when interrupted, saying what was
/// kept (the earlier table, the tables finished so far); empty for none.
void set_interrupt_message(const std::string& text);

/// Holds the interrupting signals back while it lives, so that a step and
/// its cleanup record happen together or not at all.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

#ifndef _WIN32
 private:
  sigset_t old_mask_;
#endif
};

/// Installs the handlers for the interrupting signals.
void install_interrupt_handlers();
/// A temporary file to remove when interrupted (see guarded_output.h): each
/// gets a slot of its own, so that several threads may write at once.
/// Returns the slot, or -1 when every slot is taken (or the path is too
/// long to keep), in which case it is not removed.
int claim_interrupt_cleanup_slot(const std::string& path);
void release_interrupt_cleanup_slot(int slot);
/// A folder to remove, once empty, when interrupted (after the files of the
/// slots, which may be in it); empty for none.
void set_interrupt_cleanup_folder(const std::string& path);

/// Held by a thread other than the one that takes interrupts while it makes
/// a temporary file and claims its slot: an interrupt waits until it is
/// let go (InterruptsHeld covers only the thread that holds it).
class CleanupRegistration {
 public:
  CleanupRegistration();
  ~CleanupRegistration();
  CleanupRegistration(const CleanupRegistration&) = delete;
  CleanupRegistration& operator=(const CleanupRegistration&) = delete;
};
#ifdef _WIN32
/// A job object (a HANDLE) that holds one run.
using ChildHandle = void*;
#else
using ChildHandle = pid_t;
#endif
/// Children to end when interrupted.
void track_child(ChildHandle child);
void untrack_child(ChildHandle child);

}  // namespace common

#endif  // VANTELORIX_COMMON_INTERRUPT_H_
