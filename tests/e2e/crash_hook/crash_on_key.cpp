// A library preloaded into the program by the end-to-end tests to make it
// crash from the inside while its full screen is up: it stands between the
// program and ncurses' wget_wch and, when the key read is one of three
// control keys the program has no use for, fails as a program can.
//   Ctrl-\  abort()
//   Ctrl-]  a write through an invalid pointer (SIGSEGV)
//   Ctrl-^  an exception that nobody catches (std::terminate)
#include <dlfcn.h>
#include <wchar.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

struct _win_st;

namespace {

using ReadWideKey = int (*)(_win_st*, wint_t*);

constexpr int kOk = 0;  // ncurses' OK
constexpr wint_t kAbortKey = 0x1C;
constexpr wint_t kSegfaultKey = 0x1D;
constexpr wint_t kThrowKey = 0x1E;

}  // namespace

extern "C" int wget_wch(_win_st* window, wint_t* character) {
  static auto real = reinterpret_cast<ReadWideKey>(dlsym(RTLD_NEXT, "wget_wch"));
  if (real == nullptr) std::abort();
  int result = real(window, character);
  if (result == kOk && character != nullptr) {
    if (*character == kAbortKey) std::abort();
    if (*character == kSegfaultKey) {
      // The address is hidden from the optimiser, which would refuse the
      // plainly bad write at compile time.
      std::uintptr_t address = 16;
      asm volatile("" : "+r"(address));
      *reinterpret_cast<volatile int*>(address) = 1;
    }
    if (*character == kThrowKey) throw std::runtime_error("a fault nobody handles");
  }
  return result;
}
