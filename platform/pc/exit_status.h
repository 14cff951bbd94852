#pragma once
// The exit statuses of every way the program runs: the full screen, the
// finder and the database tool. Scripts and the manual pages rely on the
// numbers; an end by a signal is 128 + its number (ExitStatusOfSignal).
namespace tessavar::platform {

enum class ExitStatus : int {
  Success = 0,  // done: a device passes, every name found, the files written
  Failure = 1,  // no device passes, a name not found, bad input, a failed write
  Usage = 2,    // wrong usage, or nothing to work on (no database, no terminal)
};

constexpr int ExitCode(ExitStatus status) {
  return static_cast<int>(status);
}

}  // namespace tessavar::platform
