#include "progress_bar.h"

namespace vantelorix {

namespace {

// Ten blanks line the scale up with the marks that follow "Progress: ".
constexpr std::string_view kHeading =
    "\n          0%.........25%.........50%.........75%........100%\nProgress: ";

}  // namespace

std::string ProgressStep::text() const {
  return std::string(heading) + std::string(marks, '#');
}

ProgressStep ProgressBar::advance() {
  ProgressStep step;
  ++steps_;
  if (steps_ == 1) step.heading = kHeading;
  // 64 bits: 50 times a count of days may not fit in 32.
  uint64_t due = uint64_t{kMarks} * steps_ / days_;
  if (due > marks_) {
    step.marks = static_cast<uint32_t>(due - marks_);
    marks_ = static_cast<uint32_t>(due);
  }
  return step;
}

}  // namespace vantelorix
