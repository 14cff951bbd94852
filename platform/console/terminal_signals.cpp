#include "platform/console/terminal_signals.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tessavar::platform {
namespace {

// Signal handlers can reach only process-wide state; this is all of it.
volatile std::sig_atomic_t g_endSignal = 0;
volatile std::sig_atomic_t g_armed = 0;
volatile std::sig_atomic_t g_continued = 0;
char g_restore[512];
size_t g_restoreLength = 0;
int g_outputFd = -1;
int g_modesFd = -1;
termios g_modes{};

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// The other signals whose default action ends the process.
std::vector<int> OtherFatalSignals() {
  std::vector<int> signals = {
      SIGQUIT,   SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
      SIGXFSZ,   SIGTRAP, SIGSYS,  SIGIO,   SIGPROF, SIGVTALRM,
#ifdef SIGPWR
      SIGPWR,
#endif
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
  };
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
  return signals;
}

// Async-signal-safe: write() and tcsetattr() only.
void WriteRestore() {
  size_t done = 0;
  while (done < g_restoreLength) {
    ssize_t n = write(g_outputFd, g_restore + done, g_restoreLength - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  tcsetattr(g_modesFd, TCSAFLUSH, &g_modes);
}

void RestoreTerminal() {
  if (!g_armed) return;
  g_armed = 0;
  WriteRestore();
}

void OnEndSignal(int signal) {
  if (g_endSignal == 0) g_endSignal = signal;
}

// Installed with SA_RESETHAND: after the restore, the signal raised again
// takes its default action (a core dump for some) once the handler returns.
void OnFatalSignal(int signal) {
  RestoreTerminal();
  raise(signal);
}

// The stops that can be caught: Ctrl-Z (SIGTSTP), and a background read or
// write of the terminal (SIGTTIN, SIGTTOU).
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

void InstallStopHandler(int signal);

// A stop (Ctrl-Z, SIGTSTP, SIGTTIN, SIGTTOU): the terminal is given back as
// the shell had it, then the signal's default action stops the process.
// Once it is continued (or at once where its process group cannot be
// stopped) the key wait is told to set the full screen up again. The
// signal is blocked meanwhile, so the restore's own write is never stopped.
void OnStopSignal(int signal) {
  int savedErrno = errno;
  if (g_armed) WriteRestore();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(signal, &stop, nullptr);
  raise(signal);
  sigset_t pending;
  sigemptyset(&pending);
  sigaddset(&pending, signal);
  sigprocmask(SIG_UNBLOCK, &pending, nullptr);  // the process stops here
  InstallStopHandler(signal);
  g_continued = 1;
  errno = savedErrno;
}

// A continue after any stop, SIGSTOP included, which cannot be caught.
void OnContinue(int) {
  g_continued = 1;
}

void InstallStopHandler(int signal) {
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(signal, &stop, nullptr);
}

void RestoreAtExit() {
  RestoreTerminal();
}

}  // namespace

void InstallTerminalSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;

  struct sigaction end {};
  end.sa_handler = OnEndSignal;
  sigemptyset(&end.sa_mask);
  for (int s : kEndSignals) sigaction(s, &end, nullptr);

  struct sigaction fatal {};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND;
  for (int s : kCrashSignals) sigaction(s, &fatal, nullptr);
  // A signal the program was started with ignored (nohup, a shell's trap)
  // stays ignored.
  for (int s : OtherFatalSignals()) {
    struct sigaction before {};
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(s, &fatal, nullptr);
  }

  // The same for a stop: where it is ignored, Ctrl-Z does nothing.
  for (int s : kStopSignals) {
    struct sigaction stopBefore {};
    if (sigaction(s, nullptr, &stopBefore) != 0 || stopBefore.sa_handler != SIG_IGN)
      InstallStopHandler(s);
  }
  struct sigaction resume {};
  resume.sa_handler = OnContinue;
  sigemptyset(&resume.sa_mask);
  resume.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &resume, nullptr);

  std::atexit(RestoreAtExit);
}

int PendingEndSignal() {
  return g_endSignal;
}

void SuspendProgram() {
  // The whole process group, as the terminal's own suspend key would: a
  // program started by make or a script stops with what started it.
  kill(0, SIGTSTP);
}

bool TakeContinued() {
  if (!g_continued) return false;
  g_continued = 0;
  return true;
}

void ArmTerminalRestore(const std::string& restore, int outputFd, int modesFd,
                        const termios& modes) {
  g_armed = 0;
  g_restoreLength = restore.size() < sizeof g_restore ? restore.size() : sizeof g_restore;
  std::memcpy(g_restore, restore.data(), g_restoreLength);
  g_outputFd = outputFd;
  g_modesFd = modesFd;
  g_modes = modes;
  g_armed = 1;
}

void DisarmTerminalRestore() {
  g_armed = 0;
}

}  // namespace tessavar::platform
