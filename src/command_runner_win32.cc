#include "command_runner.h"

#include <windows.h>

#include "interrupt.h"
#include "utf16.h"
#include "windows_command_line.h"

namespace vantelorix {

namespace {

std::string system_message(DWORD code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? common::narrow(std::wstring_view(text, length))
                                   : "error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

// The run shares this program's console and standard handles, as a child
// on Linux does.
STARTUPINFOW standard_handles() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
      SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  return startup;
}

// A job of its own for each run, closed once the run has been waited for:
// it ends the run and whatever the run started, and nothing of a finished
// run stays behind in it.
HANDLE create_job() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  // Should this process end without its handler (ended from the task
  // manager, say), closing its last handle to the job ends the run too.
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

}  // namespace

ProcessRunner::~ProcessRunner() = default;

bool ProcessRunner::start(const std::vector<std::string>& argv, int* job, std::string* error) {
  if (argv.empty()) {
    *error = "empty command line";
    return false;
  }
  // The program is named on its own as well, so that Windows starts exactly
  // that file: no search along PATH, no ".exe" added.
  std::wstring program = common::widen(argv[0]);
  std::wstring command_line = common::widen(vantelorix::windows_command_line(argv));
  STARTUPINFOW startup = standard_handles();
  PROCESS_INFORMATION process{};
  // Interrupted before the run has joined the job, it would be left behind,
  // suspended for ever.
  InterruptsHeld held;
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
    *error = system_message(GetLastError());
    return false;
  }
  HANDLE run_job = create_job();
  if (run_job != nullptr && AssignProcessToJobObject(run_job, process.hProcess)) {
    track_child(run_job);
  } else if (run_job != nullptr) {
    CloseHandle(run_job);
    run_job = nullptr;
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  *job = static_cast<int>(process.dwProcessId);
  processes_[*job] = Run{process.hProcess, run_job};
  return true;
}

// Windows has no signals: a program that crashes ends with an exception
// code as its exit code (0xC0000005 and the like).
ProcessEnd ProcessRunner::wait(int job) {
  auto found = processes_.find(job);
  if (found == processes_.end()) return ProcessEnd{};
  ProcessEnd end;
  DWORD code = 0;
  if (WaitForSingleObject(found->second.process, INFINITE) == WAIT_OBJECT_0 &&
      GetExitCodeProcess(found->second.process, &code)) {
    end = ProcessEnd::exited(static_cast<int>(code));
  }
  CloseHandle(found->second.process);
  if (found->second.job != nullptr) {
    untrack_child(found->second.job);
    CloseHandle(found->second.job);
  }
  processes_.erase(found);
  return end;
}

}  // namespace vantelorix
