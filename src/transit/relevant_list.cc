/*
 * Keeps the smart-mode relevant list and ends the pre-scan. add records a combination's key and
 * its membership bit and throws once more than 99 are listed. conclude_pre_scan throws when the
 * list is empty and otherwise prints the count.
 */
#include "relevant_list.h"

#include "console.h"
#include "error_exit.h"

namespace vantelorix {

void RelevantList::add(const common::Combination& c) {
  keys_.push_back(c.key());
  member_[c.index()] = true;
  // The key is stored before the check, so the 100th combination is already in the list when the
  // throw happens.
  if (keys_.size() > kRelevantListSlots - 1) {
    throw ErrorExit("\nError: Too many aspects!\n\a", "<RETURN> to continue...");
  }
}

void conclude_pre_scan(const RelevantList& list, Console* console) {
  if (list.size() == 0) {
    throw ErrorExit("\n\nProgram execution terminated: No relevant transits found!\a\n");
  }
  console->print(string_printf("\nFound %d relevant transits.\n", static_cast<int>(list.size())));
}

}  // namespace vantelorix
