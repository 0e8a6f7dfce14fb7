#include "table_pass.h"

#include <cstdint>

namespace common {

namespace {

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

}  // namespace common
