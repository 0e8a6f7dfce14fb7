// The progress bar of a pass: a scale of 50 positions printed before the
// first day's marks, then "#" marks so that after day k of n exactly
// (50 * k) / n marks stand under the scale. It only turns days into text;
// the run driver prints that text and flushes the console where the user
// must see it at once.
#ifndef VANTELORIX_PROGRESS_BAR_H_
#define VANTELORIX_PROGRESS_BAR_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace vantelorix {

/// What one more day adds to the bar.
struct ProgressStep {
  /// The scale line and "Progress: " on the first day of a pass, else empty.
  std::string_view heading;
  /// The "#" marks due after this day.
  uint32_t marks = 0;

  std::string text() const;
};

class ProgressBar {
 public:
  static constexpr uint32_t kMarks = 50;

  /// A bar for a pass over `days` sampled days (at least one).
  explicit ProgressBar(uint32_t days) : days_(days) {}

  /// Counts one more day done.
  ProgressStep advance();

 private:
  uint32_t days_;
  uint32_t steps_ = 0;
  uint32_t marks_ = 0;
};

}  // namespace vantelorix

#endif  // VANTELORIX_PROGRESS_BAR_H_
