/*
 * Checks the text that puts a terminal back in order, and the signal and exit handling that writes
 * it. The string functions are compared directly. The handlers are installed and armed in a child
 * process, which then raises a signal or exits, while the parent judges its exit status and its
 * stderr.
 */
#include "platform/terminal_restore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/terminal_signals.h"

namespace tessavar::platform {
namespace {

TEST(TerminalRestore, PaddingDelaysAreLeftOut) {
  const std::pair<const char*, const char*> cases[] = {
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"$<5*/>\x1b[?1049l", "\x1b[?1049l"},
      {"\x1b[H$<1.5>\x1b[J", "\x1b[H\x1b[J"},
      {"a$<x>b", "a$<x>b"},  // not a delay
      {"a$<>b", "a$<>b"},
      {"a$<2", "a$<2"},
      {"cost $5", "cost $5"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(WithoutPadding(in), out) << in;
}

TEST(TerminalRestore, CapabilitiesGoInOrderAndAbsentOnesAreSkipped) {
  EXPECT_EQ(RestoreString("\x1b(B\x1b[m", "\x1b[?12l\x1b[?25h", "\x1b[?1l\x1b>", "\x1b[?1049l"),
            "\x1b(B\x1b[m\x1b[?12l\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l");
  // Padding is removed while the string is put together, and empty capabilities add nothing.
  EXPECT_EQ(RestoreString("\x1b[m\x0f$<2>", "", "\x1b[?1l\x1b>", ""), "\x1b[m\x0f\x1b[?1l\x1b>");
}

// The handlers live for the whole process, so each case runs in a child.
using TerminalSignalsDeathTest = ::testing::Test;

termios NoModes() {
  return termios{};
}

TEST(TerminalSignalsDeathTest, EndSignalsAreNotedForTheKeyWait) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EXIT(
        {
          InstallTerminalSignals();
          if (PendingEndSignal() != 0) std::_Exit(99);
          raise(signal);
          std::_Exit(PendingEndSignal());
        },
        ::testing::ExitedWithCode(signal), "")
        << signal;
  }
  // The status is 128 plus the signal number, as shells report it: SIGINT is 2 and gives 130.
  EXPECT_EQ(ExitStatusOfSignal(SIGINT), 130);
  EXPECT_EQ(ExitStatusOfSignal(SIGTERM), 143);
  EXPECT_EQ(ExitStatusOfSignal(SIGHUP), 129);
}

TEST(TerminalSignalsDeathTest, ACrashWritesTheRestoreStringThenDiesOfItsSignal) {
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    EXPECT_EXIT(
        {
          InstallTerminalSignals();
          ArmTerminalRestore("<terminal restored>", STDERR_FILENO, STDERR_FILENO, NoModes());
          raise(signal);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "<terminal restored>")
        << signal;
  }
}

TEST(TerminalSignalsDeathTest, AnExitWhileArmedRestoresAndADisarmedOneDoesNot) {
  EXPECT_EXIT(
      {
        InstallTerminalSignals();
        ArmTerminalRestore("<restored at exit>", STDERR_FILENO, STDERR_FILENO, NoModes());
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "<restored at exit>");
  EXPECT_EXIT(
      {
        InstallTerminalSignals();
        ArmTerminalRestore("<restored at exit>", STDERR_FILENO, STDERR_FILENO, NoModes());
        DisarmTerminalRestore();
        write(STDERR_FILENO, "[clean]", 7);
        std::exit(4);
      },
      ::testing::ExitedWithCode(4), "^\\[clean\\]$");
}

}  // namespace
}  // namespace tessavar::platform
