#include "interrupt.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <time.h>
#include <unistd.h>

namespace common {

namespace {

constexpr int kMaxChildren = 256;
std::atomic<pid_t> g_children[kMaxChildren];

// The slots of tables written on several threads. A slot is taken, its
// path written, then armed; the handler removes the armed ones. The
// storage is fixed, so the handler never reads memory being freed.
constexpr int kCleanupSlots = 128;
constexpr size_t kMaxCleanupPath = 4096;
enum SlotState { kFree, kTaken, kArmed };
std::atomic<int> g_slot_state[kCleanupSlots];
char g_slot_path[kCleanupSlots][kMaxCleanupPath];
char g_cleanup_folder[kMaxCleanupPath];
std::atomic<bool> g_has_cleanup_folder{false};
char g_message[kMaxCleanupPath];
std::atomic<size_t> g_message_size{0};
// Threads between making a temporary file and claiming its slot, and
// whether the handler has begun: from then on no thread makes another.
std::atomic<int> g_registering{0};
std::atomic<bool> g_stopping{false};

extern "C" void on_interrupt(int sig) {
  // The other threads go on while this one handles the signal: a file
  // being registered is waited for, a second at most, and none is begun.
  g_stopping.store(true);
  for (int wait = 0; wait < 1000 && g_registering.load() > 0; ++wait) {
    struct timespec millisecond = {0, 1000000};
    nanosleep(&millisecond, nullptr);
  }
  // A thread still computing may write its listing again after it was
  // removed; the folder is tried a few times.
  for (int attempt = 0; attempt < 5; ++attempt) {
    for (int slot = 0; slot < kCleanupSlots; ++slot) {
      if (g_slot_state[slot].load() == kArmed) unlink(g_slot_path[slot]);
    }
    if (!g_has_cleanup_folder.load() || rmdir(g_cleanup_folder) == 0 || errno == ENOENT) break;
    struct timespec millisecond = {0, 1000000};
    nanosleep(&millisecond, nullptr);
  }
  for (auto& child : g_children) {
    pid_t pid = child.load();
    if (pid > 0) kill(pid, SIGTERM);
  }
  size_t size = g_message_size.load();
  if (size > 0 && write(STDERR_FILENO, g_message, size) < 0) {
    // Nothing more can be done for the message in a signal handler.
  }
  _exit(128 + sig);
}

}  // namespace

sigset_t interrupt_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kInterruptSignals) sigaddset(&set, sig);
  return set;
}

void set_interrupt_message(const std::string& text) {
  // The handler never sees half a message: none while it is written.
  g_message_size.store(0);
  size_t size = std::min(text.size(), kMaxCleanupPath);
  memcpy(g_message, text.data(), size);
  g_message_size.store(size);
}

void install_interrupt_handlers() {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = on_interrupt;
  action.sa_mask = interrupt_signal_set();
  for (int sig : kInterruptSignals) sigaction(sig, &action, nullptr);
}

InterruptsHeld::InterruptsHeld() {
  sigset_t block = interrupt_signal_set();
  sigprocmask(SIG_BLOCK, &block, &old_mask_);
}

InterruptsHeld::~InterruptsHeld() { sigprocmask(SIG_SETMASK, &old_mask_, nullptr); }

int claim_interrupt_cleanup_slot(const std::string& path) {
  if (path.empty() || path.size() >= kMaxCleanupPath) return -1;
  for (int slot = 0; slot < kCleanupSlots; ++slot) {
    int free_state = kFree;
    if (!g_slot_state[slot].compare_exchange_strong(free_state, kTaken)) continue;
    memcpy(g_slot_path[slot], path.c_str(), path.size() + 1);
    g_slot_state[slot].store(kArmed);
    return slot;
  }
  return -1;
}

void release_interrupt_cleanup_slot(int slot) {
  if (slot >= 0 && slot < kCleanupSlots) g_slot_state[slot].store(kFree);
}

void set_interrupt_cleanup_folder(const std::string& path) {
  g_has_cleanup_folder.store(false);
  if (path.empty() || path.size() >= kMaxCleanupPath) return;
  memcpy(g_cleanup_folder, path.c_str(), path.size() + 1);
  g_has_cleanup_folder.store(true);
}

CleanupRegistration::CleanupRegistration() {
  ++g_registering;
  if (!g_stopping.load()) return;
  // The process is ending: this thread waits for it to end.
  --g_registering;
  for (;;) pause();
}

CleanupRegistration::~CleanupRegistration() { --g_registering; }

void track_child(pid_t pid) {
  for (auto& child : g_children) {
    pid_t empty = 0;
    if (child.compare_exchange_strong(empty, pid)) return;
  }
}

void untrack_child(pid_t pid) {
  for (auto& child : g_children) {
    pid_t expected = pid;
    if (child.compare_exchange_strong(expected, 0)) return;
  }
}

}  // namespace common
