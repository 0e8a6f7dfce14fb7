// What a run of the engine is asked to do, built from its switches: the
// natal chart, heading texts, aspect settings, the day of the transits and
// where the listing goes. Switch files (-i) are read through a seam so the
// parsing is tested on pasted text.
//
// Switches are taken in order, so a later chart replaces an earlier one.
// Switches the engine does not know are passed over inside files, which lets
// an existing settings file be read, but are an error on the command line.
#ifndef TRANSIT_ENGINE_OPTIONS_H_
#define TRANSIT_ENGINE_OPTIONS_H_

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "aspects.h"

struct CalendarDay {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct NatalChart {
  CalendarDay date;
  double time = 0;       // local clock hours
  double dst = 0;        // hours the clock was set ahead
  double zone = 0;       // hours west of Greenwich
  double longitude = 0;  // degrees, west positive
  double latitude = 0;   // degrees, north positive
};

struct Options {
  std::optional<NatalChart> chart;
  std::string name;
  std::string place;
  AspectSettings aspects;
  std::optional<CalendarDay> transit_day;
  std::string output_path;  // empty: standard output
};

/// A failure to understand the switches; what() names the switch or file.
struct OptionsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Returns the file's text, or nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string&)>;

/// Applies the command-line words (without the program name) in order.
/// Throws OptionsError on any failure, including a missing chart or -T.
Options parse_options(const std::vector<std::string>& args,
                      const FileReader& read_file);

#endif  // TRANSIT_ENGINE_OPTIONS_H_
