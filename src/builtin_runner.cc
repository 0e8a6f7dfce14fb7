#include "builtin_runner.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "computed_listing.h"
#include "engine.h"
#include "engine_program.h"
#include "file_system.h"
#include "interrupt.h"
#include "program_files.h"

namespace vantelorix {
namespace {

using transit_engine::EngineContext;

// The ends of the runs done and not yet waited for, by job; an end is
// forgotten once taken.
class JobEnds {
 public:
  void put(int job, ProcessEnd end) { ends_[job] = std::move(end); }
  bool has(int job) const { return ends_.count(job) != 0; }
  /// The end of `job`; not known for a job never put or already taken.
  ProcessEnd take(int job) {
    auto found = ends_.find(job);
    if (found == ends_.end()) return ProcessEnd{};
    ProcessEnd end = std::move(found->second);
    ends_.erase(found);
    return end;
  }

 private:
  std::map<int, ProcessEnd> ends_;
};

// One day's run on the calling thread: the argument list without the
// program's name, as transit-engine would get it.
int run_in_process(EngineContext& context, const std::vector<std::string>& argv) {
  std::vector<std::string> args(argv.begin() + 1, argv.end());
  transit_engine::EngineResult result = transit_engine::run_engine(args, context);
  // Its messages stand after the console text printed before them.
  if (!result.warnings.empty() || result.exit_code != 0) std::fflush(stdout);
  int code = transit_engine::deliver_result(result, stderr);
  std::fflush(stderr);
  return code;
}

// The files the engine reads (the chart, the settings, astrolog.as and the
// places they are looked for in), read once for all the runs of a sampled
// day: the runs of one day's clocks see them as they stood at its first run,
// and the next day reads them again.
class DayFiles {
 public:
  explicit DayFiles(transit_engine::FileReader read) : read_(std::move(read)) {}

  std::optional<std::string> read(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = texts_.find(path);
    if (found != texts_.end()) return found->second;
    return texts_[path] = read_(path);
  }
  void next_day() {
    std::lock_guard<std::mutex> lock(mutex_);
    texts_.clear();
  }

 private:
  transit_engine::FileReader read_;
  std::mutex mutex_;
  std::map<std::string, std::optional<std::string>> texts_;
};

// A context that reads the engine's files through `files`.
std::unique_ptr<EngineContext> day_context(DayFiles* files) {
  std::unique_ptr<EngineContext> disk =
      transit_engine::program_context(transit_engine::running_program_folder());
  transit_engine::SwitchFiles switch_files = disk->files().files();
  switch_files.read = [files](const std::string& path) { return files->read(path); };
  auto context = std::make_unique<EngineContext>(switch_files, disk->startup_folders());
  // A smart-mode table meets each day twice, in its pre-scan and its table
  // pass.
  context->keep_transit_moments();
  return context;
}

// The listings kept in memory (a ChartEngine's, and those of one run at a
// time), as the runs that make them: read and removed in memory at the paths
// the runs wrote them to, their text written only when read; every other
// path goes to the disk.
class ListingFileSystem : public common::FileSystem {
 public:
  explicit ListingFileSystem(common::FileSystem* fs) : fs_(*fs) {}

  void keep(const std::string& path, transit_engine::ComputedRun run) {
    paths_.insert(path);
    listings_[path] = std::move(run);
  }
  bool holds(const std::string& path) const { return paths_.count(path) != 0; }
  // The run of the listing at `path`; null where there is none.
  const transit_engine::ComputedRun* run_at(const std::string& path) const {
    auto found = listings_.find(path);
    return found == listings_.end() ? nullptr : &found->second;
  }
  // Leaves on the disk what the runs would have left there: the last
  // listing at each path, or none where the last run wrote none.
  void write_back(const transit_engine::ListingWriter& write) {
    for (const std::string& path : paths_) {
      auto found = listings_.find(path);
      if (found == listings_.end()) {
        fs_.remove_file(path);
      } else if (!write(path, transit_engine::format_run(found->second))) {
        std::fprintf(stderr, "transit-engine: -os: cannot write file %s\n", path.c_str());
      }
    }
  }

  bool read_file(const std::string& path, std::string* contents) override {
    if (!paths_.count(path)) return fs_.read_file(path, contents);
    auto found = listings_.find(path);
    if (found == listings_.end()) return false;
    *contents = transit_engine::format_run(found->second);
    return true;
  }
  bool can_read(const std::string& path) override {
    return paths_.count(path) ? listings_.count(path) != 0 : fs_.can_read(path);
  }
  bool is_special(const std::string& path) override {
    return !paths_.count(path) && fs_.is_special(path);
  }
  bool may_write(const std::string& path) override { return fs_.may_write(path); }
  void remove_file(const std::string& path) override {
    if (paths_.count(path)) {
      listings_.erase(path);
    } else {
      fs_.remove_file(path);
    }
  }
  std::unique_ptr<common::WritableFile> create_temp_beside(const std::string& target,
                                                           std::string* temp_path) override {
    return fs_.create_temp_beside(target, temp_path);
  }
  bool rename_file(const std::string& from, const std::string& to) override {
    return fs_.rename_file(from, to);
  }
  std::string_view text_line_end() const override { return fs_.text_line_end(); }

 private:
  common::FileSystem& fs_;
  std::set<std::string> paths_;
  std::map<std::string, transit_engine::ComputedRun> listings_;
};

// The transit lines of the listing kept at `path`, when `listings` keeps one.
bool kept_entries(const ListingFileSystem* listings, const std::string& path,
                  std::vector<ListingEntry>* entries) {
  const transit_engine::ComputedRun* run = listings ? listings->run_at(path) : nullptr;
  if (!run) return false;
  computed_listing_entries(*run, entries);
  return true;
}

// One run at a time: each day is computed as it is started. Asked for its
// listing files, it keeps the listings in memory: the first at each path
// is written to the disk as the program writes it (a path that cannot be
// written fails as it does with the program), the last is left there when
// the runner ends, and the table takes the transit lines of the others
// without their text.
//
// One engine takes the transits and the progressions by turns: the
// ephemeris then reads its files again for the progressed chart near the
// birth, but that costs less than handing the progressions to a thread of
// their own for every run.
class InlineRunner : public CommandRunner {
 public:
  InlineRunner() : files_(transit_engine::program_context("")->files().files().read) {}
  ~InlineRunner() override {
    if (listings_) listings_->write_back(transit_engine::write_listing_file);
  }

  bool start(const std::vector<std::string>& argv, int* job, std::string*) override {
    *job = ++last_job_;
    if (!context_) context_ = day_context(&files_);
    ends_.put(*job, ProcessEnd::exited(run(*context_, argv)));
    return true;
  }
  ProcessEnd wait(int job) override { return ends_.take(job); }
  common::FileSystem* listing_files(common::FileSystem* disk) override {
    if (!listings_) listings_ = std::make_unique<ListingFileSystem>(disk);
    return listings_.get();
  }
  bool take_listing_entries(const std::string& path,
                            std::vector<ListingEntry>* entries) override {
    return kept_entries(listings_.get(), path, entries);
  }
  void next_day() override { files_.next_day(); }

 private:
  int run(EngineContext& context, const std::vector<std::string>& argv) {
    std::vector<std::string> args(argv.begin() + 1, argv.end());
    transit_engine::ComputedRun computed;
    transit_engine::EngineResult result = transit_engine::compute_run(args, context, &computed);
    // The text is written where it goes now: to standard output, or the
    // first time a listing goes to its path.
    bool kept_only = listings_ && !result.output_path.empty() &&
                     listings_->holds(result.output_path);
    if (result.exit_code == 0 && !kept_only) result.listing = transit_engine::format_run(computed);
    // Its messages stand after the console text printed before them.
    if (!result.warnings.empty() || result.exit_code != 0) std::fflush(stdout);
    int code = transit_engine::deliver_result(
        result, stderr, [&](const std::string& path, const std::string& text) {
          if (!listings_) return transit_engine::write_listing_file(path, text);
          if (!kept_only && !transit_engine::write_listing_file(path, text)) return false;
          listings_->keep(path, std::move(computed));
          return true;
        });
    std::fflush(stderr);
    return code;
  }

  DayFiles files_;
  std::unique_ptr<EngineContext> context_;
  std::unique_ptr<ListingFileSystem> listings_;
  int last_job_ = 0;
  JobEnds ends_;
};

// Several runs at once: a fixed set of threads takes the days in the order
// they were started; wait() blocks until its day is done.
class ThreadRunner : public CommandRunner {
 public:
  explicit ThreadRunner(unsigned threads);
  ~ThreadRunner() override;

  bool start(const std::vector<std::string>& argv, int* job, std::string*) override;
  ProcessEnd wait(int job) override;

 private:
  struct Job {
    int id;
    std::vector<std::string> argv;
  };

  void work();

  std::mutex mutex_;
  std::condition_variable job_queued_;
  std::condition_variable job_done_;
  std::deque<Job> queue_;
  JobEnds ends_;
  int last_job_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

ThreadRunner::ThreadRunner(unsigned threads) {
  // Interrupts are for the main thread: the handler must not run on a
  // worker while the main thread holds them back around a critical step.
  // A new thread starts with its maker's signal mask, so the workers are
  // made while interrupts are held. (Windows runs its handler on a thread
  // of its own.)
  common::InterruptsHeld held;
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ThreadRunner::~ThreadRunner() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  job_queued_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

bool ThreadRunner::start(const std::vector<std::string>& argv, int* job, std::string*) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    *job = ++last_job_;
    queue_.push_back(Job{*job, argv});
  }
  job_queued_.notify_one();
  return true;
}

ProcessEnd ThreadRunner::wait(int job) {
  std::unique_lock<std::mutex> lock(mutex_);
  job_done_.wait(lock, [&] { return ends_.has(job); });
  return ends_.take(job);
}

void ThreadRunner::work() {
  // Made, used and destroyed on this thread, as the ephemeris requires.
  std::unique_ptr<EngineContext> context =
      transit_engine::program_context(transit_engine::running_program_folder());
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      job_queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    int exit_code = run_in_process(*context, job.argv);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ends_.put(job.id, ProcessEnd::exited(exit_code));
    }
    job_done_.notify_all();
  }
}

class ChartEngineImpl : public ChartEngine {
 public:
  explicit ChartEngineImpl(common::FileSystem* fs) : listings_(fs) {}

  common::FileSystem* file_system() override { return &listings_; }
  void next_chart() override { files_read_.clear(); }

  bool start(const std::vector<std::string>& argv, int* job, std::string*) override {
    if (!context_) context_ = make_context();
    std::vector<std::string> args(argv.begin() + 1, argv.end());
    transit_engine::ComputedRun computed;
    transit_engine::EngineResult result =
        transit_engine::compute_run(args, *context_, &computed);
    *job = ++last_job_;
    ends_.put(*job, deliver(std::move(result), std::move(computed)));
    return true;
  }
  ProcessEnd wait(int job) override { return ends_.take(job); }
  bool take_listing_entries(const std::string& path,
                            std::vector<ListingEntry>* entries) override {
    return kept_entries(&listings_, path, entries);
  }

 private:
  std::unique_ptr<EngineContext> make_context() {
    std::unique_ptr<EngineContext> disk =
        transit_engine::program_context(transit_engine::running_program_folder());
    transit_engine::SwitchFiles files = disk->files().files();
    transit_engine::FileReader read = files.read;
    files.read = [this, read](const std::string& path) {
      auto found = files_read_.find(path);
      if (found != files_read_.end()) return found->second;
      std::optional<std::string> text = read(path);
      files_read_[path] = text;
      return text;
    };
    auto context = std::make_unique<EngineContext>(files, disk->startup_folders());
    // Every chart of the batch meets the same transit moments.
    context->keep_transit_moments();
    return context;
  }

  // As the engine program delivers a run, the listing kept in memory. A
  // failure's messages go with the run's end, so that the chart's failure
  // names its cause; the messages of a run that worked are shown at once.
  ProcessEnd deliver(transit_engine::EngineResult result, transit_engine::ComputedRun computed) {
    std::string messages = transit_engine::result_messages(result);
    if (result.exit_code != 0) {
      ProcessEnd end = ProcessEnd::exited(result.exit_code);
      end.message = std::move(messages);
      return end;
    }
    if (!messages.empty()) {
      // Messages stand after the console text printed before them.
      std::fflush(stdout);
      std::fputs(messages.c_str(), stderr);
      std::fflush(stderr);
    }
    if (result.output_path.empty()) {
      std::string listing = transit_engine::format_run(computed);
      std::fwrite(listing.data(), 1, listing.size(), stdout);
    } else {
      listings_.keep(result.output_path, std::move(computed));
    }
    return ProcessEnd::exited(0);
  }

  ListingFileSystem listings_;
  std::map<std::string, std::optional<std::string>> files_read_;
  std::unique_ptr<EngineContext> context_;
  int last_job_ = 0;
  JobEnds ends_;
};

}  // namespace

std::unique_ptr<ChartEngine> make_chart_engine(common::FileSystem* fs) {
  return std::make_unique<ChartEngineImpl>(fs);
}

std::unique_ptr<CommandRunner> make_builtin_runner(unsigned threads) {
  if (threads <= 1) return std::make_unique<InlineRunner>();
  return std::make_unique<ThreadRunner>(threads);
}

}  // namespace vantelorix
