/*
 * Turns the arguments of the report program into Options. Help and version end the parse as soon
 * as they are met. A flag is matched against --config first, then against each report output's
 * flags, and takes its value either after '=' or from the next argument. The first bare argument
 * is the table, and a second one is refused. Only after every argument is read are outputs that
 * need --config checked and missing output paths filled from each output's default.
 */
#include "command_line.h"

#include <filesystem>

#include "outputs.h"

namespace report {

const char kUsage[] =
    "usage: vantelorix-report TABLE [-o REPORT.html] [--csv SUMMARY.csv]\n"
    "                         [--xlsx BOOK.xlsx]\n"
    "                         [--config RUN.vxc [--events EVENTS.csv] [--ics EVENTS.ics]]\n"
    "\n"
    "Reads a table written by vantelorix and finds, for each transit, the\n"
    "windows of consecutive sampled days with power above zero: first day,\n"
    "peak day, peak power, last day.\n"
    "\n"
    "  -o, --output REPORT.html  the HTML report (default: TABLE with .html)\n"
    "  --csv SUMMARY.csv         also write the window summary, ';'-separated\n"
    "  --xlsx BOOK.xlsx          also write a spreadsheet workbook: the table,\n"
    "                            the summary and a chart, with real numbers and\n"
    "                            dates that read right in any locale\n"
    "  --config RUN.vxc          the configuration the table was made with: the\n"
    "                            windows become exact (entering and leaving orb,\n"
    "                            each exact pass and station, to the second)\n"
    "  --events EVENTS.csv       with --config: every event, one a line\n"
    "  --ics EVENTS.ics          with --config: a calendar file, one event per\n"
    "                            window\n"
    "  -h, --help, /?            show this help\n"
    "  --version                 show the version\n";

namespace {

// Accepts "--name VALUE" and "--name=VALUE".
bool take_value(const std::vector<std::string>& args, size_t* i,
               const std::string& flag, std::string* value, std::string* error) {
  const std::string& arg = args[*i];
  // The length test keeps a bare "--csv" from being compared past its end. Example:
  // "--csv=out.csv" yields "out.csv", while "--csv" followed by "out.csv" consumes the next
  // argument.
  if (arg.size() > flag.size() && arg.compare(0, flag.size() + 1, flag + "=") == 0) {
    *value = arg.substr(flag.size() + 1);
  } else if (*i + 1 < args.size()) {
    *value = args[++*i];
  } else {
    *error = "missing file name after " + arg;
    return false;
  }
  // This catches "--csv=" as well as an empty next argument.
  if (value->empty()) {
    *error = "empty file name after " + flag;
    return false;
  }
  return true;
}

bool is_flag(const std::string& arg, const std::string& flag) {
  // The match is exact or on the name followed by '=', so "--csvx" is no flag and falls through to
  // the unknown-option error.
  return arg == flag || arg.rfind(flag + "=", 0) == 0;
}

}  // namespace

std::optional<Options> parse_command_line(const std::vector<std::string>& args,
                                        std::string* error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // These options win only over arguments after them, since an error in an earlier argument has
    // already ended the parse.
    if (arg == "-h" || arg == "--help" || arg == "/?") {
      options.help = true;
      return options;
    }
    if (arg == "--version") {
      options.version = true;
      return options;
    }
    std::string* target = nullptr;
    std::string flag;
    if (is_flag(arg, "--config")) target = &options.config_path, flag = "--config";
    for (const Output& output : report_outputs()) {
      for (const std::string& name : output.flags) {
        // output.path points to a member of Options, so each output's flags fill their own field.
        // The !target test makes the first matching name win.
        if (!target && is_flag(arg, name)) target = &(options.*output.path), flag = name;
      }
    }
    if (target) {
      // A non-empty field means the same output was already named, possibly under another of its
      // flags.
      if (!target->empty()) {
        *error = flag + " given twice";
        return std::nullopt;
      }
      if (!take_value(args, &i, flag, target, error)) return std::nullopt;
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option " + arg;
      return std::nullopt;
    } else if (options.table_path.empty()) {
      options.table_path = arg;
    } else {
      *error = "more than one table given: " + options.table_path + " and " + arg;
      return std::nullopt;
    }
  }
  if (options.table_path.empty()) {
    *error = "no table given";
    return std::nullopt;
  }
  // This check runs after the loop, so --events may come before --config on the line.
  for (const Output& output : report_outputs()) {
    if (output.needs_config && !(options.*output.path).empty() &&
        options.config_path.empty()) {
      *error = std::string(output.flags.front()) + " needs --config RUN.vxc";
      return std::nullopt;
    }
  }
  for (const Output& output : report_outputs()) {
    std::string& path = options.*output.path;
    // Explicit paths are kept, and only outputs with a default_path get one.
    if (path.empty() && output.default_path) path = output.default_path(options.table_path);
  }
  return options;
}

std::string default_report_path(const std::string& table_path) {
  // Paths are UTF-8; on Windows a path made from a plain string would read
  // them in the local code page.
  return std::filesystem::u8path(table_path).replace_extension(".html").u8string();
}

}  // namespace report
