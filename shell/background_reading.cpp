#include "shell/background_reading.h"

#include <system_error>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <signal.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessavar::shell {
namespace {

#if !defined(__EMSCRIPTEN__)
// The signals that come from outside (Ctrl-C, SIGTERM, a resize, a stop)
// held back on the thread it starts, so that they reach the program's own
// thread, whose key wait and pause look for them. The faults that a thread
// raises itself stay its own.
std::thread StartWithoutOutsideSignals(std::function<void()> run) {
  sigset_t outside, before;
  sigfillset(&outside);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT})
    sigdelset(&outside, fault);
  pthread_sigmask(SIG_BLOCK, &outside, &before);
  struct Restore {
    sigset_t* mask;
    ~Restore() { pthread_sigmask(SIG_SETMASK, mask, nullptr); }
  } restore{&before};
  return std::thread(std::move(run));
}
#endif

}  // namespace

BackgroundReading::BackgroundReading(Read read) : read_(std::move(read)) {
#if !defined(__EMSCRIPTEN__)
  try {
    thread_ = StartWithoutOutsideSignals([this] { Run(true); });
  } catch (const std::system_error&) {
    // Read at the join.
  }
#endif
}

BackgroundReading::~BackgroundReading() {
  if (thread_.joinable()) thread_.join();
}

void BackgroundReading::Run(bool onItsOwnThread) noexcept {
  try {
    loaded_ = read_(db_, error_);
  } catch (...) {
    failure_ = std::current_exception();
  }
  read_ = nullptr;  // what the reading held goes with the thread's work
#if defined(__GLIBC__)
  // What the reading freed lies in its thread's own malloc pool, where the
  // program's thread would never use it again: given back, so that what the
  // program allocates next does not come on top of it.
  if (onItsOwnThread) malloc_trim(0);
#else
  (void)onItsOwnThread;
#endif
}

bool BackgroundReading::Join(database::Database& db, std::string& error) {
  if (thread_.joinable())
    thread_.join();
  else if (read_)
    Run(false);
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  if (!loaded_) {
    error = error_;
    return false;
  }
  db = std::move(db_);
  loaded_ = false;
  return true;
}

}  // namespace tessavar::shell
