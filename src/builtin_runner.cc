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

// Whether a run places its moving chart near the birth (a secondary
// progression, or solar arc houses) rather than at the day; a solar arc
// moves the natal places and places nothing.
bool secondary_progression(const std::vector<std::string>& argv) {
  bool progressed = false;
  for (const std::string& arg : argv) {
    if (arg == "_p0") return false;
    if (arg == "-Tp" || arg == "-Ttp") progressed = true;
  }
  return progressed;
}

// The listings kept in memory (a ChartEngine's, and those of builtin's
// runs), as the runs that make them: read and removed in memory at the
// paths the runs wrote them to, their text written only when read; every
// other path goes to the disk. Runs on several threads keep theirs at once,
// each at the path of its own slot.
class ListingFileSystem : public common::FileSystem {
 public:
  explicit ListingFileSystem(common::FileSystem* fs) : fs_(*fs) {}

  void keep(const std::string& path, transit_engine::ComputedRun run) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.insert(path);
    listings_[path] = std::move(run);
  }
  bool holds(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_.count(path) != 0;
  }
  // The transit lines of the listing kept at `path`; false where there is
  // none.
  bool entries_at(const std::string& path, std::vector<ListingEntry>* entries) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = listings_.find(path);
    if (found == listings_.end()) return false;
    computed_listing_entries(found->second, entries);
    return true;
  }
  // Leaves on the disk what the runs would have left there: the last
  // listing at each path, or none where the last run wrote none.
  void write_back(const transit_engine::ListingWriter& write) {
    std::lock_guard<std::mutex> lock(mutex_);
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
    std::unique_lock<std::mutex> lock(mutex_);
    if (!paths_.count(path)) {
      lock.unlock();
      return fs_.read_file(path, contents);
    }
    auto found = listings_.find(path);
    if (found == listings_.end()) return false;
    *contents = transit_engine::format_run(found->second);
    return true;
  }
  bool can_read(const std::string& path) override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (paths_.count(path)) return listings_.count(path) != 0;
    lock.unlock();
    return fs_.can_read(path);
  }
  bool is_special(const std::string& path) override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (paths_.count(path)) return false;
    lock.unlock();
    return fs_.is_special(path);
  }
  bool may_write(const std::string& path) override { return fs_.may_write(path); }
  void remove_file(const std::string& path) override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (paths_.count(path)) {
      listings_.erase(path);
      return;
    }
    lock.unlock();
    fs_.remove_file(path);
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
  mutable std::mutex mutex_;
  std::set<std::string> paths_;
  std::map<std::string, transit_engine::ComputedRun> listings_;
};

// One run of builtin on the calling thread, delivered as the engine program
// delivers it: its messages, then its listing to standard output or to its
// path. With `listings` the listing is kept there: the text is written only
// the first time a listing goes to its path (so that a path that cannot be
// written fails as with the program).
int run_keeping(EngineContext& context, const std::vector<std::string>& argv,
                ListingFileSystem* listings) {
  std::vector<std::string> args(argv.begin() + 1, argv.end());
  transit_engine::ComputedRun computed;
  transit_engine::EngineResult result = transit_engine::compute_run(args, context, &computed);
  bool kept_only = listings && !result.output_path.empty() && listings->holds(result.output_path);
  if (result.exit_code == 0 && !kept_only) result.listing = transit_engine::format_run(computed);
  // Its messages stand after the console text printed before them.
  if (!result.warnings.empty() || result.exit_code != 0) std::fflush(stdout);
  int code = transit_engine::deliver_result(
      result, stderr, [&](const std::string& path, const std::string& text) {
        if (!listings) return transit_engine::write_listing_file(path, text);
        if (!kept_only && !transit_engine::write_listing_file(path, text)) return false;
        listings->keep(path, std::move(computed));
        return true;
      });
  std::fflush(stderr);
  return code;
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
    ends_.put(*job, ProcessEnd::exited(run_keeping(*context_, argv, listings_.get())));
    return true;
  }
  ProcessEnd wait(int job) override { return ends_.take(job); }
  common::FileSystem* listing_files(common::FileSystem* disk) override {
    if (!listings_) listings_ = std::make_unique<ListingFileSystem>(disk);
    return listings_.get();
  }
  bool take_listing_entries(const std::string& path,
                            std::vector<ListingEntry>* entries) override {
    return listings_ && listings_->entries_at(path, entries);
  }
  void next_day() override { files_.next_day(); }

 private:
  DayFiles files_;
  std::unique_ptr<EngineContext> context_;
  std::unique_ptr<ListingFileSystem> listings_;
  int last_job_ = 0;
  JobEnds ends_;
};

// Several runs at once: a fixed set of threads takes the days in the order
// they were started; wait() blocks until its day is done. Asked for its
// listing files, it keeps the listings in memory as one run at a time does,
// each slot's at its own path.
//
// Once a secondary progression has been started, the first thread takes the
// progressions and nothing else, and the others take the rest: a thread that
// placed charts near the birth and at the day by turns would make its
// ephemeris read its files again for nearly every run, and one thread sees
// the progressed days one after the other, as the engine's placing ahead
// wants them.
class ThreadRunner : public CommandRunner {
 public:
  explicit ThreadRunner(unsigned threads);
  ~ThreadRunner() override;

  bool start(const std::vector<std::string>& argv, int* job, std::string*) override;
  ProcessEnd wait(int job) override;
  common::FileSystem* listing_files(common::FileSystem* disk) override;
  bool take_listing_entries(const std::string& path,
                            std::vector<ListingEntry>* entries) override {
    return listings_ && listings_->entries_at(path, entries);
  }

 private:
  struct Job {
    int id;
    std::vector<std::string> argv;
  };

  void work(unsigned thread);
  bool has_job(unsigned thread) const;

  std::mutex mutex_;
  std::condition_variable job_queued_;
  std::condition_variable job_done_;
  std::deque<Job> queue_;
  std::deque<Job> progressions_;
  bool has_progressions_ = false;
  JobEnds ends_;
  int last_job_ = 0;
  bool stopping_ = false;
  // Set before the first run starts, read by the threads after.
  std::unique_ptr<ListingFileSystem> listings_;
  std::vector<std::thread> threads_;
};

ThreadRunner::ThreadRunner(unsigned threads) {
  // Interrupts are for the main thread: the handler must not run on a
  // worker while the main thread holds them back around a critical step.
  // A new thread starts with its maker's signal mask, so the workers are
  // made while interrupts are held. (Windows runs its handler on a thread
  // of its own.)
  common::InterruptsHeld held;
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this, i] { work(i); });
}

ThreadRunner::~ThreadRunner() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  job_queued_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  if (listings_) listings_->write_back(transit_engine::write_listing_file);
}

common::FileSystem* ThreadRunner::listing_files(common::FileSystem* disk) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!listings_) listings_ = std::make_unique<ListingFileSystem>(disk);
  return listings_.get();
}

bool ThreadRunner::start(const std::vector<std::string>& argv, int* job, std::string*) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    *job = ++last_job_;
    if (threads_.size() > 1 && secondary_progression(argv)) {
      has_progressions_ = true;
      progressions_.push_back(Job{*job, argv});
    } else {
      queue_.push_back(Job{*job, argv});
    }
  }
  job_queued_.notify_all();
  return true;
}

// Whether `thread` has a job to take: the first thread the progressions
// once there are any, every other thread the rest.
bool ThreadRunner::has_job(unsigned thread) const {
  if (thread == 0 && has_progressions_) return !progressions_.empty();
  return !queue_.empty();
}

ProcessEnd ThreadRunner::wait(int job) {
  std::unique_lock<std::mutex> lock(mutex_);
  job_done_.wait(lock, [&] { return ends_.has(job); });
  return ends_.take(job);
}

void ThreadRunner::work(unsigned thread) {
  // Made, used and destroyed on this thread, as the ephemeris requires.
  std::unique_ptr<EngineContext> context =
      transit_engine::program_context(transit_engine::running_program_folder());
  // A smart-mode table meets each day twice.
  context->keep_transit_moments();
  for (;;) {
    Job job;
    ListingFileSystem* listings;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      job_queued_.wait(lock, [&] { return stopping_ || has_job(thread); });
      if (!has_job(thread)) return;
      std::deque<Job>& jobs = thread == 0 && has_progressions_ ? progressions_ : queue_;
      job = std::move(jobs.front());
      jobs.pop_front();
      listings = listings_.get();
    }
    int exit_code = run_keeping(*context, job.argv, listings);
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
    return listings_.entries_at(path, entries);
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
