#include "builtin_runner.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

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

// One run at a time: each day is computed as it is started, on the thread
// that starts it.
class InlineRunner : public CommandRunner {
 public:
  bool start(const std::vector<std::string>& argv, int* job, std::string*) override {
    if (!context_)
      context_ = transit_engine::program_context(transit_engine::running_program_folder());
    *job = ++last_job_;
    ends_.put(*job, ProcessEnd::exited(run_in_process(*context_, argv)));
    return true;
  }
  ProcessEnd wait(int job) override { return ends_.take(job); }

 private:
  std::unique_ptr<EngineContext> context_;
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

// The listings of a ChartEngine: read and removed in memory at the paths
// the runs wrote them to; every other path goes to the disk.
class ListingFileSystem : public common::FileSystem {
 public:
  explicit ListingFileSystem(common::FileSystem* fs) : fs_(*fs) {}

  void keep(const std::string& path, std::string listing) {
    paths_.insert(path);
    listings_[path] = std::move(listing);
  }

  bool read_file(const std::string& path, std::string* contents) override {
    if (!paths_.count(path)) return fs_.read_file(path, contents);
    auto found = listings_.find(path);
    if (found == listings_.end()) return false;
    *contents = found->second;
    return true;
  }
  bool can_read(const std::string& path) override {
    return paths_.count(path) ? listings_.count(path) != 0 : fs_.can_read(path);
  }
  bool is_special(const std::string& path) override {
    return !paths_.count(path) && fs_.is_special(path);
  }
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
  std::map<std::string, std::string> listings_;
};

class ChartEngineImpl : public ChartEngine {
 public:
  explicit ChartEngineImpl(common::FileSystem* fs) : listings_(fs) {}

  common::FileSystem* file_system() override { return &listings_; }
  void next_chart() override { files_read_.clear(); }

  bool start(const std::vector<std::string>& argv, int* job, std::string*) override {
    if (!context_) context_ = make_context();
    std::vector<std::string> args(argv.begin() + 1, argv.end());
    transit_engine::EngineResult result = transit_engine::run_engine(args, *context_);
    *job = ++last_job_;
    ends_.put(*job, deliver(std::move(result)));
    return true;
  }
  ProcessEnd wait(int job) override { return ends_.take(job); }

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
  ProcessEnd deliver(transit_engine::EngineResult result) {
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
      std::fwrite(result.listing.data(), 1, result.listing.size(), stdout);
    } else {
      listings_.keep(result.output_path, std::move(result.listing));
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
