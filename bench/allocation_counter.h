#pragma once
// Counts the calls of the global operator new in this program, so that a
// benchmark can show that the code it times allocates nothing.
#include <cstdint>

namespace tessavar::bench {

// The number of allocations since the program started.
int64_t Allocations();

}  // namespace tessavar::bench
