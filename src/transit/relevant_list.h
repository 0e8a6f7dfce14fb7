// The relevant-transit list of smart mode: the combinations whose power
// reaches the threshold on at least one sampled day of the pre-scan. Only
// they become columns of the table. The list keeps its keys in the order the
// combinations were found; the columns still follow the fixed combination
// order.
#ifndef VANTELORIX_TRANSIT_RELEVANT_LIST_H_
#define VANTELORIX_TRANSIT_RELEVANT_LIST_H_

#include <bitset>
#include <string>
#include <vector>

#include "bodies.h"

namespace vantelorix {

class Console;

/// The list has this many slots; the last one is never used, because a run
/// that fills it stops.
constexpr size_t kRelevantListSlots = 100;

class RelevantList {
 public:
  bool contains(const common::Combination& c) const { return member_[c.index()]; }
  /// Adds `c`, which must not be in the list yet. Throws ErrorExit with
  /// "Too many aspects!" when this fills the slot beyond the 99th.
  void add(const common::Combination& c);
  size_t size() const { return keys_.size(); }
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  std::vector<std::string> keys_;
  std::bitset<common::kCombinationSlots> member_;
};

/// Ends the pre-scan: stops the run when nothing was found, or reports how
/// many transits were.
void conclude_pre_scan(const RelevantList& list, Console* console);

}  // namespace vantelorix

#endif  // VANTELORIX_TRANSIT_RELEVANT_LIST_H_
