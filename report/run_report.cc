#include "run_report.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "guarded_output.h"
#include "moment.h"
#include "outputs.h"
#include "path_folder.h"
#include "run_config.h"
#include "replacing_file.h"
#include "span_powers.h"
#include "table.h"
#include "time_map_data.h"
#include "transit_windows.h"

namespace report {

namespace fs = std::filesystem;

namespace {

const char kProgram[] = "vantelorix-report: ";

// Writing the report over the table would lose the table.
bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  // UTF-8 paths, not the local code page's (which a plain string means to
  // Windows).
  return fs::equivalent(fs::u8path(a), fs::u8path(b), ec) && !ec;
}

// The outputs the options ask for cannot all be written: says why.
bool refuse_outputs(const Options& options, common::FileSystem* fs, std::ostream& err) {
  const std::vector<Output>& outputs = report_outputs();
  // A protected earlier output stops the report before any work, as the
  // other programs stop before their first engine run.
  for (const Output& output : outputs) {
    const std::string& path = options.*output.path;
    if (!path.empty() && !fs->may_write(path)) {
      err << kProgram << "refusing to write " << path << ": it exists and you may not write it\n";
      return true;
    }
  }
  for (const Output& output : outputs) {
    const std::string& path = options.*output.path;
    if (!path.empty() && same_file(path, options.table_path)) {
      err << kProgram << "refusing to write " << path << " over the table it is made from\n";
      return true;
    }
  }
  for (size_t later = 0; later < outputs.size(); ++later) {
    const std::string& path = options.*outputs[later].path;
    for (size_t earlier = 0; earlier < later && !path.empty(); ++earlier) {
      if (path == options.*outputs[earlier].path) {
        err << kProgram << "the " << outputs[later].noun << " and the "
            << outputs[earlier].noun << " cannot both be " << path << "\n";
        return true;
      }
    }
  }
  return false;
}

// Feeds the file to `reader` a piece at a time; false when it cannot be read.
bool read_pieces(const std::string& path, common::FileSystem* fs, common::TableReader* reader) {
  std::unique_ptr<common::ReadableFile> file = fs->open_file(path);
  if (!file) return false;
  std::string piece;
  for (;;) {
    piece.clear();
    if (!file->read(&piece)) break;
    reader->add(piece);
  }
  return !file->failed();
}

// With the configuration the table was made with, a year a spreadsheet cut
// to two digits is read within the configuration's dates. Each row's
// powers go to `sink`; the table comes back without them.
std::optional<Table> read_table(const std::string& table_path, const RunConfig* config,
                                common::FileSystem* fs, std::ostream& err,
                                const common::TableReader::RowSink& sink) {
  std::optional<common::TwoDigitYears> years;
  if (config) {
    years = common::TwoDigitYears{
        config->start, config->end,
        "the dates of " + config->path + " (" + common::format_date(config->start) + " to " +
            common::format_date(config->end) + ")"};
  }
  common::TableReader reader(years ? &*years : nullptr, sink);
  if (!read_pieces(table_path, fs, &reader)) {
    err << kProgram << "cannot read " << table_path << common::folder_note(table_path)
        << "\n";
    return std::nullopt;
  }
  ParseError error;
  std::optional<Table> table = reader.finish(&error);
  if (!table) {
    err << kProgram << table_path << ":" << error.line << ": " << error.message << "\n";
    if (error.two_digit_years && !config) {
      err << kProgram << "or name the configuration the table was made with, "
          << "--config RUN.vxc, to read them within its dates; no report written\n";
    } else if (error.two_digit_years) {
      err << kProgram << "no report written\n";
    } else {
      err << kProgram << "this is not a table written by vantelorix; no report "
          << "written\n";
    }
  }
  return table;
}

// The sampled powers of `spans`, from the table when it is held whole, or
// else from a second reading of its file, which must still be the table
// the first reading found.
std::optional<std::vector<SpanPowers>> span_powers(const std::string& table_path,
                                                   const RunConfig* config, const Table& table,
                                                   std::vector<RowSpan> spans,
                                                   common::FileSystem* fs, std::ostream& err) {
  if (!table.powers.empty() || table.rows() == 0 || table.columns() == 0) {
    return gather_spans(table, std::move(spans));
  }
  SpanGatherer gatherer(std::move(spans));
  std::optional<Table> again =
      read_table(table_path, config, fs, err,
                 [&gatherer](size_t row, const std::vector<double>& powers) {
                   gatherer.add_row(row, powers);
                 });
  if (!again) return std::nullopt;
  if (again->titles != table.titles || again->dates != table.dates) {
    err << kProgram << table_path << " changed while it was read; no report written\n";
    return std::nullopt;
  }
  return gatherer.finish();
}

// Creates the file beside its target, to be committed with the others.
bool stage(common::GuardedOutput* file, std::ostream& err) {
  using Result = common::GuardedOutput::OpenResult;
  Result opened = file->open();
  if (opened == Result::kNotRegular) {
    err << kProgram << "refusing to write " << file->target()
        << ": it exists and is not a regular file\n";
    return false;
  }
  if (opened == Result::kNotWritable) {
    err << kProgram << "refusing to write " << file->target()
        << ": it exists and you may not write it\n";
    return false;
  }
  if (opened == Result::kCannotCreate) {
    err << kProgram << "cannot create a file beside " << file->target() << "\n";
    return false;
  }
  return true;
}

bool commit(common::GuardedOutput* file, std::ostream& err) {
  using Result = common::GuardedOutput::CommitResult;
  Result result = file->commit();
  if (result == Result::kWriteFailed) {
    err << kProgram << "cannot write " << file->target() << " (disk full?)\n";
  } else if (result == Result::kRenameFailed) {
    err << kProgram << "cannot replace " << file->target() << "\n";
  }
  return result == Result::kDone;
}

// Every file is complete on the disk before any replaces its target.
bool write_outputs(const Options& options, const ReportContent& content,
                   common::FileSystem* fs, std::ostream& err) {
  std::vector<std::unique_ptr<common::GuardedOutput>> files;
  for (const Output& output : report_outputs()) {
    const std::string& path = options.*output.path;
    if (path.empty()) continue;
    files.push_back(std::make_unique<common::GuardedOutput>(fs, path, output.content));
    std::string reason;
    if (!stage(files.back().get(), err)) return false;
    if (!output.write(content, files.back()->file(), &reason)) {
      err << kProgram << "cannot write " << path << ": " << reason << "\n";
      return false;
    }
  }
  for (const std::unique_ptr<common::GuardedOutput>& file : files) {
    if (!commit(file.get(), err)) return false;
  }
  return true;
}

// The events of every column of the table, from the configuration it was
// made with; nothing, with the reason on err, when they cannot be had.
std::optional<ReportEvents> table_events(const Options& options, const RunConfig* config,
                                         const Table& table, const ReportEnv& env,
                                         std::string* chart, std::ostream& err) {
  std::string error;
  std::optional<std::vector<transit_engine::WantedTransit>> wanted =
      table_transits(*config, table, options.table_path, &error);
  if (!wanted) {
    err << kProgram << error << "; no report written\n";
    return std::nullopt;
  }
  *chart = config->table_pass.chart;
  ReportEvents events;
  if (table.rows() == 0 || table.columns() == 0) return events;
  if (!env.search) {
    err << kProgram << "this vantelorix-report was built without the engine, which "
        << "--config needs to compute the events; no report written\n";
    return std::nullopt;
  }
  const EventQuery query{config->table_pass, config->program, table_span(table), *wanted};
  transit_engine::EventSearchResult result = env.search(query);
  for (const std::string& warning : result.warnings) err << kProgram << warning << "\n";
  std::optional<std::string> identity;
  if (result.exit_code == 0 && env.identity) {
    identity = env.identity(query, &result.error);
    if (!identity) result.exit_code = 1;
  }
  if (result.exit_code != 0) {
    err << kProgram << "cannot compute the events of " << options.config_path << ": "
        << result.error << "; no report written\n";
    return std::nullopt;
  }
  if (identity) *chart = *identity;
  events.events = std::move(result.events);
  events.offset_hours = result.local_offset_hours;
  return events;
}

}  // namespace

int run_report(const Options& options, common::FileSystem* fs, std::ostream& out,
               std::ostream& err, const ReportEnv& env) {
  if (refuse_outputs(options, fs, err)) return 1;
  std::optional<RunConfig> config;
  if (!options.config_path.empty()) {
    std::string error;
    config = read_run_config(options.config_path, fs, &error);
    if (config && !config->encoding_warning.empty()) {
      err << kProgram << "warning: " << config->encoding_warning << "\n";
    }
    if (!config) {
      if (!fs->can_read(options.config_path) &&
          !common::folder_looked_in(options.config_path).empty()) {
        err << kProgram << "cannot open " << options.config_path
            << common::folder_note(options.config_path) << "\n";
      }
      err << kProgram << error << "; no report written\n";
      return 1;
    }
  }
  // The workbook writes every power, so only for it is the table held
  // whole; otherwise each row is looked at as it is read.
  const bool hold_powers = !options.xlsx_path.empty();
  std::vector<double> powers;
  std::optional<WindowFinder> finder;
  const RunConfig* run_config = config ? &*config : nullptr;
  std::optional<Table> table = read_table(
      options.table_path, run_config, fs, err,
      [&](size_t row, const std::vector<double>& row_powers) {
        if (!finder) finder.emplace(row_powers.size());
        finder->add_row(row, row_powers);
        if (hold_powers) powers.insert(powers.end(), row_powers.begin(), row_powers.end());
      });
  if (!table) return 1;
  table->powers = std::move(powers);
  std::vector<Window> windows = finder ? finder->finish(table->rows()) : std::vector<Window>{};
  sort_by_peak(&windows);
  std::string source_name = fs::u8path(options.table_path).filename().u8string();
  ReportContent content{*table, windows, source_name};
  std::optional<ReportEvents> events;
  std::vector<ExactWindow> exact;
  std::optional<std::vector<SpanPowers>> curves;
  if (!options.config_path.empty()) {
    events = table_events(options, &*config, *table, env, &content.chart, err);
    if (!events) return 1;
    exact = exact_windows_without_peaks(*table, *events);
    curves = span_powers(options.table_path, run_config, *table, exact_spans(exact), fs, err);
    if (!curves) return 1;
    set_peaks(*curves, &exact);
    content.events = &*events;
    content.exact = &exact;
    content.stamp = env.now ? env.now() : 0;
  } else {
    curves = span_powers(options.table_path, run_config, *table, window_spans(windows), fs, err);
    if (!curves) return 1;
  }
  content.curves = &*curves;
  if (!write_outputs(options, content, fs, err)) return 1;
  const size_t window_count = events ? exact.size() : windows.size();
  for (const Output& output : report_outputs()) {
    const std::string& path = options.*output.path;
    if (path.empty()) continue;
    out << output.label << ": " << path;
    // The first output, the report, also says what it holds.
    if (&output == &report_outputs().front()) {
      out << " (" << window_count << (window_count == 1 ? " window" : " windows") << " in "
          << table->columns() << (table->columns() == 1 ? " transit" : " transits") << ", "
          << table->rows() << " sampled days)";
    }
    if (output.path == &Options::events_path) {
      out << " (" << events->events.size()
          << (events->events.size() == 1 ? " event)" : " events)");
    }
    out << "\n";
  }
  return 0;
}

}  // namespace report
