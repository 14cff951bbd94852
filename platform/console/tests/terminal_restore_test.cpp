/*
 * Checks that the terminal is put back however the process leaves it: by a signal, a stop or an
 * ordinary exit. Two tests cover the building of the restore string; the rest install the signal
 * handlers in a child process, arm a marker text as the restore string and look for it in the
 * child's output. Death tests serve where the child ends by itself, while StartChild and the wait
 * helpers serve where the parent must stop and continue it. In the children,
 * InstallTerminalSignals comes before ArmTerminalRestore, and the signal is raised after both.
 */
#include "platform/console/terminal_restore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/console/terminal_signals.h"

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
// Without the valgrind header the checks below compile to a constant false and no case is skipped.
#define RUNNING_ON_VALGRIND 0
#endif

namespace tessavar::platform {
namespace {

// A delay is $<, a number that may have a decimal part, optional * and / marks, and >. Text that
// does not fit that form stays as it is, including an unclosed "$<2".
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
  EXPECT_EQ(RestoreString("\x1b[m\x0f$<2>", "", "\x1b[?1l\x1b>", ""), "\x1b[m\x0f\x1b[?1l\x1b>");
}

// The handlers live for the whole process, so each case runs in a child.
using TerminalSignalsDeathTest = ::testing::Test;

// Both descriptors armed with it are a pipe or the death test's captured stderr, which have no
// terminal modes to put back.
termios NoModes() {
  return termios{};
}

TEST(TerminalSignalsDeathTest, EndSignalsAreNotedForTheKeyWait) {
  // The exit status carries the noted signal back to the parent. 99 marks a signal pending before
  // one was raised, and without a handler raise would kill the child, which ExitedWithCode
  // rejects.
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
  // The shell convention of 128 plus the signal number: SIGINT is 2, hence 130.
  EXPECT_EQ(ExitStatusOfSignal(SIGINT), 130);
  EXPECT_EQ(ExitStatusOfSignal(SIGTERM), 143);
  EXPECT_EQ(ExitStatusOfSignal(SIGHUP), 129);
}

// The crashes and every other signal that ends the process by default: each
// writes the restore string, then the process dies of its own signal.
TEST(TerminalSignalsDeathTest, EverySignalThatEndsTheProcessRestoresFirst) {
  const int signals[] = {SIGSEGV,   SIGABRT,  SIGBUS,       SIGFPE,  SIGILL,  SIGQUIT,
                         SIGPIPE,   SIGUSR1,  SIGUSR2,      SIGALRM, SIGXCPU, SIGXFSZ,
                         SIGVTALRM, SIGPROF,  SIGTRAP,      SIGSYS,  SIGIO,   SIGPWR,
                         SIGSTKFLT, SIGRTMIN, SIGRTMIN + 3, SIGRTMAX};
  for (int signal : signals) {
    // valgrind keeps these for itself.
    if (RUNNING_ON_VALGRIND && (signal == SIGSTKFLT || signal == SIGRTMAX)) continue;
    // The core limit of zero keeps the crash signals from leaving dumps behind. The final _Exit(0)
    // is reached if the signal fails to kill the child, and then KilledBySignal fails.
    EXPECT_EXIT(
        {
          rlimit noCore{};
          setrlimit(RLIMIT_CORE, &noCore);
          InstallTerminalSignals();
          ArmTerminalRestore("<terminal restored>", STDERR_FILENO, STDERR_FILENO, NoModes());
          raise(signal);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "<terminal restored>")
        << signal;
  }
}

TEST(TerminalSignalsDeathTest, ASignalIgnoredAtTheStartStaysIgnored) {
  for (int signal : {SIGUSR1, SIGPIPE, SIGQUIT, SIGTSTP}) {
    // The signal must be ignored before the handlers are installed, as it would be when inherited
    // from a parent. The anchored pattern demands that "[went on]" is the whole output, so a
    // restore string written on the way fails the case.
    EXPECT_EXIT(
        {
          std::signal(signal, SIG_IGN);
          InstallTerminalSignals();
          ArmTerminalRestore("<terminal restored>", STDERR_FILENO, STDERR_FILENO, NoModes());
          raise(signal);
          DisarmTerminalRestore();
          write(STDERR_FILENO, "[went on]", 9);
          std::_Exit(5);
        },
        ::testing::ExitedWithCode(5), "^\\[went on\\]$")
        << signal;
  }
}

// A child in a process group of its own, so that a stop really stops it
// (the test's own group may be one that cannot be stopped); what it writes
// comes back through a pipe. body returns the child's exit status.
struct Child {
  // Stays -1 when the pipe or the fork fails, which the callers catch by asserting a pid above 0.
  pid_t pid = -1;
  int output = -1;
};

template <typename Body>
Child StartChild(Body body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    setpgid(0, 0);
    alarm(20);  // never left behind
    // _Exit skips the exit handlers, so a restore that is still armed adds no extra text to the
    // pipe.
    std::_Exit(body(pipeFds[1]));
  }
  // While the parent held this end open, ReadAll would never see the end of the output.
  close(pipeFds[1]);
  return {pid, pipeFds[0]};
}

// Reads until the writers have closed their ends, then closes fd itself, so the caller must not
// use it again.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  return text;
}

// WUNTRACED makes waitpid report a stop as well as an end. A failed ASSERT leaves just this
// helper, so callers check HasFatalFailure afterwards.
void WaitUntilStopped(pid_t pid) {
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
}

void ExpectExitStatus(pid_t pid, int expected) {
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), expected);
}

// The exit status tells which step went wrong: 90 for a continue reported too early, 91 for one
// not reported exactly once, 92 for a missing second one, and 7 for success.
TEST(TerminalSignals, AStopRestoresTheTerminalStopsAndIsToldWhenContinued) {
  if (RUNNING_ON_VALGRIND) GTEST_SKIP() << "valgrind does not stop on SIGTSTP";
  Child child = StartChild([](int out) {
    InstallTerminalSignals();
    ArmTerminalRestore("<restored>", out, out, NoModes());
    if (TakeContinued()) return 90;
    raise(SIGTSTP);
    // Continued: told once; the restore is still armed for the next way out.
    if (!TakeContinued() || TakeContinued()) return 91;
    write(out, "<continued>", 11);
    raise(SIGTSTP);
    return TakeContinued() ? 7 : 92;
  });
  ASSERT_GT(child.pid, 0);
  for (int stop = 0; stop < 2; ++stop) {
    // The stop must be seen before SIGCONT is sent; a continue that came first would leave the
    // child stopped for good.
    WaitUntilStopped(child.pid);
    if (HasFatalFailure()) return;
    kill(child.pid, SIGCONT);
  }
  ExpectExitStatus(child.pid, 7);
  EXPECT_EQ(ReadAll(child.output), "<restored><continued><restored>");
}

TEST(TerminalSignals, AContinueAfterAStopThatCannotBeCaughtIsNoted) {
  // The child writes to this pipe once its handlers are in place, so that the parent does not stop
  // it too soon.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  Child child = StartChild([&](int) {
    close(ready[0]);
    InstallTerminalSignals();
    write(ready[1], "+", 1);
    while (!TakeContinued()) usleep(1000);
    return 8;
  });
  ASSERT_GT(child.pid, 0);
  // With the parent's copy closed, a child that dies early makes the read below return 0 instead
  // of blocking.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  kill(child.pid, SIGSTOP);
  WaitUntilStopped(child.pid);
  if (HasFatalFailure()) return;
  kill(child.pid, SIGCONT);
  ExpectExitStatus(child.pid, 8);
  // Called to close the pipe; the text is not needed.
  ReadAll(child.output);
}

// These children leave through std::exit, not _Exit, because the restore at exit is the thing
// tested.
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
