/*
 * Builds the engine's argument lists for one day's pass. clock_pass_arguments returns
 * table_pass_arguments for the transit clock, and otherwise a progression pass with its moving
 * bodies. Each listing overload appends "-os" and the path to its plain list.
 */
#include "table_pass.h"

#include <cstdint>

namespace common {

namespace {

// Reinterpreted as int32 before printing, so values past 2147483647 wrap around: 4294967295 prints
// as "-1".
std::string number(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }

}  // namespace

std::vector<std::string> table_pass_arguments(const TablePass& pass, const Date& day) {
  return {"-i", pass.settings_file, "-i",          pass.chart,        "-T",
          number(day.month), number(day.day), number(day.year), "-R"};
}

std::vector<std::string> table_pass_arguments(const TablePass& pass, const Date& day,
                                              const std::string& listing) {
  std::vector<std::string> args = table_pass_arguments(pass, day);
  args.push_back("-os");
  args.push_back(listing);
  return args;
}

std::vector<std::string> clock_pass_arguments(const TablePass& pass, const Date& day, Clock clock,
                                              uint32_t moving) {
  // The transit clock ignores `moving`, so its arguments never change with the moving bodies.
  if (clock == kTransitClock) return table_pass_arguments(pass, day);
  std::vector<std::string> args = {"-i", pass.settings_file, "-i", pass.chart,
                                   clock == kProgressedClock ? "_p" : "_p0", "-Tp",
                                   number(day.month), number(day.day), number(day.year), "-R",
                                   "-RT0"};
  // Only the first kClocks[clock].moving_rows entries of kBodies are checked, in their order. Set
  // bits beyond those entries add nothing, and the codes follow table order, not bit order.
  for (int row = 0; row < kClocks[clock].moving_rows; ++row) {
    if (moving & kBodies[row].flag) args.push_back(kBodies[row].code);
  }
  return args;
}

std::vector<std::string> clock_pass_arguments(const TablePass& pass, const Date& day, Clock clock,
                                              uint32_t moving, const std::string& listing) {
  std::vector<std::string> args = clock_pass_arguments(pass, day, clock, moving);
  args.push_back("-os");
  args.push_back(listing);
  return args;
}

}  // namespace common
