/*
 * Gives each index but 0 a thread of its own, runs on the caller's thread whatever got none, and
 * rethrows the lowest-numbered failure only after all have joined.
 */
#include "catalogue_file/tasks_at_once.h"

#include <exception>
#include <system_error>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

namespace tessavar::catalogue_file {

void RunAtOnce(size_t count, const std::function<void(size_t)>& task) {
  std::vector<std::exception_ptr> failures(count);
  // An exception that left a thread's function would end the program, so it is kept in the task's
  // own slot.
  auto run = [&](size_t i) {
    try {
      task(i);
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  // Only the calling thread touches these flags, since neighbouring bits of a vector<bool> cannot
  // be written from two threads.
  std::vector<bool> started(count, false);
  {
#if !defined(__EMSCRIPTEN__)
    std::vector<std::jthread> threads;
    threads.reserve(count);  // no reallocation once threads run
    for (size_t i = 1; i < count; ++i) {
      try {
        threads.emplace_back(run, i);
        started[i] = true;
      } catch (const std::system_error&) {
      }
    }
#endif
    for (size_t i = 0; i < count; ++i)
      if (!started[i]) run(i);
  }  // every thread joined
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tessavar::catalogue_file
