#include "interrupt.h"

#include <mutex>

#include <windows.h>

#include "utf16.h"

namespace common {

namespace {

// Windows runs the console event handler on a thread of its own while the
// run goes on; holding interrupts back means keeping the handler waiting
// on this lock. Set up before the handler can run.
std::recursive_mutex g_hold;
constexpr int kMaxChildren = 256;
HANDLE g_children[kMaxChildren] = {};
// The temporary tables of tables written at once on several threads.
constexpr int kCleanupSlots = 128;
std::wstring g_slot_paths[kCleanupSlots];
std::wstring g_cleanup_folder;
std::string g_message;

constexpr DWORD kInterruptCode = 128 + 2;  // SIGINT on Linux
constexpr DWORD kTerminateCode = 128 + 15;  // SIGTERM on Linux

BOOL WINAPI on_console_event(DWORD event) {
  DWORD code = (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ? kInterruptCode
                                                                    : kTerminateCode;
  // Never released: the process ends here.
  g_hold.lock();
  // The table is open with FILE_SHARE_DELETE, so it goes even while open.
  for (const std::wstring& path : g_slot_paths) {
    if (!path.empty()) DeleteFileW(path.c_str());
  }
  if (!g_cleanup_folder.empty()) RemoveDirectoryW(g_cleanup_folder.c_str());
  if (!g_message.empty()) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), g_message.data(),
              static_cast<DWORD>(g_message.size()), &written, nullptr);
  }
  for (HANDLE job : g_children) {
    if (job != nullptr) TerminateJobObject(job, code);
  }
  // As _exit() on Linux: no clean-up that could wait for a lock the
  // interrupted thread holds (that of standard output, say).
  TerminateProcess(GetCurrentProcess(), code);
  return TRUE;
}

}  // namespace

void install_interrupt_handlers() { SetConsoleCtrlHandler(on_console_event, TRUE); }

InterruptsHeld::InterruptsHeld() { g_hold.lock(); }

InterruptsHeld::~InterruptsHeld() { g_hold.unlock(); }

int claim_interrupt_cleanup_slot(const std::string& path) {
  if (path.empty()) return -1;
  InterruptsHeld held;
  for (int slot = 0; slot < kCleanupSlots; ++slot) {
    if (!g_slot_paths[slot].empty()) continue;
    g_slot_paths[slot] = widen(path);
    return slot;
  }
  return -1;
}

void release_interrupt_cleanup_slot(int slot) {
  InterruptsHeld held;
  if (slot >= 0 && slot < kCleanupSlots) g_slot_paths[slot].clear();
}

void set_interrupt_message(const std::string& text) {
  InterruptsHeld held;
  g_message = text;
}

void set_interrupt_cleanup_folder(const std::string& path) {
  InterruptsHeld held;
  g_cleanup_folder = widen(path);
}

// The handler waits on the same lock, whatever thread holds it.
CleanupRegistration::CleanupRegistration() { g_hold.lock(); }

CleanupRegistration::~CleanupRegistration() { g_hold.unlock(); }

void track_child(ChildHandle child) {
  InterruptsHeld held;
  for (HANDLE& slot : g_children) {
    if (slot == nullptr) {
      slot = child;
      return;
    }
  }
}

void untrack_child(ChildHandle child) {
  InterruptsHeld held;
  for (HANDLE& slot : g_children) {
    if (slot == child) {
      slot = nullptr;
      return;
    }
  }
}

}  // namespace common
