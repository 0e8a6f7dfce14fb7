#include "dos_code.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "builtin_runner.h"
#include "command_runner.h"
#include "config.h"
#include "config_warnings.h"
#include "console.h"
#include "error_exit.h"
#include "file_system.h"
#include "interrupt.h"
#include "progress_bar.h"
#include "replacing_file.h"
#include "run_pool.h"
#include "transit/combination_pass.h"
#include "version.h"

namespace vantelorix {

namespace {

// More runs at once than this only crowd the machine.
constexpr unsigned kMaxParallelRuns = 64;

// The table being written, replacing the target only once complete. An
// interrupt removes the temporary table as long as there is one.
struct TableOutput {
  std::unique_ptr<common::ReplacingFile> file;

  ~TableOutput() {
    if (!file || file->temp_path().empty()) return;
    file->discard();
    set_interrupt_cleanup_path("");
  }
};

class Run {
 public:
  Run(const RunEnv& env, Settings* settings) : env_(env), s_(*settings) {}

  void execute(const std::string& config_path);

 private:
  void print(std::string_view text) { env_.console->print(text); }
  void read_config(const std::string& config_path, ConfigWarnings* warnings);
  void choose_runner();
  void print_warnings(const std::string& config_path, const ConfigWarnings& warnings);
  void count_days(const std::string& config_path, ConfigWarnings* warnings);
  void create_table();
  void run_pass(int mode);
  void finish_day(int mode);
  void advance_progress(ProgressBar* bar);
  void close_table();

  const RunEnv& env_;
  Settings& s_;
  CommandRunner* runner_ = nullptr;
  std::unique_ptr<CommandRunner> builtin_runner_;
  TransitTable table_;
  TableOutput output_;
  uint32_t counter_ = 0;
  unsigned slots_ = 1;
  size_t warnings_printed_ = 0;
  FinishedDay day_run_;
  DayTransits day_;
  std::string row_;
};

void Run::execute(const std::string& config_path) {
  ConfigWarnings warnings(configuration_keys());
  read_config(config_path, &warnings);
  choose_runner();
  count_days(config_path, &warnings);
  create_table();
  table_.combinations = selected_combinations(s_.tplanets, s_.aspects, s_.nplanets);
  table_.smart_mode = s_.smart_mode == 1;
  table_.threshold = s_.smart_mode_minimum_power;
  if (table_.smart_mode) {
    print("Compiling list of relevant transits ...");
    run_pass(kPreScanMode);
    conclude_pre_scan(table_.relevant, env_.console);
  }
  print("\nCreating and processing astrolog output...");
  row_.clear();
  combine_aspects(kHeaderMode, &table_, s_.start, nullptr, &row_);
  output_.file->write(row_);
  run_pass(kRowMode);
  close_table();
  print("\nDone.\a\n");
}

void Run::read_config(const std::string& config_path, ConfigWarnings* warnings) {
  std::string text;
  if (!env_.fs->read_file(config_path, &text)) {
    throw ErrorExit("\nAn error occured when I tried to open the configuration file: " +
                    config_path + "\nUse '--help' for online help.\n\n");
  }
  try {
    read_configuration(text, config_path, &s_, env_.console, env_.fs, warnings);
  } catch (const ErrorExit&) {
    // A misread line may be why the check failed ("input_data=chart.dat").
    print_warnings(config_path, *warnings);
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

void Run::create_table() {
  // Interrupted between the two steps, the run would leave its temporary
  // table behind.
  InterruptsHeld held;
  output_.file = std::make_unique<common::ReplacingFile>(env_.fs, s_.vantelorix_output);
  if (output_.file->open() != common::ReplacingFile::OpenResult::kOpen) {
    throw ErrorExit(
        "\nAn error occured when I tried to open the Vantelorix output file.\n"
        "Please check filename and path.\n");
  }
  set_interrupt_cleanup_path(output_.file->temp_path());
}

// The pool keeps the runs going; the listings come back in date order.
void Run::run_pass(int mode) {
  const std::string& first_file = mode == kRowMode ? s_.astrolog_datfile : s_.input_data;
  const std::string& second_file = mode == kRowMode ? s_.input_data : s_.astrolog_datfile;
  RunPool pool(runner_, env_.fs, CalendarWalk{s_.start, s_.end, s_.interval}, slots_,
               s_.astrolog_output, [&](const Date& date, const std::string& listing) {
                 // A list, never one line split again: a path with blanks
                 // stays one argument.
                 return astrolog_arguments(s_.commandline, first_file, second_file, date,
                                           listing);
               });
  ProgressBar progress(counter_);
  while (pool.next(&day_run_)) {
    finish_day(mode);
    advance_progress(&progress);
  }
}

void Run::finish_day(int mode) {
  if (!day_run_.start_error.empty()) {
    throw ErrorExit("\nError: Could not start Astrolog: " + s_.commandline + "\n   " +
                    day_run_.start_error +
                    "\nPlease check astrolog_commandline= in the configuration file.\n");
  }
  if (!day_run_.has_listing) {
    // The message below is the one users know; this line says what happened.
    env_.console->print_error("vantelorix: the engine run for " + format_date(day_run_.date) +
                              " left no readable listing at " + day_run_.listing_path + "; " +
                              describe_end(day_run_.end) + "\n");
    throw ErrorExit(
        "\nAn error occured when I tried to open the Astrolog output file.\n"
        "Please check filename and path.\n");
  }
  read_listing(day_run_.listing, &day_);
  row_.clear();
  combine_aspects(mode, &table_, day_run_.date, &day_, &row_);
  if (mode == kRowMode) output_.file->write(row_);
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

void Run::close_table() {
  using Result = common::ReplacingFile::CommitResult;
  std::string temp_path = output_.file->temp_path();
  Result result = output_.file->commit();
  // Committed, removed or to be kept: in no case is it the interrupt's to remove.
  set_interrupt_cleanup_path("");
  if (result == Result::kWriteFailed) {
    throw ErrorExit("Error: Could not close Vantelorix output file!");
  }
  if (result == Result::kRenameFailed) {
    // The complete table is kept under its temporary name, not removed.
    output_.file->keep();
    throw ErrorExit("\nError: Could not replace the Vantelorix output file " +
                    s_.vantelorix_output + ".\nThe complete table is in " + temp_path + "\n");
  }
}

void pause_for_return(Console* console, const std::string& prompt) {
  console->print(prompt);
  console->read_char();
}

}  // namespace

std::vector<std::string> astrolog_arguments(const std::string& commandline,
                                            const std::string& first_file,
                                            const std::string& second_file, const Date& date,
                                            const std::string& listing) {
  auto number = [](uint32_t value) { return string_printf("%d", static_cast<int32_t>(value)); };
  return {commandline, "-i", first_file, "-i", second_file, "-T", number(date.month),
          number(date.day), number(date.year), "-R", "-os", listing};
}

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
