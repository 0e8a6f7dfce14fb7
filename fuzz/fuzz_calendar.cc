// Fuzz target for the date walk: start, end and interval as the
// configuration could set them, 28 bytes read as seven 32-bit numbers.
// Counting must never hang (far ranges are skipped in four-year blocks) and
// must agree with the walk the run driver makes day by day, for walks short
// enough to make here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "calendar.h"
#include "error_exit.h"

using namespace vantelorix;

namespace {

uint32_t take(const uint8_t* data, int index) {
  uint32_t value;
  memcpy(&value, data + 4 * index, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 28) return 0;
  Date start{take(data, 0), take(data, 1), take(data, 2)};
  Date end{take(data, 3), take(data, 4), take(data, 5)};
  uint32_t interval = take(data, 6);
  if (interval == 0) interval = 1;  // finish_configuration's rule

  uint32_t count = 0;
  try {
    count = count_sampled_days(CalendarWalk{start, end, interval});
  } catch (const ErrorExit&) {
    return 0;
  }
  // The run driver's loop: sample, step, until the end test is met.
  constexpr uint32_t kLongestWalkChecked = 3000;
  if (count > kLongestWalkChecked) return 0;
  Date date = start;
  uint32_t walked = 0;
  while (!end_reached(date, end)) {
    ++walked;
    if (walked > count) abort();  // more days than counted: the run would hang
    if (!advance_by_interval(&date, end, interval)) abort();
  }
  if (walked != count) abort();
  return 0;
}
