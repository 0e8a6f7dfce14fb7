#include "dos_code.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "builtin_runner.h"
#include "chart_table.h"
#include "command_runner.h"
#include "config.h"
#include "config_warnings.h"
#include "console.h"
#include "error_exit.h"
#include "file_system.h"
#include "interrupt.h"
#include "path_folder.h"
#include "progress_bar.h"
#include "temp_name.h"
#include "text_encoding.h"
#include "transit/combination_pass.h"
#include "version.h"

namespace vantelorix {

namespace {

// More runs at once than this only crowd the machine.
constexpr unsigned kMaxParallelRuns = 64;

class Run {
 public:
  Run(const RunEnv& env, Settings* settings) : env_(env), s_(*settings) {}

  void execute(const std::string& config_path);

 private:
  void print(std::string_view text) { env_.console->print(text); }
  void read_config(const std::string& config_path, ConfigWarnings* warnings);
  void choose_runner();
  void print_warnings(const std::string& config_path, const ConfigWarnings& warnings);
  void note_folder(const std::string& path);
  void count_days(const std::string& config_path, ConfigWarnings* warnings);
  void write_table();
  void advance_progress(ProgressBar* bar);

  const RunEnv& env_;
  Settings& s_;
  CommandRunner* runner_ = nullptr;
  std::unique_ptr<CommandRunner> builtin_runner_;
  uint32_t counter_ = 0;
  unsigned slots_ = 1;
  size_t warnings_printed_ = 0;
};

void Run::execute(const std::string& config_path) {
  ConfigWarnings warnings(configuration_keys());
  read_config(config_path, &warnings);
  choose_runner();
  count_days(config_path, &warnings);
  write_table();
  print("\nDone.\a\n");
}

// The messages users know name a file that cannot be opened as the
// configuration does; a relative path gets a line naming its folder.
void Run::note_folder(const std::string& path) {
  if (common::folder_looked_in(path).empty()) return;
  env_.console->print_error("vantelorix: cannot open " + path + common::folder_note(path) +
                            "\n");
}

void Run::read_config(const std::string& config_path, ConfigWarnings* warnings) {
  std::string text;
  if (!env_.fs->read_file(config_path, &text)) {
    // The message below is the one users know; this line says where.
    note_folder(config_path);
    throw ErrorExit("\nAn error occured when I tried to open the configuration file: " +
                    config_path + "\nUse '--help' for online help.\n\n");
  }
  // Notepad's "Unicode" and "ANSI" files read as the same keys as UTF-8.
  common::DecodedText decoded = common::decode_text_file(text);
  std::string encoding = common::encoding_warning(config_path, decoded);
  if (!encoding.empty()) env_.console->print_error("vantelorix: warning: " + encoding + "\n");
  text = std::move(decoded.utf8);
  try {
    read_configuration(text, config_path, &s_, env_.console, env_.fs, warnings);
  } catch (const ErrorExit&) {
    // A misread line may be why the check failed ("input_data=chart.dat").
    print_warnings(config_path, *warnings);
    for (const std::string* path : {&s_.input_data, &s_.astrolog_datfile}) {
      if (!path->empty() && !env_.fs->can_read(*path)) note_folder(*path);
    }
    throw;
  }
  finish_configuration(&s_, env_.console);
  print_warnings(config_path, *warnings);
  slots_ = s_.parallel_runs == 0 ? env_.cores : s_.parallel_runs;
  slots_ = std::min(std::max(slots_, 1u), kMaxParallelRuns);
}

// The word `builtin` runs the engine inside this program instead of a
// program of that name.
void Run::choose_runner() {
  runner_ = env_.runner;
  if (s_.commandline != kBuiltinProgram) return;
  if (env_.make_builtin_runner) builtin_runner_ = env_.make_builtin_runner(slots_);
  if (!builtin_runner_) {
    throw ErrorExit(
        "\nError: This Vantelorix was built without its engine: there is no builtin to run.\n"
        "Please name an Astrolog program in astrolog_commandline= in the configuration file.\n");
  }
  runner_ = builtin_runner_.get();
}

// Each warning is printed once: those of the lines before the count, the
// range's after it.
void Run::print_warnings(const std::string& config_path, const ConfigWarnings& warnings) {
  for (; warnings_printed_ < warnings.warnings().size(); ++warnings_printed_) {
    env_.console->print_error(warning_text(config_path, warnings.warnings()[warnings_printed_]));
  }
}

void Run::count_days(const std::string& config_path, ConfigWarnings* warnings) {
  print("\nCalculating number of astrolog tables I will need to read...");
  env_.console->flush();
  CalendarWalk walk{s_.start, s_.end, s_.interval};
  counter_ = count_sampled_days(walk);
  print(string_printf("%d\n", static_cast<int>(static_cast<int32_t>(counter_))));
  warnings->check_range(walk, counter_);
  print_warnings(config_path, *warnings);
}

// A bar per pass, under the pass's heading.
void Run::write_table() {
  // What a run killed outright left of this table; one that another run
  // still writes is held by it and stays.
  auto [folder, name] = common::folder_and_name(s_.vantelorix_output);
  env_.fs->remove_abandoned_temps(folder, [&](const std::string& target) { return target == name; });
  std::unique_ptr<ProgressBar> progress;
  ChartTableEnv table_env;
  table_env.console = env_.console;
  table_env.fs = env_.fs;
  table_env.runner = runner_;
  table_env.slots = slots_;
  table_env.days = counter_;
  table_env.pass_started = [&](int mode) {
    print(mode == kPreScanMode ? "Compiling list of relevant transits ..."
                               : "\nCreating and processing astrolog output...");
    progress = std::make_unique<ProgressBar>(counter_);
  };
  table_env.day_done = [&] { advance_progress(progress.get()); };
  write_chart_table(s_, table_env);
}

// The user sees the bar move day by day, not when the output buffer fills.
void Run::advance_progress(ProgressBar* bar) {
  ProgressStep step = bar->advance();
  if (!step.heading.empty()) {
    print(step.heading);
    env_.console->flush();
  }
  for (uint32_t mark = 0; mark < step.marks; ++mark) {
    print("#");
    env_.console->flush();
  }
}

void pause_for_return(Console* console, const std::string& prompt) {
  console->print(prompt);
  console->read_char();
}

}  // namespace

int vantelorix_main(int argc, const char* const* argv, const RunEnv& env) {
  Settings settings;
  Console* console = env.console;
  // Asked for the version, a script wants one line and nothing else.
  if (argc == 2 && std::string(argv[1]) == "--version") {
    console->print(std::string("vantelorix ") + common::kVersion + "\n");
    return 0;
  }
  try {
    console->print(std::string("\nVANTELORIX ") + common::kVersion +
                   "\n(Moon-bug fixed version)\n\n");
    if (argc != 2) {
      throw ErrorExit(
          "\nVantelorix error: wrong number of arguments.\nUse --help to get a short online "
          "help\n\n");
    }
    std::string argument = argv[1];
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      throw ErrorExit(
          "\nSyntax:\nvantelorix file.vxc\nwhere file.vxc is the vantelorix config file you "
          "want to use.\n\n");
    }
    Run run(env, &settings);
    run.execute(argument);
  } catch (const ErrorExit& failure) {
    console->print(failure.what());
    if (settings.errorpause == 1) pause_for_return(console, failure.prompt);
    return 1;
  }
  if (settings.endpause == 1) pause_for_return(console, "<RETURN> to continue...\n");
  return 0;
}

}  // namespace vantelorix
