/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * add one to a shared atomic counter at each allocation. Frees are not counted, so the figure only
 * grows, and a benchmark has to compare the readings before and after the code it times.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, which would read as out of memory, so one byte is asked
  // for.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  auto align = static_cast<std::size_t>(alignment);
  // Rounds up to a multiple of the alignment, as aligned_alloc requires: 40 bytes at alignment 32
  // become 64.
  size = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, size == 0 ? align : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// The array and nothrow forms of the library call these.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace tessavar::bench {

int64_t Allocations() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace tessavar::bench
