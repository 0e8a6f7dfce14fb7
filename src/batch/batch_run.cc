#include "batch_run.h"

#include <cstdio>
#include <map>
#include <vector>

#include "batch_error.h"
#include "batch_folders.h"
#include "batch_options.h"
#include "batch_workers.h"
#include "builtin_runner.h"
#include "chart_dates.h"
#include "chart_file.h"
#include "chart_list.h"
#include "chart_table.h"
#include "command_runner.h"
#include "config.h"
#include "config_warnings.h"
#include "console.h"
#include "controls.h"
#include "error_exit.h"
#include "fields.h"
#include "file_lock.h"
#include "file_system.h"
#include "guarded_output.h"
#include "interrupt.h"
#include "long_table.h"
#include "long_table_file.h"
#include "manifest.h"
#include "sha256.h"
#include "table_text.h"
#include "temp_name.h"
#include "text_encoding.h"
#include "text_lines.h"
#include "transit/combination_pass.h"
#include "version.h"

namespace vantelorix {

namespace {

constexpr int kUsageExit = 2;
constexpr const char* kManifestName = "manifest.csv";
constexpr const char* kLockName = "manifest.lock";
// What of the template the tables of OUTDIR were made with.
constexpr const char* kTemplateName = "template.sha256";
constexpr const char* kChartFolder = "charts";
constexpr const char* kWarning = "vantelorix-batch: warning: ";
// How often a running batch brings the manifest up to date, so that an
// interrupted batch keeps most of what it did.
constexpr double kManifestEverySeconds = 5;

// A console text of several lines as one line of a message.
std::string one_line(std::string_view text) {
  std::string line;
  common::TextLines lines(text);
  for (common::TextLine next; lines.next(&next);) {
    std::string_view part = trim(next.text);
    if (part.empty()) continue;
    if (!line.empty()) line += " ";
    line += std::string(part);
  }
  return line;
}

std::string lower_ascii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string where(const ChartEntry& chart) {
  return chart.line > 0 ? chart.source + ":" + std::to_string(chart.line) : chart.source;
}

const char* form_name(ChartListForm form) {
  switch (form) {
    case ChartListForm::kCsv:
      return "CSV chart list";
    case ChartListForm::kAaf:
      return "AAF file";
    case ChartListForm::kFolder:
      return "folder of chart files";
  }
  return "";
}

// Rows and columns of a table's text, as the table reader counts them.
void count_table(std::string_view table, ManifestLine* line) {
  common::ParseError error;
  std::optional<common::Table> parsed = common::parse_table(table, &error);
  if (!parsed) throw ErrorExit("the table written is not readable: line " +
                               std::to_string(error.line) + ": " + error.message);
  line->rows = static_cast<long>(parsed->rows());
  line->columns = static_cast<long>(parsed->columns());
}

class Batch {
 public:
  Batch(const BatchEnv& env, BatchOptions options) : env_(env), opt_(std::move(options)) {}
  int run();

 private:
  void print(std::string_view text) { env_.console->print(text); }
  void read_template();
  void load_list();
  void check_identifiers();
  void prepare_outdir();
  void remove_abandoned_temps();
  void choose_charts();
  bool outputs_writable();
  std::string template_fingerprint() const;
  void set_chart_dates();
  size_t index_of(const ChartEntry& chart) const {
    return static_cast<size_t>(&chart - list_.charts.data());
  }
  uint32_t days_of(const ChartEntry& chart) const { return chart_days_[index_of(chart)]; }
  const CalendarWalk& walk_of(const ChartEntry& chart) const { return walks_[index_of(chart)]; }
  std::string chart_file_text(const ChartEntry& chart) const;
  std::string group_of(const ChartEntry& chart) const {
    return std::string(chart.control ? kGroupControl : kGroupSubject);
  }
  bool with_group() const { return opt_.controls > 0; }
  bool table_verified(const ChartEntry& chart, ManifestLine* line);
  void apply_choices();
  void compute_charts();
  // What a worker thread holds: its runner or engine, its listing.
  struct Worker {
    std::unique_ptr<ChartEngine> engine;
    std::unique_ptr<CommandRunner> runner;
    common::FileSystem* fs = nullptr;
    std::string listing;
    int listing_slot = -1;
    // The chart the engine reads while its table is made.
    std::string chart_copy;
    int chart_copy_slot = -1;
  };
  void begin_worker(Worker* w, unsigned worker);
  void end_worker(Worker* w);
  void write_chart_file(const ChartEntry& chart, const std::string& path);
  ManifestLine compute_chart(const ChartEntry& chart, CommandRunner* runner,
                             common::FileSystem* fs, const std::string& listing,
                             const std::string& chart_copy,
                             const std::function<void()>& day_done);
  void write_manifest();
  bool write_long_table();
  std::string table_path(const ChartEntry& chart) const {
    return join_path(opt_.outdir, chart.id + ".csv");
  }
  std::string chart_path(const ChartEntry& chart) const {
    if (list_.form == ChartListForm::kFolder) return chart.chart_file;
    return join_path(join_path(opt_.outdir, kChartFolder), chart.id + ".dat");
  }
  std::string manifest_path() const { return join_path(opt_.outdir, kManifestName); }
  std::string fingerprint_path() const { return join_path(opt_.outdir, kTemplateName); }
  bool done_and_unchanged(const ManifestRecord& record, const ChartEntry& chart);

  const BatchEnv& env_;
  BatchOptions opt_;
  Settings template_;
  uint32_t days_ = 0;
  CalendarWalk template_walk_;
  // By the chart's place in the list.
  std::vector<CalendarWalk> walks_;
  std::vector<uint32_t> chart_days_;
  uint32_t units_per_chart_ = 0;
  ChartList list_;
  std::vector<std::string> list_keys_;
  std::vector<const ChartEntry*> todo_;
  std::vector<ManifestLine> fresh_;
  size_t succeeded_ = 0, skipped_ = 0, failed_ = 0;
  std::string work_folder_;
  // One per worker thread, by its number (1 ..).
  std::vector<Worker> workers_;
  std::string fingerprint_;
  bool template_changed_ = false;
  // The checksums of the tables this run read or wrote, by identifier, so
  // that the long table need not read them twice.
  std::map<std::string, std::string> checked_;
  // Charts done whose chart file names another list or line.
  std::vector<const ChartEntry*> chart_files_to_rewrite_;
};

int Batch::run() {
  print(std::string("vantelorix-batch ") + common::kVersion + "\n");
  read_template();
  load_list();
  check_identifiers();
  prepare_outdir();
  choose_charts();
  if (!outputs_writable()) return 1;
  apply_choices();
  compute_charts();
  write_manifest();
  bool merged = opt_.merge.empty() || write_long_table();
  print("Succeeded: " + std::to_string(succeeded_) + ", skipped: " + std::to_string(skipped_) +
        ", failed: " + std::to_string(failed_) + "\n");
  env_.console->flush();
  return failed_ == 0 && merged ? 0 : 1;
}

void Batch::read_template() {
  const std::string& path = opt_.template_path;
  std::string text;
  if (!env_.fs->read_file(path, &text)) throw BatchError("cannot read the template " + path);
  // Notepad's "Unicode" and "ANSI" templates read as the same keys as UTF-8.
  common::DecodedText decoded = common::decode_text_file(text);
  std::string encoding = common::encoding_warning(path, decoded);
  if (!encoding.empty()) env_.console->print_error(kWarning + encoding + "\n");
  text = std::move(decoded.utf8);
  ConfigWarnings warnings(configuration_keys());
  template_ = read_settings(text, &warnings);
  CalendarWalk walk{template_.start, template_.end, template_.interval};
  template_walk_ = walk;
  days_ = count_sampled_days(walk);
  warnings.check_range(walk, days_);
  for (const ConfigWarning& warning : warnings.warnings())
    env_.console->print_error(warning_text(path, warning));
  units_per_chart_ = days_ * (template_.smart_mode == 1 ? 2 : 1);
  if (template_.commandline == kBuiltinProgram) {
    if (!env_.make_builtin_runner || !env_.make_builtin_runner(1)) {
      throw BatchError(
          "this Vantelorix was built without its engine: there is no builtin to run; "
          "name an Astrolog program in astrolog_commandline= of " + path);
    }
  } else if (!env_.fs->can_read(template_.commandline)) {
    throw BatchError(path + ": cannot find the Astrolog program " + template_.commandline);
  }
  if (!env_.fs->can_read(template_.astrolog_datfile)) {
    throw BatchError(path + ": cannot open the Astrolog Datfile " + template_.astrolog_datfile);
  }
}

void Batch::load_list() {
  list_ = load_chart_list(opt_.charts, env_.fs, env_.folders);
  for (const std::string& warning : list_.encoding_warnings)
    env_.console->print_error(kWarning + warning + "\n");
  if (list_.events && opt_.around < 0) {
    throw BatchError(opt_.charts +
                     " gives an event for each chart: --around DAYS says how many days before "
                     "and after it to sample");
  }
  if (!list_.events && opt_.around >= 0) {
    throw BatchError("--around needs a chart list with an event column; " + opt_.charts +
                     " has none");
  }
  if (opt_.controls > 0 && list_.form == ChartListForm::kFolder) {
    throw BatchError("--controls re-pairs birth data, which a folder of chart files does not "
                     "give: use a CSV chart list or an AAF file");
  }
  if (opt_.controls > 0) {
    list_ = with_controls(list_, opt_.controls, opt_.seed);
  }
  set_chart_dates();
  for (const ChartEntry& chart : list_.charts) {
    list_keys_.push_back(chart.id.empty() ? where(chart) + ": " + chart.error : chart.id);
  }
}

// Each chart's range: a range that can never be walked is an error of its
// line, as a bad value is.
void Batch::set_chart_dates() {
  uint32_t around = opt_.around < 0 ? 0 : static_cast<uint32_t>(opt_.around);
  walks_.clear();
  chart_days_.clear();
  for (ChartEntry& chart : list_.charts) {
    CalendarWalk walk = template_walk_;
    uint32_t days = days_;
    if (chart.error.empty() && has_own_dates(chart)) {
      walk = chart_walk(chart, template_walk_, around);
      try {
        days = count_sampled_days(walk);
      } catch (const ErrorExit& failure) {
        chart.error = one_line(failure.what());
      }
    }
    walks_.push_back(walk);
    chart_days_.push_back(days);
  }
}

std::string Batch::chart_file_text(const ChartEntry& chart) const {
  if (!has_own_dates(chart)) return astrolog_chart_file(chart);
  const CalendarWalk& walk = walk_of(chart);
  char dates[64];
  std::snprintf(dates, sizeof dates, "%04u-%02u-%02u to %04u-%02u-%02u", walk.start.year,
                walk.start.month, walk.start.day, walk.end.year, walk.end.month, walk.end.day);
  return astrolog_chart_file(chart, dates);
}

// Two charts with one identifier would write one table; told apart only by
// case, they would on Windows too. A device name would fail there only, and
// without saying why, so it is refused on every system.
void Batch::check_identifiers() {
  std::map<std::string, const ChartEntry*> seen;
  for (const ChartEntry& chart : list_.charts) {
    if (chart.id.empty()) continue;
    if (is_reserved_device_name(chart.id)) {
      throw BatchError("the identifier '" + chart.id + "' is a device name on Windows (CON, PRN, "
                       "AUX, NUL, COM1 to COM9, LPT1 to LPT9), which no file may have: " +
                       where(chart) + "; nothing was computed");
    }
    auto [at, added] = seen.emplace(lower_ascii(chart.id), &chart);
    if (!added) {
      throw BatchError("the identifier '" + chart.id + "' is used twice: " + where(*at->second) +
                       " and " + where(chart) + "; nothing was computed");
    }
  }
}

void Batch::prepare_outdir() {
  if (!env_.folders->make_folders(opt_.outdir))
    throw BatchError("cannot make the folder " + opt_.outdir);
  if (list_.form != ChartListForm::kFolder &&
      !env_.folders->make_folders(join_path(opt_.outdir, kChartFolder))) {
    throw BatchError("cannot make the folder " + join_path(opt_.outdir, kChartFolder));
  }
  remove_abandoned_temps();
}

// A batch killed outright (or whose machine went off) leaves the temporary
// file of each output it was writing; the next run removes those of the
// names a batch writes, once no writer holds them: so a resumed batch
// leaves the folder as an uninterrupted one, also beside shards still at
// work.
void Batch::remove_abandoned_temps() {
  auto named = [](const std::string& name, std::string_view extension) {
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0 &&
           is_identifier(std::string_view(name).substr(0, name.size() - extension.size()));
  };
  env_.fs->remove_abandoned_temps(join_path(opt_.outdir, ""), [&](const std::string& name) {
    return name == kManifestName || name == kTemplateName || named(name, ".csv");
  });
  env_.fs->remove_abandoned_temps(join_path(join_path(opt_.outdir, kChartFolder), ""),
                                  [&](const std::string& name) { return named(name, ".dat"); });
  if (!opt_.merge.empty()) {
    auto [folder, merge_name] = common::folder_and_name(opt_.merge);
    env_.fs->remove_abandoned_temps(
        folder, [&](const std::string& name) { return name == merge_name; });
  }
}

// This shard's charts: the unreadable ones are failed at once, those whose
// table is recorded done and unchanged are skipped.
void Batch::choose_charts() {
  std::string text;
  env_.fs->read_file(manifest_path(), &text);
  fingerprint_ = template_fingerprint();
  std::string stored;
  env_.fs->read_file(fingerprint_path(), &stored);
  // An OUTDIR of a batch that kept no fingerprint counts as made with this
  // template.
  template_changed_ = !stored.empty() && std::string(trim(stored)) != fingerprint_;
  ManifestRecord earlier(template_changed_ ? "" : text);
  size_t in_shard_count = 0;
  for (size_t position = 0; position < list_.charts.size(); ++position) {
    if (!in_shard(position, opt_.shard, opt_.shards)) continue;
    ++in_shard_count;
    const ChartEntry& chart = list_.charts[position];
    if (!chart.error.empty()) {
      env_.console->print_error("vantelorix-batch: " + where(chart) + ": " + chart.error + "\n");
      ManifestLine line;
      line.id = chart.id;
      line.name = chart.name;
      line.group = group_of(chart);
      line.status = kStatusFailed;
      line.message = where(chart) + ": " + chart.error;
      fresh_.push_back(line);
      ++failed_;
      continue;
    }
    bool done = done_and_unchanged(earlier, chart);
    // A chart whose birth data changed in the list is computed again; one
    // that only stands in another list or line keeps its table.
    std::string chart_text;
    if (list_.form != ChartListForm::kFolder && !template_changed_) {
      std::string expected = chart_file_text(chart);
      bool same = env_.fs->read_file(chart_path(chart), &chart_text) &&
                  same_chart_data(chart_text, expected);
      if (same && !done && !earlier.records(chart.id)) {
        // Finished before an interrupt, before the manifest heard of it.
        ManifestLine line;
        done = table_verified(chart, &line);
        if (done) fresh_.push_back(line);
      }
      done = done && same;
      if (done && chart_text != expected) chart_files_to_rewrite_.push_back(&chart);
    }
    if (done) {
      ++skipped_;
    } else {
      todo_.push_back(&chart);
    }
  }
  using std::to_string;
  std::string shard_text;
  if (opt_.shards > 1) {
    shard_text = "; shard " + to_string(opt_.shard) + "/" + to_string(opt_.shards) + ": " +
                 to_string(in_shard_count);
  }
  size_t controls = 0;
  for (const ChartEntry& chart : list_.charts) controls += chart.control ? 1 : 0;
  std::string count = to_string(list_.charts.size() - controls) + " charts";
  if (opt_.controls > 0) count += " and " + to_string(controls) + " controls";
  print("Charts: " + opt_.charts + ", " + form_name(list_.form) + " of " + count + shard_text +
        "\n");
  bool own_ranges = false;
  for (const ChartEntry& chart : list_.charts) own_ranges = own_ranges || chart.range_start;
  std::string days = to_string(days_) + " days a chart";
  if (list_.events) {
    ChartEntry sample;
    sample.event = ListDay{2000, 1, 1};
    CalendarWalk around = chart_walk(sample, template_walk_, static_cast<uint32_t>(opt_.around));
    days = to_string(count_sampled_days(around)) + " days around each event";
  } else if (own_ranges) {
    days += " where the list gives no range";
  }
  print("Template: " + opt_.template_path + ", " + days + ", " + to_string(opt_.jobs) +
        " at once\n");
  print("Done before: " + to_string(skipped_) + ", unreadable: " + to_string(failed_) +
        ", to compute: " + to_string(todo_.size()) + "\n");
  env_.console->flush();
}

// Recorded done, and the table still has the recorded checksum: read a
// piece at a time, so that a table of any length costs little memory.
bool Batch::done_and_unchanged(const ManifestRecord& record, const ChartEntry& chart) {
  const ManifestLine* done = record.done_line(chart.id);
  if (!done) return false;
  Sha256 checksum;
  bool read = env_.fs->read_pieces(table_path(chart), [&](std::string_view piece) {
    checksum.add(piece);
    return true;
  });
  if (!read || checksum.hex() != done->sha256) return false;
  checked_[chart.id] = done->sha256;
  return true;
}

// What of the template determines a table: the engine, the content of its
// settings file, the columns asked for, the range, the interval and smart
// mode. Not the template's other lines, nor where it is.
std::string Batch::template_fingerprint() const {
  std::string settings_file;
  env_.fs->read_file(template_.astrolog_datfile, &settings_file);
  const Settings& t = template_;
  char values[256];
  std::snprintf(values, sizeof values, "%u %.9g %u %u %u %u %u.%u.%u %u.%u.%u", t.smart_mode,
                static_cast<double>(t.smart_mode_minimum_power), t.nplanets, t.tplanets,
                t.aspects, t.interval, t.start.day, t.start.month, t.start.year, t.end.day,
                t.end.month, t.end.year);
  return sha256_hex(t.commandline + "\n" + sha256_hex(settings_file) + "\n" + values + "\n");
}

// A table that is there, complete and readable, for a chart whose chart
// file is the list's: the chart file is written only after its table, and
// removed before a table is computed, so such a table was made for it.
bool Batch::table_verified(const ChartEntry& chart, ManifestLine* line) {
  std::string table;
  if (!env_.fs->read_file(table_path(chart), &table)) return false;
  common::ParseError error;
  std::optional<common::Table> parsed = common::parse_table(table, &error);
  if (!parsed || parsed->rows() != days_of(chart)) return false;
  line->id = chart.id;
  line->name = chart.name;
  line->group = group_of(chart);
  line->status = kStatusDone;
  line->rows = static_cast<long>(parsed->rows());
  line->columns = static_cast<long>(parsed->columns());
  line->sha256 = sha256_hex(table);
  return true;
}

// Tables of another template are not kept: removed with their chart files
// before the fingerprint says this template, so that none is taken for
// this template's after an interrupt.
void Batch::apply_choices() {
  if (template_changed_) {
    for (const ChartEntry* chart : todo_) {
      env_.fs->remove_file(table_path(*chart));
      if (list_.form != ChartListForm::kFolder) env_.fs->remove_file(chart_path(*chart));
    }
  }
  if (template_changed_ || (!todo_.empty() && !env_.fs->can_read(fingerprint_path()))) {
    common::GuardedOutput file(env_.fs, fingerprint_path());
    if (file.open() != common::GuardedOutput::OpenResult::kOpen) {
      throw BatchError("cannot write " + fingerprint_path());
    }
    file.write(fingerprint_ + "\n");
    if (file.commit() != common::GuardedOutput::CommitResult::kDone) {
      std::string reason = file.failure().empty() ? "" : ": " + file.failure();
      throw BatchError("cannot write " + fingerprint_path() + reason);
    }
  }
  for (const ChartEntry* chart : chart_files_to_rewrite_) {
    try {
      write_chart_file(*chart, chart_path(*chart));
    } catch (const ErrorExit& failure) {
      env_.console->print_error(std::string("vantelorix-batch: ") + failure.what() + "\n");
    }
  }
}

// A table, manifest or long table the user protected is not replaced: the
// batch says so before any chart is computed.
bool Batch::outputs_writable() {
  std::vector<std::string> outputs = {manifest_path()};
  if (!opt_.merge.empty()) outputs.push_back(opt_.merge);
  for (const ChartEntry* chart : todo_) outputs.push_back(table_path(*chart));
  for (const std::string& path : outputs) {
    if (env_.fs->may_write(path)) continue;
    env_.console->flush();
    env_.console->print_error(
        "\nAn error occured when I tried to open the Vantelorix output file.\n"
        "Please check filename and path.\n");
    env_.console->print_error("vantelorix-batch: " + path +
                              " exists and you may not write it; nothing was computed\n");
    return false;
  }
  return true;
}

void Batch::compute_charts() {
  if (todo_.empty()) return;
  work_folder_ = env_.folders->make_private_folder();
  if (work_folder_.empty()) throw BatchError("cannot make a temporary folder for the listings");
  common::set_interrupt_cleanup_folder(work_folder_);
  common::set_interrupt_message(
      "\nvantelorix-batch: interrupted: the tables finished so far are kept; the same command "
      "resumes the batch\n");
  unsigned workers = static_cast<unsigned>(std::min<size_t>(opt_.jobs, todo_.size()));
  workers_.clear();
  workers_.resize(workers + 1);
  ChartWork work;
  work.begin = [this](unsigned worker) { begin_worker(&workers_[worker], worker); };
  work.compute = [this](unsigned worker, size_t chart, const std::function<void()>& day_done) {
    Worker& w = workers_[worker];
    if (w.engine) w.engine->next_chart();
    return compute_chart(*todo_[chart], w.engine ? w.engine.get() : w.runner.get(), w.fs,
                         w.listing, w.chart_copy, day_done);
  };
  work.end = [this](unsigned worker) { end_worker(&workers_[worker]); };
  WorkerProgress progress;
  progress.console = env_.console;
  progress.units_per_chart = units_per_chart_;
  progress.units_of_chart = [this](size_t chart) {
    return days_of(*todo_[chart]) * (template_.smart_mode == 1 ? 2 : 1);
  };
  progress.clock = env_.clock;
  progress.finished = [this](ManifestLine line) {
    if (line.status == kStatusDone) {
      ++succeeded_;
      checked_[line.id] = line.sha256;
    } else {
      ++failed_;
      env_.console->print_error("vantelorix-batch: chart " + line.id + " failed: " +
                                line.message + "\n");
    }
    fresh_.push_back(std::move(line));
  };
  progress.checkpoint = [this] { write_manifest(); };
  progress.checkpoint_seconds = kManifestEverySeconds;
  run_chart_workers(workers, todo_.size(), work, progress);
  common::set_interrupt_cleanup_folder("");
  common::set_interrupt_message("");
  env_.folders->remove_folder_tree(work_folder_);
}

void Batch::begin_worker(Worker* w, unsigned worker) {
  // Made, used and ended on this thread: the engine's context is per thread.
  w->fs = env_.fs;
  if (template_.commandline != kBuiltinProgram) {
    w->runner = env_.make_process_runner();
  } else if (env_.make_chart_engine && (w->engine = env_.make_chart_engine(env_.fs))) {
    w->fs = w->engine->file_system();
  } else {
    w->runner = env_.make_builtin_runner(1);
  }
  w->listing = join_path(work_folder_, "listing-" + std::to_string(worker) + ".txt");
  w->chart_copy = join_path(work_folder_, "chart-" + std::to_string(worker) + ".dat");
  // The listing may be under way when the batch is interrupted.
  w->listing_slot = common::claim_interrupt_cleanup_slot(w->listing);
  w->chart_copy_slot = common::claim_interrupt_cleanup_slot(w->chart_copy);
}

void Batch::end_worker(Worker* w) {
  w->engine.reset();
  w->runner.reset();
  env_.fs->remove_file(w->listing);
  env_.fs->remove_file(w->chart_copy);
  common::release_interrupt_cleanup_slot(w->listing_slot);
  common::release_interrupt_cleanup_slot(w->chart_copy_slot);
}

void Batch::write_chart_file(const ChartEntry& chart, const std::string& path) {
  common::GuardedOutput file(env_.fs, path, common::GuardedOutput::Content::kBinary);
  if (file.open() != common::GuardedOutput::OpenResult::kOpen)
    throw ErrorExit("cannot write the chart file " + path);
  file.write(chart_file_text(chart));
  if (file.commit() != common::GuardedOutput::CommitResult::kDone) {
    std::string reason = file.failure().empty() ? "" : ": " + file.failure();
    throw ErrorExit("cannot write the chart file " + path + reason);
  }
}

ManifestLine Batch::compute_chart(const ChartEntry& chart, CommandRunner* runner,
                                  common::FileSystem* fs, const std::string& listing,
                                  const std::string& chart_copy,
                                  const std::function<void()>& day_done) {
  double start = env_.clock();
  ManifestLine line;
  line.id = chart.id;
  line.name = chart.name;
  line.group = group_of(chart);
  StringConsole console;
  try {
    Settings settings = template_;
    settings.start = walk_of(chart).start;
    settings.end = walk_of(chart).end;
    settings.input_data = chart_path(chart);
    settings.vantelorix_output = table_path(chart);
    settings.astrolog_output = listing;
    if (list_.form != ChartListForm::kFolder) {
      // The chart file in OUTDIR says its table is done: it is removed
      // before and written after the table, and the engine reads a copy.
      env_.fs->remove_file(chart_path(chart));
      settings.input_data = chart_copy;
      write_chart_file(chart, chart_copy);
    }
    ChartTableEnv table_env;
    table_env.console = &console;
    table_env.fs = fs;
    table_env.runner = runner;
    table_env.days = days_of(chart);
    table_env.day_done = day_done;
    table_env.interrupt_message = false;
    write_chart_table(settings, table_env);
    std::string table;
    if (!env_.fs->read_file(settings.vantelorix_output, &table))
      throw ErrorExit("the table " + settings.vantelorix_output + " cannot be read back");
    count_table(table, &line);
    if (list_.form != ChartListForm::kFolder) write_chart_file(chart, chart_path(chart));
    line.status = kStatusDone;
    line.sha256 = sha256_hex(table);
  } catch (const ErrorExit& failure) {
    line.status = kStatusFailed;
    line.message = one_line(console.errors() + "\n" + failure.what());
  } catch (const std::exception& failure) {
    line.status = kStatusFailed;
    line.message = failure.what();
  }
  line.seconds = env_.clock() - start;
  return line;
}

void Batch::write_manifest() {
  std::unique_ptr<HeldLock> lock = env_.take_lock(join_path(opt_.outdir, kLockName));
  if (!lock || !lock->held()) {
    env_.console->print_error("vantelorix-batch: warning: cannot lock " +
                              join_path(opt_.outdir, kLockName) +
                              "; shards writing at this moment may lose manifest lines\n");
  }
  std::string text;
  env_.fs->read_file(manifest_path(), &text);
  std::string merged = merged_manifest(parse_manifest(text), list_keys_, fresh_, with_group());
  common::GuardedOutput file(env_.fs, manifest_path());
  if (file.open() != common::GuardedOutput::OpenResult::kOpen) {
    env_.console->print_error("vantelorix-batch: cannot write " + manifest_path() + "\n");
    return;
  }
  file.write(merged);
  if (file.commit() != common::GuardedOutput::CommitResult::kDone) {
    std::string reason = file.failure().empty() ? "" : ": " + file.failure();
    env_.console->print_error("vantelorix-batch: cannot write " + manifest_path() + reason +
                              "\n");
  }
}

// Every chart of the list whose table is recorded done and unchanged,
// written as it is read, a piece at a time: its checksum first (unless
// this run has just checked or written it), then its lines, so that memory stays the same for any number and size of tables.
// The temporary long table is there, and guarded, from the first chart on.
bool Batch::write_long_table() {
  std::string text;
  env_.fs->read_file(manifest_path(), &text);
  ManifestRecord record(text);
  bool earlier = !env_.fs->is_special(opt_.merge) && env_.fs->can_read(opt_.merge);
  common::set_interrupt_message(earlier
                            ? "\nvantelorix-batch: interrupted: the earlier long table " +
                                  opt_.merge + " is kept as it was\n"
                            : "\nvantelorix-batch: interrupted: no long table was written\n");
  LongTableFile file(env_.fs, opt_.merge);
  bool open = file.open();
  LongTableLayout layout{with_group(), list_.events};
  if (open) file.write(long_table_header(layout) + "\n");
  size_t charts = 0, missing = 0;
  bool readable = true;
  std::string lines;
  for (const ChartEntry& chart : list_.charts) {
    if (!chart.error.empty()) continue;
    // A table this run checked or wrote moments ago is not read twice.
    const ManifestLine* done = record.done_line(chart.id);
    auto checked = done ? checked_.find(chart.id) : checked_.end();
    bool unchanged = checked != checked_.end() && checked->second == done->sha256;
    if (!unchanged && !done_and_unchanged(record, chart)) {
      ++missing;
      continue;
    }
    int64_t event_day = chart.event ? common::day_number(date_of(*chart.event)) : 0;
    LongTableLines converter(layout, chart.id, group_of(chart), event_day);
    bool converted = env_.fs->read_pieces(table_path(chart), [&](std::string_view piece) {
      lines.clear();
      bool ok = converter.feed(piece, &lines);
      if (open) file.write(lines);
      return ok;
    });
    lines.clear();
    converted = converted && converter.finish(&lines);
    if (open) file.write(lines);
    if (!converted) {
      // Its lines so far are written: the long table cannot be finished.
      std::string reason = converter.error().empty() ? "cannot be read" : converter.error();
      env_.console->print_error("vantelorix-batch: " + table_path(chart) + ": " + reason + "\n");
      readable = false;
      break;
    }
    ++charts;
  }
  bool committed = open && readable && file.commit();
  common::set_interrupt_message("");
  if (committed) {
    print("Long table: " + opt_.merge + ", " + std::to_string(charts) + " charts\n");
    if (missing > 0) {
      env_.console->print_error("vantelorix-batch: " + std::to_string(missing) +
                                " charts of the list have no finished table yet and are not "
                                "in the long table\n");
    }
    return true;
  }
  std::string reason = file.failure().empty() ? "" : ": " + file.failure();
  env_.console->print_error("vantelorix-batch: cannot write the long table " + opt_.merge +
                            reason + "\n");
  return false;
}

}  // namespace

int batch_main(int argc, const char* const* argv, const BatchEnv& env) {
  BatchOptions options;
  try {
    options = parse_batch_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    env.console->print_error(std::string("vantelorix-batch: ") + error.what() + "\n" +
                             kBatchUsage);
    return kUsageExit;
  }
  if (options.version) {
    env.console->print(std::string("vantelorix-batch ") + common::kVersion + "\n");
    return 0;
  }
  if (options.help) {
    env.console->print(kBatchUsage);
    return 0;
  }
  try {
    return Batch(env, options).run();
  } catch (const BatchError& error) {
    env.console->flush();
    env.console->print_error(std::string("vantelorix-batch: ") + error.what() + "\n");
    return kUsageExit;
  }
}

}  // namespace vantelorix
