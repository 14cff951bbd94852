#pragma once
// Tasks run at the same time, each on a thread of its own and the first on
// the caller's; where no thread can be had (the page has none), the rest
// run after it on the caller's.
#include <cstddef>
#include <functional>

namespace tessavar::catalogue_file {

// task(0), ..., task(count - 1), returned from once every one has ended;
// the exception of a task (the first by number) is thrown again then.
void RunAtOnce(size_t count, const std::function<void(size_t)>& task);

}  // namespace tessavar::catalogue_file
