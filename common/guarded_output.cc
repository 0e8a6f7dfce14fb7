#include "guarded_output.h"

#include "interrupt.h"

namespace common {

GuardedOutput::OpenResult GuardedOutput::open() {
  discard();
  // Interrupted between making the file and registering it, the run would
  // leave the file behind: the interrupt waits for both.
  InterruptsHeld held;
  CleanupRegistration registering;
  OpenResult result = file_.open();
  if (result == OpenResult::kOpen) slot_ = claim_interrupt_cleanup_slot(file_.temp_path());
  return result;
}

GuardedOutput::CommitResult GuardedOutput::commit() {
  CommitResult result = file_.commit();
  // Renamed or removed, the temporary file is no longer the interrupt's.
  if (file_.temp_path().empty()) forget();
  return result;
}

void GuardedOutput::discard() {
  file_.discard();
  forget();
}

void GuardedOutput::keep() {
  file_.keep();
  forget();
}

void GuardedOutput::forget() {
  release_interrupt_cleanup_slot(slot_);
  slot_ = -1;
}

}  // namespace common
