/*
 * Chooses tick positions and labels for chart axes. date_ticks tries steps from the finest to the
 * coarsest. It uses a rough count to skip steps that are plainly too fine, and it expands the rest
 * into real ticks until one fits max_ticks. nice_value_axis rounds a value range out to multiples
 * of 1, 2 or 5 times a power of ten. value_label prints a tick with the step's decimals and a
 * decimal comma.
 */
#include "axis_ticks.h"

#include <cmath>
#include <cstdint>

#include "table_date.h"

namespace report {

namespace {

enum class Unit { kDay, kMonth, kYear };

struct Step {
  Unit unit;
  int count;
};

std::vector<DateTick> ticks_for_step(long first_day, long last_day, Step step) {
  std::vector<DateTick> ticks;
  if (step.unit == Unit::kDay) {
    for (long d = first_day; d <= last_day; d += step.count) {
      ticks.push_back({d, common::format_date(common::date_from_day_number(d))});
    }
    return ticks;
  }
  // Month and year ticks sit on the first of a month, so that the labels
  // read as calendar boundaries rather than arbitrary days.
  common::Date first = common::date_from_day_number(first_day);
  uint32_t year = first.year;
  uint32_t month = first.month;
  for (;;) {
    // Dates are built as day, month, year, so this is the first of the month.
    common::Date tick{1, month, year};
    long d = common::day_number(tick);
    if (d > last_day) break;
    // Month steps keep months counted from January, so a 3-month step lands on 1 January, 1 April,
    // 1 July and 1 October. Year steps keep only 1 January of years divisible by the count.
    bool on_step = step.unit == Unit::kMonth
                       ? (month - 1) % step.count == 0
                       : month == 1 && year % step.count == 0;
    // The walk starts on the first of first_day's month, which can lie before first_day, so that
    // tick is dropped.
    if (d >= first_day && on_step) {
      ticks.push_back({d, step.unit == Unit::kYear ? std::to_string(year)
                                                   : common::format_date(tick)});
    }
    // Once a year step reaches January, it jumps a whole year per pass and does not walk through
    // the months.
    if (step.unit == Unit::kYear && month == 1) {
      year += 1;  // year steps only ever need January the first
    } else if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return ticks;
}

}  // namespace

std::vector<DateTick> date_ticks(long first_day, long last_day, int max_ticks) {
  // An inverted range gives no ticks at all.
  if (last_day < first_day) return {};
  static const Step kSteps[] = {
      {Unit::kDay, 1},    {Unit::kDay, 2},     {Unit::kDay, 7},
      {Unit::kDay, 14},   {Unit::kMonth, 1},   {Unit::kMonth, 2},
      {Unit::kMonth, 3},  {Unit::kMonth, 6},   {Unit::kYear, 1},
      {Unit::kYear, 2},   {Unit::kYear, 5},    {Unit::kYear, 10},
      {Unit::kYear, 20},  {Unit::kYear, 50},   {Unit::kYear, 100},
      {Unit::kYear, 200}, {Unit::kYear, 500},  {Unit::kYear, 1000},
  };
  for (const Step& step : kSteps) {
    // A rough count first, so ten years are never expanded day by day.
    double per_tick = step.unit == Unit::kDay     ? step.count
                      : step.unit == Unit::kMonth ? 30.4 * step.count
                                                  : 365.2 * step.count;
    // Example: ten years is about 3652 days. With max_ticks 12, a 1-day step gives a rough count
    // of 3652 > 13 and is skipped without building any ticks, while a 1-year step gives about 10
    // and is expanded.
    if ((last_day - first_day) / per_tick > max_ticks + 1) continue;
    std::vector<DateTick> ticks = ticks_for_step(first_day, last_day, step);
    // A step can also land no tick in the range, as when a year step meets no 1 January. The
    // search then moves on to a coarser step.
    if (static_cast<int>(ticks.size()) <= max_ticks && !ticks.empty()) {
      return ticks;
    }
  }
  // With max_ticks below 1 no step can pass, so this single tick at first_day is what comes back.
  return {{first_day, common::format_date(common::date_from_day_number(first_day))}};
}

ValueAxis nice_value_axis(double low, double high, int max_ticks) {
  if (max_ticks < 1) max_ticks = 1;
  if (!(high > low)) {
    high = low + 1;
  }
  double raw = (high - low) / max_ticks;
  // Example: low 0, high 8.1, max_ticks 8 give raw 1.0125 and magnitude 1. The factor 1 is still
  // short of raw, so the step becomes 2, and the axis runs from 0 to ceil(4.05)·2 = 10.
  double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * magnitude;
    if (step >= raw) break;
  }
  // The 1e-9 keeps a step such as 0.1, whose log may come out a hair above 1, at one decimal and
  // not two.
  int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  return ValueAxis{std::floor(low / step) * step, std::ceil(high / step) * step,
                   step, decimals};
}

std::string value_label(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  long long scaled = std::llround(value * scale);
  bool negative = scaled < 0;
  // Negating through unsigned arithmetic keeps the magnitude of the most negative long long from
  // overflowing.
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(scaled)
               : static_cast<unsigned long long>(scaled);
  unsigned long long divisor = static_cast<unsigned long long>(scale);
  std::string label = (negative ? "-" : "") + std::to_string(magnitude / divisor);
  if (decimals > 0) {
    std::string fraction = std::to_string(magnitude % divisor);
    // Example: 0.05 with 2 decimals scales to 5, and its fraction "5" is padded to "05", giving
    // "0,05".
    fraction.insert(0, decimals - fraction.size(), '0');
    label += "," + fraction;
  }
  return label;
}

}  // namespace report
