// Where a chart puts its tick marks and what it writes there. A date axis
// over ten years must not label every day: it steps by days, weeks, months
// or years, whichever is the finest that keeps the labels few enough to
// read. A value axis steps by 1, 2 or 5 times a power of ten.
#ifndef VANTELORIX_REPORT_AXIS_TICKS_H_
#define VANTELORIX_REPORT_AXIS_TICKS_H_

#include <string>
#include <vector>

namespace report {

struct DateTick {
  long day_number;
  std::string label;  // "1.3.2000", or "2001" when the step is whole years
};

// Ticks within [first_day, last_day], at most max_ticks of them (at least
// one when the range is not empty).
std::vector<DateTick> date_ticks(long first_day, long last_day, int max_ticks);

struct ValueAxis {
  double min;
  double max;
  double step;
  int decimals;  // digits after the comma that the step needs
};

// A range covering [low, high] whose ends are multiples of a round step,
// with at most about max_ticks steps. An empty range is widened to one step.
ValueAxis nice_value_axis(double low, double high, int max_ticks);

// A tick value with the decimal comma and the axis's decimals.
std::string value_label(double value, int decimals);

}  // namespace report

#endif  // VANTELORIX_REPORT_AXIS_TICKS_H_
