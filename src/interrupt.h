// Interruption by Ctrl-C or a termination request. A run that is stopped
// must not leave half a table behind nor touch the earlier one: the handler
// removes the temporary table, ends the runs of the outside program still
// going, and ends the process with the conventional code 128 + signal.
//
// The handler may only use what is safe in a signal handler, so what it
// needs is kept in fixed storage set up before the run.
#ifndef VANTELORIX_INTERRUPT_H_
#define VANTELORIX_INTERRUPT_H_

#include <string>

#include <signal.h>
#include <sys/types.h>

/// Holds SIGINT and SIGTERM back while it lives, so that a step and its
/// cleanup record happen together or not at all.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t old_mask_;
};

/// Installs the handlers for SIGINT and SIGTERM.
void install_interrupt_handlers();
/// The temporary table to remove when interrupted; empty for none.
void set_interrupt_cleanup_path(const std::string& path);
/// Children to end when interrupted.
void track_child(pid_t pid);
void untrack_child(pid_t pid);

#endif  // VANTELORIX_INTERRUPT_H_
